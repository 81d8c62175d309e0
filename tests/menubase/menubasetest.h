#pragma once

#include "goldenpicture.h"
#include "menutestharness.h"

#include "application/instruments.h"
#include "hardware/hardware.h"
#include "menubase/menuframe.h"
#include "view/widget.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace MenuBaseTest {

// A menu frame whose theme comes from a drawing area of the given height, for the
// tests that need exact sizes; puts the previous screen globals back when it goes.
class ThemeScope
{
public:
    explicit ThemeScope(int graphicsHeight, bool portrait = false, bool virtualRotation = false)
    {
        g_graphics_width = portrait ? graphicsHeight * 3 / 5 : graphicsHeight * 5 / 3;
        g_graphics_height = graphicsHeight;
        g_screen_rotate = portrait && !virtualRotation ? 1 : 0;
        g_virtual_screen_rotate = virtualRotation ? 1 : 0;
        g_menuFrame = new MenuFrame;
    }
    ~ThemeScope()
    {
        delete g_menuFrame;
        g_menuFrame = nullptr;
        g_graphics_width = m_width;
        g_graphics_height = m_height;
        g_screen_rotate = m_rotation;
        g_virtual_screen_rotate = m_virtualRotation;
    }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    int m_width = g_graphics_width;
    int m_height = g_graphics_height;
    int m_rotation = g_screen_rotate;
    int m_virtualRotation = g_virtual_screen_rotate;
};

// The widget and its children painted as the menu paints them, on a picture of one
// colour; antialiasing off, so that edges fall on whole pixels.
inline QImage paintOnto(Widget& widget, int width, int height, const QColor& background = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    widget.paintRecursive(&painter);
    return image;
}

inline QColor colourAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace MenuBaseTest

// The harness's screen is its committed golden picture (tests/data/menubase/golden) and
// the visible menu has no overlapping buttons and no caption that does not fit.
#define MENUBASE_COMPARE_SCREEN(harness, name)                                                                   \
    do {                                                                                                        \
        QUILLON_VERIFY_GOLDEN((harness).compareWithGolden(TestSupport::testData("menubase/golden"), name)); \
        const bool onScreen = g_mainWidget && !(harness).instruments()->isMenuVisible();                        \
        const QStringList faults = TestSupport::MenuTestHarness::layoutFaults(onScreen ? g_mainWidget : nullptr); \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));                               \
    } while (false)
