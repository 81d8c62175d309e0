/*
 * Draws a push button from two pictures prepared in advance, one normal and one pressed, and
 * forwards mouse presses to an optional Action. Painting calls init, which redraws both pictures
 * only when needsUpdate says so, and then copies the fitting one to the screen. createImage paints
 * the rounded shape and splits the label into lines; drawLine splits each line into runs at braces
 * and centres them. The button owns its pictures and shares the action, which points back to the
 * button it was last bound to.
 */
#include "button.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "menubase/action.h"
#include "menubase/menuframe.h"
#include "view/fastfont.h"
#include "view/sramsprite.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int CornerRadius = 10;
// Room a label leaves free across the button.
constexpr int TextMargin = 4;

} // namespace

// The scheme colours of one picture.
struct Button::Colours
{
    QColor shape;
    QColor text;
    // Letter colour of an inverted run, whose box is filled with the text colour. It equals the
    // shape colour in both pictures, so the letters look cut out of the box.
    QColor invertedText;
};

Button::Button(int x, int y, int width, int height, const QString& text, Widget* parent)
    : Widget(x, y, width, height, parent)
    , text(text)
{
    TRACE_FUNCTION();
}

// The action may have been bound to a newer button meanwhile; that link stays.
Button::~Button()
{
    TRACE_FUNCTION();
    if (action && action->getButton() == this)
        action->setButton(nullptr);
    delete normalImage;
    delete pressedImage;
}

void Button::setAction(const std::shared_ptr<Action>& value)
{
    TRACE_FUNCTION();
    // The old action is released only if it still points here, as in the destructor; another
    // button may have taken it over.
    if (action && action->getButton() == this)
        action->setButton(nullptr);
    action = value;
    if (!action)
        return;
    action->setButton(this);
    text = action->getLabel();
}

// Drops and redraws both pictures without asking needsUpdate, so it also serves changes that
// needsUpdate does not notice, such as a new label.
void Button::initImpl()
{
    TRACE_FUNCTION();
    delete normalImage;
    normalImage = nullptr;
    delete pressedImage;
    pressedImage = nullptr;
    normalImage = createImage(false);
    pressedImage = createImage(true);
}

bool Button::needsUpdate()
{
    TRACE_FUNCTION();
    // Flipping drawnSelected makes it match the action again, so a change is reported once. A call
    // that ignores the result would lose the redraw.
    if (action && action->isSelected() != drawnSelected) {
        drawnSelected = !drawnSelected;
        return true;
    }
    return normalImage == nullptr;
}

void Button::init()
{
    TRACE_FUNCTION();
    if (needsUpdate())
        initImpl();
}

Button::Colours Button::coloursFor(bool pressedPicture) const
{
    TRACE_FUNCTION();
    if (pressedPicture)
        return {getQColorSchemeColor(SchemeColor21), getQColorSchemeColor(SchemeColor38),
                getQColorSchemeColor(SchemeColor21)};
    // Red text takes precedence over dimmed text when the action reports both.
    SchemeColor textColour = SchemeColor21;
    if (action && action->isRedText())
        textColour = SchemeColor23;
    else if (action && action->isDimmed())
        textColour = SchemeColor22;
    return {getQColorSchemeColor(SchemeColor38), getQColorSchemeColor(textColour),
            getQColorSchemeColor(SchemeColor38)};
}

QFont Button::textFont()
{
    TRACE_FUNCTION();
    // A positive fontSize is used as it is, with no fitting to the width.
    if (fontSize > 0.0f) {
        QFont font = meterFont(1);
        font.setPointSizeF(double(fontSize));
        return font;
    }
    // A label wider than the button is set smaller rather than cut.
    const int room = getWidth() - TextMargin;
    return meterFontFitting(g_menuFrame ? g_menuFrame->getInstrumentFontSize() : 1, text, room);
}

SramSprite* Button::createImage(bool pressedPicture)
{
    TRACE_FUNCTION();
    const int w = getWidth();
    const int h = getHeight();
    auto* sprite = new SramSprite(std::max(w, 0), std::max(h, 0), getSM502SchemeColor(SchemeColor1));
    // Measured anew for each picture, so after initImpl the values are those of the pressed one,
    // drawn last.
    maxTextWidth = 0;
    maxTextHeight = 0;
    // A picture without pixels cannot be painted; the sprite then draws nothing.
    if (w <= 0 || h <= 0)
        return sprite;

    const Colours colours = coloursFor(pressedPicture);
    QPainter* painter = sprite->startPainting();
    painter->fillRect(0, 0, w, h, getQColorSchemeColor(SchemeColor1));
    // Smoothing is off for the shape, which keeps its edge free of blended pixels, and is switched
    // on again for the text.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colours.shape, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QBrush(colours.shape, Qt::SolidPattern));
    // The path ends at w - 1 and h - 1 so that the one-pixel outline stays inside the picture.
    painter->drawPath(createRoundedPath(0, 0, w - 1, h - 1, CornerRadius));
    painter->setBrush(Qt::NoBrush);

    const QStringList lines = text.split(QLatin1Char('\n'));
    const int lineCount = std::max(int(lines.size()), 1);
    painter->setFont(textFont());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // Looked up in the whole label, so a brace in one line also stops the other lines from being
    // inverted by the selected state.
    const bool hasBraces = text.contains(QLatin1Char('{'));
    for (int i = 0; i < int(lines.size()); ++i) {
        // Splits the height evenly: with h = 41 and two lines, the tops are 0 and 20 and each line
        // is 20 high.
        const QRect lineRect(0, (h - 1) * i / lineCount, w - 1, (h - 1) / lineCount);
        const QSize extent = drawLine(painter, lines.at(i), lineRect, hasBraces, colours);
        maxTextWidth = std::max(maxTextWidth, extent.width());
        maxTextHeight += extent.height();
    }
    sprite->finishPainting();
    return sprite;
}

