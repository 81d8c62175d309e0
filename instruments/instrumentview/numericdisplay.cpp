/*
 * Renders a dial's numeric readout in two stages. The constructor and update store the colours,
 * paint the optional background into the dial's static layer and prepare a lit and an unlit label
 * box; draw then copies one of the boxes and writes the value text below it. The value box has the
 * size of the label box and sits directly under it, so an enabled readout covers twice its height
 * on the screen. The level memory is fed by draw alone and survives a full repaint.
 */
#include "instrumentview/numericdisplay.h"

#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "instrumentview/bargraphicsinfo.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "view/antialiasedfontcache.h"
#include "view/fastfont.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QPen outlinePen(const QColor& colour)
{
    return QPen(QBrush(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

bool hasLabelFill(const QColor& labelColor)
{
    // QColor equality also compares alpha, so only opaque black means "no fill"; a translucent
    // black is still filled.
    return labelColor != QColor(Qt::black);
}

} // namespace

VramSprite* createMovingCoilOverIndicator(const QColor& background, const QColor& textColor,
                                          const QColor& frameColor, const QColor& fillColor, int width, int height,
                                          bool over, float fontSize, const QString& label, uint32_t* memory)
{
    // The background doubles as the sprite's colour key, which is why the area outside the rounded
    // frame has to be painted in exactly this colour.
    auto* sprite = new VramSprite(width, height, qColorToPixelType(background), memory);
    QPainter* painter = sprite->startPainting();
    // Without a painter the sprite is returned unpainted rather than null, so the caller can still
    // draw, query and delete it.
    if (!painter)
        return sprite;
    painter->fillRect(0, 0, width, height, background);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath path = createBarFramePathPath(1, 1, width - 1, height - 1, 5, 0, 0, 0, 0, 0, 0);
    if (hasLabelFill(fillColor)) {
        // The radius is the longer side, so the box never reaches the outer colour fully: at 60 x
        // 20 a corner lies about 32 pixels from the centre, roughly half way along the gradient.
        QRadialGradient gradient(width / 2, height / 2, std::max(width, height));
        // A factor of 160 scales the HSV value by 1.6: a value of 100 becomes 160 in the centre
        // when over and about 62 otherwise.
        gradient.setColorAt(0, over ? fillColor.lighter(160) : fillColor.darker(160));
        gradient.setColorAt(1, fillColor);
        painter->fillPath(path, gradient);
    }
    painter->strokePath(path, outlinePen(frameColor));
    if (!label.isEmpty()) {
        painter->setFont(meterFont(saturatedTruncation(fontSize)));
        painter->setPen(outlinePen(textColor));
        painter->drawText(QRect(0, 0, width, height), Qt::AlignCenter, label);
    }
    sprite->finishPainting();
    return sprite;
}

void drawLabelBackground(QPainter* painter, int x, int y, int width, int height)
{
    const QColor colour = getQColorSchemeColor(SchemeColor31);
    const QPainterPath path = createBarFramePathPath(x, y, width, height, 10, 0, 0, 0, 0, 0, 0);
    painter->fillPath(path, colour);
    painter->strokePath(path, outlinePen(colour));
}

// Both sprite pointers are still null here, so createSprites takes new video memory for each box.
// The two calls in the body read the stored colours and sizes, so these must be set first.
NumericDisplay::NumericDisplay(QPainter* painter, int x, int y, int screenX, int screenY, int width, int height,
                               float fontSize, const QString& label, AntialiasedFontCache* font,
                               const QColor& needleColor, bool enabled, const QColor& textColor,
                               const QColor& backgroundColor, const QColor& labelColor, const QColor& overColor)
    : x0(screenX)
    , y0(screenY)
    , width(width)
    , height(height)
    , font(font)
    , enabled(enabled)
    , textColor(textColor)
    , backgroundColor(backgroundColor)
    , labelColor(labelColor)
    , overColor(overColor)
    , fontSize(saturatedTruncation(fontSize))
{
    drawBackground(painter, x, y);
    createSprites(label, needleColor);
}

NumericDisplay::~NumericDisplay()
{
    delete overSprite;
    delete normalSprite;
}

// Screen position, size, font and font size stay as constructed; a readout with another geometry
// needs a new object.
void NumericDisplay::update(QPainter* painter, int x, int y, const QString& label, const QColor& needleColor,
                            bool enabled, const QColor& textColor, const QColor& backgroundColor,
                            const QColor& labelColor, const QColor& overColor)
{
    this->enabled = enabled;
    this->textColor = textColor;
    this->backgroundColor = backgroundColor;
    this->labelColor = labelColor;
    this->overColor = overColor;
    drawBackground(painter, x, y);
    createSprites(label, needleColor);
}

void NumericDisplay::drawBackground(QPainter* painter, int px, int py) const
{
    // A null painter skips only the static background; the callers still rebuild the sprites
    // afterwards.
    if (painter && enabled && hasLabelFill(labelColor))
        drawLabelBackground(painter, px, py, width, height);
}

// Each sprite keeps the video memory it had: a refresh takes none.
void NumericDisplay::createSprites(const QString& label, const QColor& needleColor)
{
    // The addresses must be read before the sprites are deleted. Width and height are fixed at
    // construction, so the new pixels fit the old memory.
    uint32_t* overMemory = overSprite ? overSprite->getVram() : nullptr;
    uint32_t* normalMemory = normalSprite ? normalSprite->getVram() : nullptr;
    delete overSprite;
    delete normalSprite;
    overSprite = createMovingCoilOverIndicator(backgroundColor, textColor, needleColor, overColor, width, height,
                                               true, float(fontSize), label, overMemory);
    normalSprite = createMovingCoilOverIndicator(backgroundColor, textColor, needleColor, labelColor, width, height,
                                                 false, float(fontSize), label, normalMemory);
    backgroundPixel = qColorToPixelType(backgroundColor);
}

QByteArray NumericDisplay::shownText(const char* text, bool memoryMode) const
{
    QByteArray shown = memoryMode ? QByteArray(memory.getMemoryDisplayValue()) : QByteArray(text ? text : "");
    // The value is cut before the unit is added, so a long value cannot push the unit out: 19
    // characters plus the 3 of " dB" make 22, within the limit of 23.
    shown.truncate(MaxValueLength);
    if (drawUnit && g_globalConfig && g_globalConfig->isUnitsEnabled())
        shown += unit.toLatin1();
    shown.truncate(MaxShownLength);
    return shown;
}

void NumericDisplay::draw(bool over, const char* text, int value, bool memoryMode)
{
    VramSprite* sprite = over ? overSprite : normalSprite;
    // A disabled readout shows just the label box, one height lower in the place of the value box,
    // and returns before the level memory is updated.
    if (!enabled) {
        sprite->drawNonTransparent(x0, y0 + height);
        return;
    }
    sprite->drawNonTransparent(x0, y0);
    // Wipes the previous frame's text, which would otherwise show around a shorter new one.
    fillRect(x0, y0 + height, sprite->getWidth(), sprite->getHeight(), backgroundPixel);
    const QByteArray valueText = QByteArray(text ? text : "").left(MaxValueLength);
    // Runs before shownText, so that memory mode already takes this frame's level into account,
    // and before the font check, so that the memory is kept up even without a font.
    memory.update(numericToDb(value), valueText.constData());
    if (!font)
        return;
    const QByteArray shown = shownText(valueText.constData(), memoryMode);
    const int textWidth = font->getTextWidth(shown.constData());
    // Centres the text: 40 pixels in a box of 60 start 10 pixels in. A text wider than the box
    // gives a negative offset and sticks out on both sides.
    font->drawText(x0 + (width - textWidth) / 2, y0 + height, shown.constData());
}
