#pragma once

// Smallest forms of the application parts that the display engine calls but that
// are built later: the instrument screen's root widget, the pending preview
// screenshot and the touch calibration. Each answers "nothing there" until the real
// part replaces it.

#include <QImage>
#include <QString>

class Widget;
// Root widget of the instrument screen; null while there is none.
extern Widget* g_mainWidget;

class FakeScreenshot
{
public:
    void setRendered() {}
    bool saveImage(QImage* buffer, QString* fileName) { return false; }
};

// The pending preview screenshot; null when none is pending.
extern FakeScreenshot* g_pFakeScreenshot;
// Makes a new request the pending one, replacing any pending request.
void RegisterScreenshot(bool perInstrument, bool asIs);

// Set while the touch calibration runs.
extern bool g_calibration;