QSize Button::drawLine(QPainter* painter, const QString& line, const QRect& lineRect, bool hasBraces,
                       const Colours& colours)
{
    TRACE_FUNCTION();
    std::vector<TextPart> runs = breakIntoRuns(line);
    int lineWidth = 0;
    int lineHeight = 0;
    // All runs are measured before any is drawn, because the total width is needed to centre the
    // line.
    for (TextPart& run : runs) {
        run.setBoundingRect(painter->boundingRect(lineRect, Qt::AlignLeft, run.getText()));
        lineWidth += run.getBoundingRect().width();
        lineHeight = std::max(lineHeight, run.getBoundingRect().height());
        // Without braces the selected state inverts the whole label.
        if (action && !hasBraces)
            run.setInverse(action->isSelected());
    }

    // A 60-pixel line in a width of 99 starts at 19. A line wider than the button starts at a
    // negative x and overhangs on both sides.
    int x = (lineRect.width() - lineWidth) / 2;
    for (const TextPart& run : runs) {
        QRect box = run.getBoundingRect();
        if (run.isInverse()) {
            box.moveTo(x, lineRect.top() + lineRect.height() / 2 - box.height() / 2);
            painter->fillRect(box, colours.text);
            painter->setPen(colours.invertedText);
        } else {
            painter->setPen(colours.text);
        }
        QRect target = lineRect;
        // setLeft moves only the left edge, so the right edge stays at the end of the line and the
        // full height remains for vertical centring.
        target.setLeft(x);
        painter->drawText(target, Qt::AlignLeft | Qt::AlignVCenter, run.getText());
        x += box.width();
    }
    return QSize(lineWidth, lineHeight);
}

QPainterPath Button::createRoundedPath(int x0, int y0, int w, int h, int r)
{
    TRACE_FUNCTION();
    // Both control points of each curve sit on the corner itself, which pulls it tighter than a
    // circular arc: with r = 10 the top left curve passes through (1.25, 1.25), where an arc would
    // pass near (2.9, 2.9).
    QPainterPath path;
    path.moveTo(x0, y0 + r);
    path.cubicTo(x0, y0, x0, y0, x0 + r, y0);
    path.lineTo(x0 + w - r, y0);
    path.cubicTo(x0 + w, y0, x0 + w, y0, x0 + w, y0 + r);
    path.lineTo(x0 + w, y0 + h - r);
    path.cubicTo(x0 + w, y0 + h, x0 + w, y0 + h, x0 + w - r, y0 + h);
    path.lineTo(x0 + r, y0 + h);
    path.cubicTo(x0, y0 + h, x0, y0 + h, x0, y0 + h - r);
    path.closeSubpath();
    return path;
}

std::vector<TextPart> Button::breakIntoRuns(const QString& line)
{
    TRACE_FUNCTION();
    std::vector<TextPart> runs;
    bool insideBraces = false;
    bool runOpen = false;
    for (const QChar c : line) {
        // Only the brace that ends the current state is special; a "}" outside braces or a second
        // "{" inside them is kept as text.
        const QChar closing = insideBraces ? QLatin1Char('}') : QLatin1Char('{');
        if (c == closing) {
            insideBraces = !insideBraces;
            runOpen = false;
            continue;
        }
        // A run is opened by its first character, so "{}" yields none, while "ab{cd}e" yields
        // "ab", "cd" and "e" with only "cd" flagged. An unclosed brace lasts to the end of its
        // line.
        if (!runOpen) {
            runs.emplace_back(insideBraces);
            runOpen = true;
        }
        runs.back().addChar(c);
    }
    return runs;
}

void Button::paintUpdateFramebuffer()
{
    TRACE_FUNCTION();
    init();
    // A button without text shows no pressed look, though its action is still told of the press.
    SramSprite* picture = pressed && !text.isEmpty() ? pressedImage : normalImage;
    if (picture)
        picture->draw(getScreenX0(), getScreenY0());
}

bool Button::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    if (!isInside(x, y))
        return false;
    pressed = true;
    if (action)
        action->onMousePressed();
    repaint();
    return true;
}

// Wherever the release happens, a press taken before is released once.
bool Button::mouseReleased(int x, int y)
{
    TRACE_FUNCTION();
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (action && pressed)
        action->onMouseReleased();
    // Remembered before the flag is cleared, so a release without a press causes no repaint.
    const bool changed = pressed;
    pressed = false;
    if (changed)
        repaint();
    return false;
}
