#include "config/configmanager.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "utility/storedfile.h"
#include "view/framebuffer.h"
#include "view/resourcefont.h"

#include <QDebug>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cstring>

namespace {

// "Arial" of the pictures: Liberation Sans has Arial's metrics and ships with the
// resource tree.
const char* const PresetTextFontFile = "../fonts/LiberationSans-Regular.ttf";
const char* const PresetTextFontFamily = "Liberation Sans";
const char* const FallbackTextFontFamily = "Arial";
constexpr int LargestPresetTextPoints = 19;
constexpr int SmallestPresetTextPoints = 9;
const char* const NoPreviewPicture = "nopreview.png";
const char* const PresetPictureExtension = ".png";
constexpr int FrameBufferCount = 3;
constexpr uint32_t PictureAlphaOpaque = 0xFF000000u;

// Text rectangles of the full-screen pictures, in picture pixels.
struct PictureTextRects {
    QRect horizontal;
    QRect other;
};

const PictureTextRects kPresetNameRects = {QRect(0, 45, 480, 38), QRect(369, 0, 272, 38)};
const PictureTextRects kWaitTextRects = {QRect(0, 45, 480, 45), QRect(369, 0, 272, 45)};

bool isHorizontalOrientation(int orientation)
{
    return orientation == 0 || orientation == 2;
}

QFont presetTextFont(int points)
{
    const QString family = resourceFontFamily(PresetTextFontFile, PresetTextFontFamily);
    return QFont(family.isEmpty() ? QString::fromLatin1(FallbackTextFontFamily) : family, points, QFont::Normal,
                 false);
}

// The painter needs a format it can draw on; palette and grey pictures are widened.
void makePaintable(QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return;
    default:
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
}

} // namespace

bool addPresetTextToImage(QImage& image, const QString& text, const QRect& rect, bool turn)
{
    TRACE_FUNCTION();
    if (image.isNull())
        return true;
    makePaintable(image);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    int points = SmallestPresetTextPoints;
    for (int candidate = LargestPresetTextPoints; candidate >= SmallestPresetTextPoints; --candidate) {
        painter.setFont(presetTextFont(candidate));
        if (painter.boundingRect(rect, Qt::AlignCenter, text).width() <= rect.width()) {
            points = candidate;
            break;
        }
    }
    painter.setFont(presetTextFont(points));
    if (!turn) {
        painter.drawText(rect, Qt::AlignCenter, text);
    } else {
        painter.translate(rect.topLeft());
        painter.rotate(90);
        painter.drawText(QRect(0, 0, rect.width(), rect.height()), Qt::AlignCenter, text);
    }
    painter.end();
    return true;
}

QRect ConfigManager::presetNameTextRect(int orientation)
{
    return isHorizontalOrientation(orientation) ? kPresetNameRects.horizontal : kPresetNameRects.other;
}

QRect ConfigManager::waitTextRect(int orientation)
{
    return isHorizontalOrientation(orientation) ? kWaitTextRects.horizontal : kWaitTextRects.other;
}

// Row by row: the picture's row with its alpha forced opaque, then 0 up to the
// screen's edge; rows below the picture are 0.
void ConfigManager::showImageOnScreen(const QImage& image)
{
    TRACE_FUNCTION();
    const int width = g_physical_screen_x_res;
    const int height = g_physical_screen_y_res;
    if (!g_fb || width <= 0 || height <= 0)
        return;
    // Both formats hold 0xAARRGGBB words; any other is converted (premultiplied
    // pictures lose their premultiplication, as a pixel read would).
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage picture = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
    const int pictureWidth = std::min(picture.width(), width);
    const int pictureHeight = std::min(picture.height(), height);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = g_fb + size_t(y) * size_t(width);
        int x = 0;
        if (y < pictureHeight) {
            const auto* source = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
            for (; x < pictureWidth; ++x)
                row[x] = source[x] | PictureAlphaOpaque;
        }
        std::memset(row + x, 0, size_t(width - x) * sizeof(uint32_t));
    }
}

void ConfigManager::loadImage(const QString& file, bool keepUpright, bool turnText, bool addText, const QString& text,
                              const QRect& rect)
{
    TRACE_FUNCTION();
    if (!QFileInfo::exists(file))
        return;
    QImage image = readStoredImage(file);
    // A file that is no picture is treated like a missing one, not shown as a black screen.
    if (image.isNull()) {
        qDebug().noquote() << "can't read picture" << file;
        return;
    }
    if (addText)
        addPresetTextToImage(image, text, rect, turnText);
    if (!keepUpright)
        image = image.transformed(QTransform().rotate(180), Qt::FastTransformation);
    for (int buffer = 0; buffer < FrameBufferCount; ++buffer) {
        showImageOnScreen(image);
        g_FrameBuffer.swapFramebuffer();
    }
}

void ConfigManager::loadPresetImage(const QString& name, int orientation)
{
    TRACE_FUNCTION();
    const bool vertical = orientation == 1 || orientation == 3;
    // A name that cannot name a file in the folder gets the fallback: no path is made of it.
    if (isPresetNameAllowed(name)) {
        const QString picture = getPresetPath(orientation) + name + QLatin1String(PresetPictureExtension);
        if (QFileInfo::exists(picture) || adoptLowerCaseFile(picture)) {
            loadImage(picture, vertical, false, false, QString(), QRect());
            return;
        }
    }
    const bool upright = !isHorizontalOrientation(orientation);
    loadImage(getPathToImages(orientation) + QLatin1String(NoPreviewPicture), upright, upright, true, name,
              presetNameTextRect(orientation));
}

void ConfigManager::loadSelectedPresetImage()
{
    TRACE_FUNCTION();
    loadPresetImage(getPresetName(), m_selectedPresetOrientation);
}
