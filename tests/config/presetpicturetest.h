#pragma once

#include "testsupport.h"

#include "hardware/hardware.h"
#include "view/framebuffer.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace PresetPictureTest {

// The pictures as the build stages them: "../images/" of the plug-in's working folder.
inline QString stagedImagesFolder()
{
    return TestSupport::buildPath("Resources/vantrelfs/images");
}

// Copies the staged pictures to "fs/images", the "../images/" of a temporary work
// folder's working directory.
inline bool stageImages(const TestSupport::TemporaryWorkFolder& work)
{
    const QString target = work.path() + QStringLiteral("/fs/images");
    for (const char* orientation : {"horizontal", "vertical"}) {
        const QString from = stagedImagesFolder() + QLatin1Char('/') + QLatin1String(orientation);
        const QString to = target + QLatin1Char('/') + QLatin1String(orientation);
        if (!QDir().mkpath(to))
            return false;
        for (const char* picture : {"nopreview.png", "pleasewait.png"}) {
            if (!QFile::copy(from + QLatin1Char('/') + QLatin1String(picture),
                             to + QLatin1Char('/') + QLatin1String(picture)))
                return false;
        }
    }
    return true;
}

// Three frame buffers of a physical screen, filled with a marker colour; the screen
// globals come back when the object goes.
class ScopedFrameBuffers
{
public:
    static constexpr uint32_t Marker = 0x12345678u;

    ScopedFrameBuffers(int width, int height)
        : m_width(g_physical_screen_x_res)
        , m_height(g_physical_screen_y_res)
        , m_fb(g_fb)
        , m_fb2(g_fb2)
        , m_fb3(g_fb3)
    {
        for (std::vector<uint32_t>& buffer : m_buffers)
            buffer.assign(size_t(width) * size_t(height), Marker);
        g_physical_screen_x_res = width;
        g_physical_screen_y_res = height;
        g_fb = m_buffers[0].data();
        g_fb2 = m_buffers[1].data();
        g_fb3 = m_buffers[2].data();
    }
    ~ScopedFrameBuffers()
    {
        g_physical_screen_x_res = m_width;
        g_physical_screen_y_res = m_height;
        g_fb = m_fb;
        g_fb2 = m_fb2;
        g_fb3 = m_fb3;
    }
    ScopedFrameBuffers(const ScopedFrameBuffers&) = delete;
    ScopedFrameBuffers& operator=(const ScopedFrameBuffers&) = delete;

    // A copy of one buffer's pixels, in the order they were allocated.
    QImage image(int index) const
    {
        return QImage(reinterpret_cast<const uchar*>(m_buffers[index].data()), g_physical_screen_x_res,
                      g_physical_screen_y_res, g_physical_screen_x_res * 4, QImage::Format_ARGB32)
            .copy();
    }
    bool untouched() const
    {
        for (const std::vector<uint32_t>& buffer : m_buffers) {
            for (uint32_t pixel : buffer) {
                if (pixel != Marker)
                    return false;
            }
        }
        return true;
    }

private:
    int m_width;
    int m_height;
    uint32_t* m_fb;
    uint32_t* m_fb2;
    uint32_t* m_fb3;
    std::vector<uint32_t> m_buffers[3];
};

// The shipped "Arial", registered for the expected drawings.
inline QString sansFamily()
{
    static const QString family = QFontDatabase::applicationFontFamilies(
                                      QFontDatabase::addApplicationFont(TestSupport::buildPath("Resources/vantrelfs/fonts/LiberationSans-Regular.ttf")))
                                      .value(0);
    return family;
}

// The picture with the text drawn by a plain QPainter: white, centred in the
// rectangle, upright or turned by 90 degrees about its top-left corner.
inline QImage withText(QImage picture, const QString& text, const QRect& rect, bool turned, int points)
{
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(QFont(sansFamily(), points, QFont::Normal, false));
    if (turned) {
        painter.translate(rect.topLeft());
        painter.rotate(90);
        painter.drawText(QRect(0, 0, rect.width(), rect.height()), Qt::AlignCenter, text);
    } else {
        painter.drawText(rect, Qt::AlignCenter, text);
    }
    painter.end();
    return picture;
}

// What a buffer holds after a picture was shown: opaque, turned by 180 degrees
// unless kept upright.
inline QImage shown(const QImage& picture, bool keepUpright)
{
    QImage screen = (keepUpright ? picture : picture.mirrored(true, true)).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < screen.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(screen.scanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return screen;
}

// The bounding box of the pixels in which two images of one size differ.
inline QRect differingArea(const QImage& first, const QImage& second)
{
    QRect area;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// Keeps a drawn screen for a look: <build>/test-artifacts/config/<test>/<name>.png.
inline void saveScreenshot(const QImage& image, const QString& test, const QString& name)
{
    const QString folder = TestSupport::buildPath("test-artifacts/config/") + test;
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace PresetPictureTest
