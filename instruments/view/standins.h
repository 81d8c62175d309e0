#pragma once

// Smallest forms of the application parts that the display engine calls but that
// are built later: the instrument screen's root widget, the frame loop's menu state,
// the plug-in's role, the pending preview screenshot and the touch calibration.
// Each answers "nothing there" until the real part replaces it.

#include <QImage>
#include <QString>

class Widget;
// Root widget of the instrument screen; null while there is none.
extern Widget* g_mainWidget;

class Instruments
{
public:
    bool isMenuVisible() const { return m_menuVisible; }
    void showNewMenu(bool visible) { m_menuVisible = visible; }

private:
    bool m_menuVisible = false;
};

// The frame-loop object; null while the application does not run.
extern Instruments* g_instruments;

namespace OvLibMode {
// 0 instrument raster view, 1 menu view, -1 before the plug-in is loaded.
extern int g_OvHostWidget;
}

class FakeScreenshot
{
public:
    void setRendered() {}
    bool saveImage(QImage* buffer, QString* fileName) { return false; }
};

// The pending preview screenshot; null when none is pending.
extern FakeScreenshot* g_pFakeScreenshot;

// Set while the touch calibration runs.
extern bool g_calibration;
