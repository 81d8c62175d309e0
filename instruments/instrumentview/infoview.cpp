/*
 * Splits the view into a logo box above and a name strip below. The constructor works out the box
 * and renders the picture into a sprite once; paintUpdate() copies that sprite and writes the
 * current preset name, so a new name appears with the next full repaint.
 */
#include "instrumentview/infoview.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/schemecolor.h"
#include "instrument/infoinstrument.h"
#include "menubase/image.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/polygonblit.h"
#include "view/vramsprite.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int NameStripHeight = 15;
// A view 100 wide keeps 25 pixels on either side and a box of 50; at 99 the margin is 12.5 cut to
// 12, leaving a box of 75.
constexpr int LogoMargin = 25;
// Narrower views than this many margins get half the margin.
constexpr int MarginsPerWidth = 4;

} // namespace

InfoView::InfoView(int x, int y, int width, int height, InfoInstrument* model)
    : InstrumentView(x, y, width, height, model)
    , logoHeight(height - NameStripHeight)
    , logoMargin(width < MarginsPerWidth * LogoMargin ? int(0.5 * LogoMargin) : LogoMargin)
{
    TRACE_FUNCTION();
    logo = new VramSprite(width - 2 * logoMargin, logoHeight, getSM502SchemeColor(SchemeColor1), nullptr);
    renderLogo();
}

InfoView::~InfoView()
{
    TRACE_FUNCTION();
    delete logo;
}

QString InfoView::logoFile()
{
    return isKxOem() ? QStringLiteral("../icons/kx-logo.png") : QStringLiteral("../icons/qor-logo.png");
}

QByteArray InfoView::bitmapFontText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        // Both halves of a surrogate pair exceed 0xFF, so such a character disappears whole,
        // without a substitute.
        if (c.unicode() <= 0xFF)
            bytes.append(char(c.unicode()));
    }
    return bytes;
}

// A missing picture leaves the box in the background colour.
void InfoView::renderLogo()
{
    TRACE_FUNCTION();
    QPainter* painter = logo->startPainting();
    if (!painter)
        return;
    const int boxWidth = logo->getWidth();
    const int boxHeight = logo->getHeight();
    // Painted before the picture, since the picture may be transparent or leave part of the box
    // uncovered.
    painter->fillRect(0, 0, boxWidth, boxHeight, getQColorSchemeColor(SchemeColor1));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QImage picture = Image::getCachedImage(logoFile());
    if (!picture.isNull()) {
        int pictureWidth = picture.width();
        int pictureHeight = picture.height();
        // Replaces the picture's size with the fitted one, which already has the right
        // proportions; ignoring the aspect ratio below therefore does not distort it.
        proportionalScaling(boxWidth, boxHeight, pictureWidth, pictureHeight);
        const QImage scaled =
            picture.scaled(pictureWidth, pictureHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Centres the picture: 150 pixels in a box of 200 start 25 from the left.
        painter->drawImage((boxWidth - pictureWidth) / 2, (boxHeight - pictureHeight) / 2, scaled);
    }
    logo->finishPainting();
}

void InfoView::paintUpdate()
{
    TRACE_FUNCTION();
    InstrumentView::paintUpdate();
    logo->drawNonTransparent(x + logoMargin, y);
    // Without the font the logo is still shown, just not the name.
    if (!g_font10)
        return;
    // Held in a local so that the character pointer stays valid during the draw call.
    const QByteArray name = bitmapFontText(g_configManager.getPresetLoadName());
    g_font10->drawTextInRect(x, y + logoHeight, width, height - logoHeight, getSM502SchemeColor(SchemeColor21),
                             name.constData(), g_fb, m_defaultPitch);
}
