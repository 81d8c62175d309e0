#pragma once

#include "goldenpicture.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "hardware/hardware.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/instrumentview.h"
#include "utility/scale.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QStandardPaths>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace InstrumentViewTest {

// The item tables, the global settings and the 10-pixel font, built once in a
// temporary work folder that keeps the font's cache file away from the user's files.
inline void prepareOnce()
{
    static std::unique_ptr<TestSupport::TemporaryWorkFolder> folder;
    if (folder)
        return;
    QStandardPaths::setTestModeEnabled(true);
    folder = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QDir().mkpath(QStringLiteral("../fonts/fastfont"));
    initDefines();
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    if (!g_font10)
        g_font10 = new FastFont(10);
}

// A new screen of the given format with its buffers and an empty pool, in place of the
// one the holder had (a new frame-buffer widget deletes the previous one).
inline void makeScreen(std::unique_ptr<VirtualFb>& screen, int format, uint32_t background)
{
    screen.reset();
    g_iHardwareConfiguration = format;
    initHardware();
    deClearClipRectangle();
    auto fb = std::make_unique<VirtualFb>(nullptr);
    fb->setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
    fb->Init();
    g_FrameBuffer.resetAllocation();
    g_graphics_width = g_screen_x_res;
    g_graphics_height = g_screen_y_res;
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, background);
    screen = std::move(fb);
}

inline tagPitch screenRecord()
{
    return tagPitch(g_physical_screen_x_res, g_physical_screen_y_res);
}

// A pixel of the draw buffer at logical screen coordinates.
inline uint32_t screenPixel(int x, int y)
{
    rotateCoordsPitch(screenRecord(), x, y);
    return g_fb[size_t(y) * size_t(g_physical_screen_x_res) + size_t(x)];
}

// Fills a logical rectangle of the draw buffer.
inline void fillScreen(const QRect& rect, uint32_t colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            int sx = x, sy = y;
            rotateCoordsPitch(screenRecord(), sx, sy);
            g_fb[size_t(sy) * size_t(g_physical_screen_x_res) + size_t(sx)] = colour;
        }
}

// The view grown by the frame line drawn on its edge.
inline QRect framedView(const QRect& view)
{
    return view.adjusted(-g_instrumentBorderWidth, -g_instrumentBorderWidth, g_instrumentBorderWidth,
                         g_instrumentBorderWidth);
}

// The pixels of the screen outside the framed view that are not the background.
inline int drawnOutside(const QRect& view, uint32_t background)
{
    const QRect framed = framedView(view);
    int outside = 0;
    for (int y = 0; y < g_screen_y_res; ++y)
        for (int x = 0; x < g_screen_x_res; ++x)
            outside += !framed.contains(x, y) && screenPixel(x, y) != background;
    return outside;
}

// The pixels of a logical rectangle of the draw buffer that have the colour.
inline int countScreen(const QRect& rect, uint32_t colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += screenPixel(x, y) == colour;
    return count;
}

// The logical screen, as the viewer sees it.
inline QImage logicalScreen()
{
    QImage image(g_screen_x_res, g_screen_y_res, QImage::Format_ARGB32);
    for (int y = 0; y < g_screen_y_res; ++y)
        for (int x = 0; x < g_screen_x_res; ++x)
            image.setPixel(x, y, screenPixel(x, y));
    return image;
}

// The draw buffer in its stored layout: turned on a vertical screen.
inline QImage storedScreen()
{
    return QImage(reinterpret_cast<const uchar*>(g_fb), g_physical_screen_x_res, g_physical_screen_y_res,
                  g_physical_screen_x_res * 4, QImage::Format_ARGB32)
        .copy();
}

// Where a picture is kept for a look: <build>/test-artifacts/instrumentview/<test>/<name>.png.
inline QString artifactPath(const char* test, const QString& name)
{
    return TestSupport::buildPath("test-artifacts/instrumentview/") + QLatin1String(test) + QLatin1Char('/') + name
           + QStringLiteral(".png");
}

// Keeps a picture for a look at artifactPath.
inline bool saveArtifact(const QImage& image, const char* test, const QString& name)
{
    const QString path = artifactPath(test, name);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path);
}

// The picture, kept as the artifact <test>/<name>, held against the committed
// tests/data/instrumentview/<golden>.png, by default <test>/<name>: what differs, empty
// when it matches (see TestSupport::goldenMismatch).
inline QString goldenMismatch(const QImage& picture, const char* test, const QString& name,
                              const QString& golden = QString(),
                              const TestSupport::GoldenTolerance& tolerance = TestSupport::GoldenTolerance())
{
    const QString committed = golden.isEmpty() ? QLatin1String(test) + QLatin1Char('/') + name : golden;
    return TestSupport::goldenMismatch(picture, TestSupport::testData("instrumentview/") + committed
                                       + QStringLiteral(".png"), artifactPath(test, name), tolerance);
}

