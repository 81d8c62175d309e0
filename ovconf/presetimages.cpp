// The preset cover images and logo lookups declared in helperfunctions.h.

#include "ovconf/helperfunctions.h"

#include "ovconf/coverlistitempreset.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"

#include "utility/storedfile.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QTransform>
#include <QVector>

namespace {

// Where the parts of a cover go, in the unrotated image of one orientation.
struct CoverLayout
{
    QRect nameBand;
    QRect colourBar;
    const char* frameImage;
};

// In both layouts the colour bar ends five rows above the name band: 20 + 20 = 40 against 45, and
// 85 + 20 = 105 against 110.
static const CoverLayout s_horizontalCover = {QRect(0, 45, 480, 38), QRect(0, 20, 480, 20), "/Res/OverlayHorz.png"};
static const CoverLayout s_verticalCover = {QRect(0, 110, 272, 38), QRect(0, 85, 272, 20), "/Res/OverlayVert.png"};

// Out of 255, so the picture under the colour bar shows through.
const int s_colourBarAlpha = 180;
const int s_logoBottomMargin = 10;
const int s_standardLogoLeft = 10;
const int s_standardLogoMaxWidth = 100;
// A preview file name ends in ".XML.png"; its cover ends in ".png" instead.
const int s_previewSuffixLength = 8;

QRect leftHalfOf(const QRect& bar)
{
    return QRect(bar.left(), bar.top(), bar.width() / 2, bar.height());
}

QRect rightHalfOf(const QRect& bar)
{
    // QRect::right() is left + width - 1: for left 0 and width 480 the centre is 479 / 2 = 239,
    // and this half spans columns 239 to 479.
    const int centre = (bar.left() + bar.right()) / 2;
    return QRect(QPoint(centre, bar.top()), bar.bottomRight());
}

// The plug-in draws a preset only in the orientation the main window shows; asked for a
// preset of the other one, it would turn the window instead.
bool canDrawPreview(const CoverListItemPreset& preset)
{
    const MainOvConfWindow* window = configuratorMainWindow();
    // Without a main window there is nothing to turn, so drawing is allowed.
    return !window || window->isHorizontal() == preset.isHorizontal();
}

// A readable preview is used as it is. Otherwise, if the orientation fits, the plug-in is asked
// for a screenshot and the same file name is read again; a preview still missing then comes back
// null, and writeCover gives up on that preset.
QImage loadPreview(const CoverListItemPreset& preset)
{
    const QImage preview = readStoredImage(preset.getPresetPreviewFileName());
    if (!preview.isNull() || !canDrawPreview(preset))
        return preview;
    g_App->ForceRepaintPresetImage();
    QString presetFile = preset.getPresetFileName();
    InstrumentsWrappers::MakeScreenShot(&presetFile);
    return readStoredImage(preset.getPresetPreviewFileName());
}

// The orientation frame with the preset's logo flush right above its bottom margin; a
// missing frame is a transparent one of the preview's size.
QImage frameWithLogo(const CoverLayout& layout, const QImage& logo, const QSize& previewSize)
{
    QImage frame = g_App->loadRessourceImage(QLatin1String(layout.frameImage));
    if (frame.isNull()) {
        frame = QImage(previewSize, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
    }
    if (logo.isNull())
        return frame;
    // A logo of 100 x 40 on a frame of 480 x 272 lands at (380, 222): 480 - 100 and 272 - 40 - 10.
    const QPoint position(frame.width() - logo.width(), frame.height() - logo.height() - s_logoBottomMargin);
    return createImageWithOverlay(frame, logo, position);
}

// The plug-in names a standard by its label; the logo pictures are named after the
// standards' short names, which only these labels do not equal.
struct StandardLogo
{
    const char* label;
    const char* picture;
};

static const StandardLogo s_standardLogos[] = {
    {"EBU R128", "EBU"},
    {"ATSC A/85", "ATSC"},
    {"ITU BS.1771", "ITU_BS_1771"},
};

QString standardLogoName(const QString& loudnessType)
{
    for (const StandardLogo& logo : s_standardLogos) {
        if (loudnessType == QLatin1String(logo.label))
            return QLatin1String(logo.picture);
    }
    return loudnessType;
}

void drawStandardLogo(QImage& cover, const QString& loudnessType, int frameHeight)
{
    const QImage logo =
        g_App->loadRessourceImage(QStringLiteral("Res/") + standardLogoName(loudnessType) + QStringLiteral(".png"));
    if (logo.isNull())
        return;
    // The logo is fitted into a box 100 wide and as high as the logo itself, so a wide one shrinks
    // and a narrow one keeps its size: 200 x 50 becomes 100 x 25, while 60 x 50 stays.
    const QImage scaled = logo.scaled(QSize(s_standardLogoMaxWidth, logo.height()), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
    QPainter painter(&cover);
    // Measured from the frame's height, so this logo stands on the same bottom line as the
    // preset's own logo.
    painter.drawImage(QPoint(s_standardLogoLeft, frameHeight - scaled.height() - s_logoBottomMargin), scaled);
}

void drawQuickInfo(QImage& cover, const CoverLayout& layout, const QString& presetFile, int frameHeight)
{
    NSInstruments::TPresetQuickInfo info;
    // A failed query leaves the cover with its name but without the bar, its texts and the
    // standard's logo.
    if (!InstrumentsWrappers::QueryPresetQuickInfo(presetFile, &info))
        return;
    // The bar goes first, as the texts are painted over it.
    drawRectToImage(cover, QColor(info.red, info.green, info.blue, s_colourBarAlpha), layout.colourBar);
    addPresetTextToImage(cover, info.domainName, leftHalfOf(layout.colourBar));
    addPresetTextToImage(cover, info.loudnessType, rightHalfOf(layout.colourBar));
    if (info.loudnessLogo)
        drawStandardLogo(cover, info.loudnessType, frameHeight);
}

// A failed save keeps the old cover.
bool saveCover(const QImage& cover, const QString& fileName)
{
    if (saveImageReplacing(cover, fileName))
        return true;
    qDebug().noquote() << QStringLiteral("Can't write ") + fileName;
    return false;
}

// Composes one cover from the bottom up: the preview, the frame with the logo, the name, then the
// bar with its texts. A later layer covers an earlier one, so the order matters. An early return
// leaves an existing cover file alone.
void writeCover(const CoverListItemPreset& preset)
{
    const QString previewFile = preset.getPresetPreviewFileName();
    // The cover's name is the preview's without its last eight characters: "A.XML.png" leaves "A",
    // but ".XML.png" alone would leave no name at all.
    if (previewFile.size() <= s_previewSuffixLength) {
        qDebug().noquote() << "no cover name for the preview" << previewFile;
        return;
    }
    const QImage preview = loadPreview(preset);
    if (preview.isNull()) {
        qDebug() << "preview Image failed";
        return;
    }
    const CoverLayout& layout = preset.isHorizontal() ? s_horizontalCover : s_verticalCover;
    const QImage frame = frameWithLogo(layout, GetLogoForPreset(preset.getPresetFileName()), preview.size());
    QImage cover = createImageWithOverlay(preview, frame, QPoint(0, 0));
    if (cover.isNull()) {
        qDebug() << "combinedImage Image failed";
        return;
    }
    addPresetTextToImage(cover, preset.getName(), layout.nameBand);
    drawQuickInfo(cover, layout, preset.getPresetFileName(), frame.height());

    const QString coverFile = previewFile.chopped(s_previewSuffixLength) + QStringLiteral(".png");
    qDebug().noquote() << coverFile;
    // The parts are placed in unrotated coordinates, so an upright cover, such as 272 x 480, is
    // turned to 480 x 272 only after the last one is drawn.
    if (cover.height() > cover.width())
        cover = cover.transformed(QTransform().rotate(90), Qt::SmoothTransformation);
    saveCover(cover, coverFile);
}

} // namespace

// One cover that fails neither stops the rest nor changes the answer; false means that the list of
// presets could not be had.
bool SetAllOverlays(const QString&)
{
    QVector<CoverListItemPreset> presets;
    if (!InstrumentsWrappers::QueryPresetListVector(presets))
        return false;
    for (const CoverListItemPreset& preset : std::as_const(presets))
        writeCover(preset);
    return true;
}

QImage createImageWithOverlay(const QImage& baseImage, const QImage& overlayImage, const QPoint& position)
{
    if (baseImage.isNull())
        return QImage();
    QImage image(baseImage.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A new QImage holds uninitialised pixels. Source mode replaces them with transparency,
    // whereas painting a transparent colour with SourceOver would leave them as they were.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, baseImage);
    // The result has the base's size, so what reaches beyond it is cut off.
    painter.drawImage(position, overlayImage);
    return image;
}

bool addPresetTextToImage(QImage& image, const QString& text, const QRect& rectangle)
{
    const int alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    QPainter painter(&image);
    painter.setPen(Qt::white);
    int pointSize = rectangle.height() <= 20 ? 15 : 25;
    QRect measured;
    // The size drops before the first measurement: a rectangle up to 20 high starts at 14 points,
    // a higher one at 24. The loop ends when the text fits or at 9 points, where a text still too
    // wide is drawn anyway.
    do {
        --pointSize;
        painter.setFont(QFont(QStringLiteral("Arial"), pointSize, QFont::Normal, false));
        measured = painter.boundingRect(rectangle, alignment, text);
    } while (measured.width() > rectangle.width() && pointSize >= 10);
    painter.drawText(rectangle, alignment, text);
    return true;
}

bool drawRectToImage(QImage& image, const QColor& colour, const QRect& rectangle)
{
    QPainter painter(&image);
    painter.fillRect(rectangle, colour);
    return true;
}

QString GetLogoFileForConfiguration(const QString& configurationFolder)
{
    return QFileInfo(configurationFolder + QStringLiteral("/logo.png")).absoluteFilePath();
}

QString GetLogoFileForPreset(const QString& presetFile)
{
    // completeBaseName drops the last extension only: "My.Hall.XML" gives "My.Hall.logo.png".
    const QFileInfo preset(presetFile);
    return preset.absolutePath() + QLatin1Char('/') + preset.completeBaseName() + QStringLiteral(".logo.png");
}

QImage GetLogoForPreset(const QString& presetFile)
{
    QImage logo;
    const QString presetLogo = GetLogoFileForPreset(presetFile);
    // A preset logo that exists but can't be read falls through to the configuration's logo, like
    // a missing one. With neither readable the answer is null, and frameWithLogo leaves the frame
    // bare.
    if (QFileInfo::exists(presetLogo))
        logo = readStoredImage(presetLogo);
    if (!logo.isNull())
        return logo;
    const QString configurationLogo = GetLogoFileForConfiguration(g_App->getTempConfigPath());
    if (QFileInfo::exists(configurationLogo))
        logo = readStoredImage(configurationLogo);
    return logo;
}

bool isHorizontalPreset(const QString& presetFile)
{
    NSInstruments::TPresetQuickInfo info;
    InstrumentsWrappers::QueryPresetQuickInfo(presetFile, &info);
    return info.horizontal;
}
