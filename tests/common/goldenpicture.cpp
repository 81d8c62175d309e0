/*
 * Holds a rendered picture against a stored PNG pixel by pixel and answers in words, empty for a
 * match. The picture is converted to ARGB32 and saved first, so it can be looked at whatever the
 * comparison says. A golden that is missing, unreadable or of another size gives its reason before
 * any pixel is compared; otherwise the counted differences are held against the tolerance. A
 * mismatch then either renews the golden, when the environment asks for it, or leads to a second
 * pass that draws the differences.
 */
#include "goldenpicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace {

struct Difference
{
    int pixels = 0;
    int largest = 0;
    // Pixels whose difference is beyond the tolerance's levels.
    int beyond = 0;
};

// The channel that is furthest apart decides, alpha included: differences of 0, 3, 12 and 5 give
// 12, not their sum.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Both pictures are ARGB32 of one size; the map, when given, is drawn as the difference
// picture.
Difference differenceOf(const QImage& golden, const QImage& picture, int maxLevels, QImage* map)
{
    Difference difference;
    for (int y = 0; y < golden.height(); ++y) {
        const auto* goldenLine = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        const auto* pictureLine = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < golden.width(); ++x) {
            const int levels = channelDifference(goldenLine[x], pictureLine[x]);
            if (map) {
                // A quarter of the brightness is at most 63, so the yellow and red pixels stand
                // out from the equal ones.
                const int grey = qGray(goldenLine[x]) / 4;
                map->setPixel(x, y, levels == 0           ? qRgb(grey, grey, grey)
                                    : levels <= maxLevels ? qRgb(255, 255, 0)
                                                          : qRgb(255, 0, 0));
            }
            if (levels == 0)
                continue;
            ++difference.pixels;
            // The comparison adds 0 or 1. With maxLevels 16, a pixel 16 levels off counts in
            // pixels alone, one 17 levels off in beyond as well.
            difference.beyond += levels > maxLevels;
            difference.largest = std::max(difference.largest, levels);
        }
    }
    return difference;
}

bool matches(const Difference& difference, const TestSupport::GoldenTolerance& tolerance)
{
    return difference.largest <= tolerance.maxLevels && difference.pixels <= tolerance.maxPixels;
}

bool savePicture(const QImage& picture, const QString& path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && picture.save(path, "PNG");
}

// The base name keeps its inner dots: out/a.b.png gives out/a.b-difference.png.
QString differencePath(const QString& artifactPath)
{
    const QFileInfo artifact(artifactPath);
    return artifact.path() + QLatin1Char('/') + artifact.completeBaseName() + QStringLiteral("-difference.png");
}

// Why the golden cannot be compared with the picture at all; empty when it can.
QString unusableGolden(const QString& goldenPath, const QImage& golden, const QString& readError, const QImage& picture)
{
    // A missing file also reads as a null picture, so it is asked for first to get its own
    // message. The size check must come before differenceOf(), which walks both pictures by the
    // golden's width and height.
    if (!QFileInfo::exists(goldenPath))
        return QStringLiteral("no golden picture %1 (QUILLON_WRITE_GOLDENS=1 writes it)").arg(goldenPath);
    if (golden.isNull())
        return QStringLiteral("the golden %1 is not a picture: %2").arg(goldenPath, readError);
    if (golden.size() != picture.size()) {
        return QStringLiteral("the golden %1 is %2x%3, the picture %4x%5")
            .arg(goldenPath)
            .arg(golden.width())
            .arg(golden.height())
            .arg(picture.width())
            .arg(picture.height());
    }
    return QString();
}

} // namespace

namespace TestSupport {

bool renewGoldens()
{
    const QByteArray value = qgetenv("QUILLON_WRITE_GOLDENS");
    return !value.isEmpty() && value != "0";
}

QString goldenMismatch(const QImage& picture, const QString& goldenPath, const QString& artifactPath,
                       const GoldenTolerance& tolerance)
{
    if (picture.isNull())
        return QStringLiteral("no picture to hold against the golden %1").arg(goldenPath);
    const QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    if (!savePicture(shown, artifactPath))
        return QStringLiteral("the picture could not be kept as %1").arg(artifactPath);
    QImageReader reader(goldenPath);
    // A failed read gives a null picture that stays null through the conversion, so
    // unusableGolden() can report it with the reader's error.
    const QImage golden = reader.read().convertToFormat(QImage::Format_ARGB32);
    QString wrong = unusableGolden(goldenPath, golden, reader.errorString(), shown);
    Difference difference;
    if (wrong.isEmpty()) {
        difference = differenceOf(golden, shown, tolerance.maxLevels, nullptr);
        if (matches(difference, tolerance))
            return QString();
        // Place %5 stands twice in the text, and one arg() fills both.
        wrong = QStringLiteral("the picture %1 differs from the golden %2 in %3 pixels, %4 of them beyond %5 levels, "
                               "by at most %6 levels (allowed: %7 pixels by up to %5 levels)")
                    .arg(artifactPath, goldenPath)
                    .arg(difference.pixels)
                    .arg(difference.beyond)
                    .arg(tolerance.maxLevels)
                    .arg(difference.largest)
                    .arg(tolerance.maxPixels);
    }
    // Reached only after a mismatch, so a golden within the tolerance keeps its bytes even in a
    // renewing run.
    if (renewGoldens()) {
        if (!savePicture(shown, goldenPath))
            return wrong + QStringLiteral("; the golden could not be renewed");
        qInfo("renewed golden %s: %s", qPrintable(goldenPath), qPrintable(wrong));
        return QString();
    }
    // An unusable golden leaves the counts at zero because nothing was compared, so there is
    // nothing to draw.
    if (difference.pixels == 0)
        return wrong;
    QImage map(shown.size(), QImage::Format_RGB32);
    differenceOf(golden, shown, tolerance.maxLevels, &map);
    const QString mapPath = differencePath(artifactPath);
    return wrong + (savePicture(map, mapPath) ? QStringLiteral("; differences in ") + mapPath
                                              : QStringLiteral("; no difference picture could be written"));
}

} // namespace TestSupport