// Whether the logical screen region (x, y, w, h) shows exactly what the drawing puts
// on a surface of the region's height filled with the background, and has ink. The
// surface is drawnWidth wide where that is wider than the region, so that a drawing
// reaching past the region's right edge stays on it; only the region is compared.
inline bool showsDrawing(int x, int y, int w, int h, uint32_t background,
                         const std::function<void(uint32_t* surface, const tagPitch& pitch)>& draw,
                         int drawnWidth = 0)
{
    const int surfaceWidth = std::max(w, drawnWidth);
    std::vector<uint32_t> surface(size_t(surfaceWidth) * size_t(h), background);
    const bool vertical = g_screen_rotate == 1 || g_screen_rotate == 3;
    const tagPitch pitch = vertical ? tagPitch(h, surfaceWidth) : tagPitch(surfaceWidth, h);
    draw(surface.data(), pitch);
    bool inked = false;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            int sx = column, sy = row;
            rotateCoordsPitch(pitch, sx, sy);
            const uint32_t expected = surface[size_t(sy) * size_t(pitch.pitch) + size_t(sx)];
            inked = inked || expected != background;
            if (screenPixel(x + column, y + row) != expected)
                return false;
        }
    }
    return inked;
}

// Whether the logical screen region (x, y, w, h) shows exactly what the font draws
// there over the background when the text's rectangle starts textX pixels into the
// region and is textWidth wide (the region's width when negative), and has ink.
inline bool showsText(FastFont* font, const char* text, int x, int y, int w, int h, uint32_t colour,
                      uint32_t background, int textX = 0, int textWidth = -1,
                      TextAlignment alignment = TextAlignmentCenter)
{
    const int rectWidth = textWidth < 0 ? w : textWidth;
    // Text is never drawn left of the surface: a rectangle starting left of it moves in.
    return showsDrawing(
        x, y, w, h, background,
        [&](uint32_t* surface, const tagPitch& pitch) {
            font->drawTextInRectImpl(textX, 0, rectWidth, h, colour, text, alignment, surface, pitch);
        },
        std::max(textX, 0) + rectWidth);
}

// Sets a global setting by its key from its text form.
inline void setGlobalSetting(const QString& key, const QString& text)
{
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == key)
            attribute->initByString(text);
    }
}

// Reads a scale definition from text.
inline bool loadScale(Scale& scale, const QByteArray& text)
{
    QTemporaryDir dir;
    return TestSupport::writeFile(dir.filePath(QStringLiteral("Test.ska")), text)
        && scale.load(QStringLiteral("Test.ska"), dir.path());
}

// Every pool pixel handed out, for the lifetime of the object.
class ExhaustedPool
{
public:
    ExhaustedPool()
    {
        for (int block = 1 << 24; block > 0; block /= 2) {
            while (g_FrameBuffer.allocate(block)) {
            }
        }
    }
    ~ExhaustedPool() { g_FrameBuffer.resetAllocation(); }
    ExhaustedPool(const ExhaustedPool&) = delete;
    ExhaustedPool& operator=(const ExhaustedPool&) = delete;
};

// A screen of the format (0 horizontal, 1 vertical) with a root widget and the frame
// loop's event queues; a new video-memory pool, as every rebuild of the screen starts.
class Screen
{
public:
    explicit Screen(int format)
    {
        clearBarGraphicsCache();
        InstrumentViewTest::makeScreen(fb, format, 0xff000000u);
        root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
        g_mainWidget = root.get();
        instruments = std::make_unique<Instruments>();
        g_instruments = instruments.get();
    }
    ~Screen()
    {
        g_mainWidget = nullptr;
        root.reset();
        g_instruments = nullptr;
        instruments.reset();
        fb.reset();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

private:
    std::unique_ptr<VirtualFb> fb;
    std::unique_ptr<Widget> root;
    std::unique_ptr<Instruments> instruments;
};

// Takes a view from the screen's root and deletes it.
struct ViewRemover
{
    void operator()(InstrumentView* view) const
    {
        if (g_mainWidget)
            g_mainWidget->removeAndNotDeleteChild(view);
        delete view;
    }
};

template <class V>
using ViewPtr = std::unique_ptr<V, ViewRemover>;

// Every pass once, in the order of a frame after a rebuild.
inline void paintAll(Widget& view)
{
    view.paintUpdate();
    view.paintStaticBackground();
    view.paintStaticForeground();
    view.paintDynamic();
    view.paintFast();
}

// What a frame after a rebuild does to the view: the repaint, then every pass in the
// frame loop's order, the static foreground last.
inline void paintFrame(Widget& view)
{
    view.repaint();
    view.paintUpdateRecursive();
    view.paintUpdateFramebufferRecursive();
    view.paintStaticBackgroundRecursive();
    view.paintDynamicRecursive();
    view.paintDynamicFramebufferRecursive();
    view.paintFastRecursive();
    view.paintStaticForegroundRecursive();
}

} // namespace InstrumentViewTest
