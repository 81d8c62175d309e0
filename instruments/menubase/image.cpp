/*
 * Shows a picture at a fixed size with an optional border. The constructor takes the full-size
 * picture from the shared cache and keeps its own scaled copy, so painting neither loads nor
 * scales.
 */
#include "image.h"

#include "application/debug.h"
#include "utility/applicationfolder.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cstdio>

QMap<QString, QImage> g_menuImages;

namespace {

constexpr float MinBorderWidth = 3.0f;
constexpr float MaxBorderWidth = 6.0f;

// Qt warns when asked to scale a null image; a picture that is not there stays null.
QImage scaledPicture(const QString& file, int width, int height)
{
    const QImage picture = Image::getCachedImage(file);
    if (picture.isNull())
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

Image::Image(const QString& file, const QColor& borderColor, bool dashed, int width, int height, Widget* parent)
    : Widget(0, 0, width, height, parent)
    , picture(scaledPicture(file, width, height))
    , borderColor(borderColor)
    , dashed(dashed)
{
    TRACE_FUNCTION();
    setHorizontalSizePolicy(SizePolicyFixed);
    setVerticalSizePolicy(SizePolicyFixed);
}

Image::~Image() = default;

QImage Image::getCachedImage(const QString& file)
{
    TRACE_FUNCTION();
    const QString path = applicationFolder() + QLatin1Char('/') + file;
    // This runs on cached requests too, so a missing file is reported each time it is asked for.
    if (!QFileInfo::exists(path))
        printf("---- file not found: %s\n", file.toLocal8Bit().constData());
    auto entry = g_menuImages.constFind(file);
    if (entry == g_menuImages.constEnd()) {
        QImage loaded;
        loaded.load(path);
        // A failed load is stored as a null image, and later requests return it without trying the
        // file again.
        entry = g_menuImages.insert(file, loaded.convertToFormat(QImage::Format_ARGB32));
    }
    return *entry;
}

void Image::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    const int x = getScreenX0();
    const int y = getScreenY0();
    painter->drawImage(QPoint(x, y), picture);
    paintBorder(painter, borderColor, dashed, x, y, picture.width(), picture.height());
}

void Image::paintBorder(QPainter* painter, const QColor& color, bool dashed, int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    if (color == QColor(Qt::transparent))
        return;
    painter->save();
    QPen pen(color);
    // Dash lengths are in units of the pen width, so 5 means 15 pixels with a pen of 3.
    if (dashed)
        pen.setDashPattern({5, 5});
    // 100 by 100 gives 200 / 40 = 5; 40 by 40 gives 2, raised to 3; 200 by 200 gives 10, cut to 6.
    pen.setWidthF(std::clamp((float(width) + float(height)) / 40.0f, MinBorderWidth, MaxBorderWidth));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so half its width falls outside the rectangle.
    painter->drawRect(x, y, width, height);
    painter->restore();
}
