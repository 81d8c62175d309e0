#include "menubutton.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/pressedevent.h"
#include "menubase/radiobuttonlist.h"
#include "view/fastfont.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

// Frames from the press to the first repeat, and between repeats after the first one
// counts down.
constexpr int FirstRepeatDelay = 30;
constexpr int RepeatInterval = 10;
// Room the caption leaves free across the button.
constexpr int CaptionMargin = 10;
const QString Ellipsis = QStringLiteral("...");
// The box captions are measured in, as the button draws them.
const QRect MeasureBox(0, 0, 1000, 1000);

int captionWidth(const QFontMetrics& metrics, const QString& line)
{
    return metrics.boundingRect(MeasureBox, Qt::AlignCenter, line).width();
}

// The longest start of the line that fits with "..." behind it, found by halving
// rather than by taking one character at a time, so that long captions stay cheap, and
// ending with a whole word where the line has one that fits; "..." alone when no start
// fits.
QString elideLine(const QFontMetrics& metrics, const QString& line, int room)
{
    if (line.isEmpty() || captionWidth(metrics, line) <= room)
        return line;
    int fits = 0;
    int tooLong = int(line.size());
    while (tooLong - fits > 1) {
        const int middle = fits + (tooLong - fits) / 2;
        if (captionWidth(metrics, line.left(middle) + Ellipsis) <= room)
            fits = middle;
        else
            tooLong = middle;
    }
    // Never end between the two halves of a surrogate pair.
    if (fits > 0 && line.at(fits - 1).isHighSurrogate())
        --fits;
    // Nor inside a word, where an earlier word ends.
    const int wordEnd = int(line.lastIndexOf(QLatin1Char(' '), fits));
    if (fits < line.size() && !line.at(fits).isSpace() && wordEnd > 0)
        fits = wordEnd;
    return line.left(fits).trimmed() + Ellipsis;
}


} // namespace

MenuButton::MenuButton(Widget* parent, const QString& text)
    : Widget(0, 0, 0, g_menuFrame ? g_menuFrame->getButtonHeight() : 0, parent)
    , text(text)
    , radioButtonList(std::make_shared<RadioButtonList>())
    , textPen(g_menuFrame ? g_menuFrame->getTextPen() : QPen())
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

MenuButton::~MenuButton()
{
    TRACE_FUNCTION();
    // The list may outlive the page that made it; it must not keep a dangling button.
    radioButtonList->removeButton(this);
}

void MenuButton::setText(const QString& value)
{
    TRACE_FUNCTION();
    if (value == text)
        return;
    text = value;
    repaint();
}

void MenuButton::setTextColor(const QColor& color)
{
    TRACE_FUNCTION();
    textPen = QPen(color);
}

void MenuButton::setBackgroundColor(const QColor& color)
{
    TRACE_FUNCTION();
    backgroundColor = color;
    hasBackgroundColor = true;
}

void MenuButton::setSelected(bool value)
{
    TRACE_FUNCTION();
    selected = value;
    if (!value)
        pressed = false;
}

void MenuButton::setRadioButtonList(const std::shared_ptr<RadioButtonList>& list)
{
    TRACE_FUNCTION();
    if (!list || list == radioButtonList)
        return;
    radioButtonList->removeButton(this);
    radioButtonList = list;
}

void MenuButton::addEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    eventProcessor.addEvent(event);
}

void MenuButton::sendPressedEvent()
{
    TRACE_FUNCTION();
    if (!g_instruments)
        return;
    g_instruments->addDelayedEvent(std::make_shared<PressedEvent>(this));
}

void MenuButton::mousePressedImpl()
{
    TRACE_FUNCTION();
    eventProcessor.signal(this);
}

bool MenuButton::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    if (!isInside(x, y))
        return false;
    if (!enabled)
        return true;
    pressed = true;
    if (repeat)
        repeatDelay = FirstRepeatDelay;
    repaint();
    if (deselectsPageFocus())
        return true;
    changeSelection();
    sendPressedEvent();
    return true;
}

// A selected field button on the active page closes its field instead of running.
bool MenuButton::deselectsPageFocus()
{
    TRACE_FUNCTION();
    MenuScreen* page = g_menuFrame ? g_menuFrame->getActiveMenuScreen() : nullptr;
    if (!selected || !page || !menuFocusDeselectable)
        return false;
    page->setFocus(nullptr);
    page->showThis();
    return true;
}

// A radio button ends its press here: deselecting clears it.
void MenuButton::changeSelection()
{
    TRACE_FUNCTION();
    if (checkbox) {
        selected = !selected;
        return;
    }
    if (radioButtonList->getButtonCount() == 0)
        return;
    radioButtonList->deselectAll();
    setSelected(true);
}

bool MenuButton::mouseReleased(int x, int y)
{
    TRACE_FUNCTION();
    const bool ends = isInside(x, y) ? enabled : pressed;
    if (ends) {
        pressed = false;
        repaint();
    }
    return false;
}

// The first repeat comes 30 frames after the press, the next ones every 11 frames:
// 10 of counting down, then the repeat. A press whose release never reached the button
// ends once the mouse is up, so that nothing repeats without a finger on it.
void MenuButton::onMenuVSync()
{
    TRACE_FUNCTION();
    if (pressed && !g_mouseButtonPressed) {
        pressed = false;
        repaint();
        return;
    }
    if (!repeat || !pressed)
        return;
    if (repeatDelay != 0) {
        if (--repeatDelay == 0) {
            repeatCounter = RepeatInterval;
            sendPressedEvent();
        }
        return;
    }
    if (repeatCounter != 0) {
        --repeatCounter;
        return;
    }
    repeatCounter = RepeatInterval;
    sendPressedEvent();
}

// A caption too wide for the theme's font is set smaller before it is shortened.
QFont MenuButton::captionFont(const QString& text, int width)
{
    TRACE_FUNCTION();
    const int size = g_menuFrame ? g_menuFrame->getMenuFontSize() * g_menuSizeMultiplicator : 1;
    return meterFontFitting(size, text, width - CaptionMargin);
}

QString MenuButton::wrapCaption(const QString& text, int width, int height)
{
    TRACE_FUNCTION();
    const QFont font = captionFont(text, width);
    const QFontMetrics metrics(font);
    const int room = width - CaptionMargin;
    QStringList lines;
    bool broken = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        int best = -1;
        int bestWidth = INT_MAX;
        if (captionWidth(metrics, line) > room) {
            for (int space = int(line.indexOf(QLatin1Char(' '))); space > 0;
                 space = int(line.indexOf(QLatin1Char(' '), space + 1))) {
                const int wider = std::max(captionWidth(metrics, line.left(space)),
                                           captionWidth(metrics, line.mid(space + 1)));
                if (wider < bestWidth) {
                    best = space;
                    bestWidth = wider;
                }
            }
        }
        if (best < 0) {
            lines.append(line);
            continue;
        }
        lines.append(line.left(best));
        lines.append(line.mid(best + 1));
        broken = true;
    }
    if (!broken)
        return text;
    const QString wrapped = lines.join(QLatin1Char('\n'));
    const QFontMetrics wrappedMetrics(captionFont(wrapped, width));
    const bool fitsHeight = wrappedMetrics.boundingRect(MeasureBox, Qt::AlignCenter, wrapped).height() <= height;
    return fitsHeight ? wrapped : text;
}

QPainterPath MenuButton::roundedPath(int x, int y, int width, int height, int r)
{
    TRACE_FUNCTION();
    const qreal x0 = x;
    const qreal y0 = y;
    const qreal x1 = x + width;
    const qreal y1 = y + height;
    QPainterPath path;
    path.moveTo(x0, y0 + r);
    path.cubicTo(x0, y0, x0, y0, x0 + r, y0);
    path.lineTo(x1 - r, y0);
    path.cubicTo(x1, y0, x1, y0, x1, y0 + r);
    path.lineTo(x1, y1 - r);
    path.cubicTo(x1, y1, x1, y1, x1 - r, y1);
    path.lineTo(x0 + r, y1);
    path.cubicTo(x0, y1, x0, y1, x0, y1 - r);
    path.closeSubpath();
    return path;
}

QString MenuButton::elideCaption(const QString& text, const QFont& font, int width)
{
    TRACE_FUNCTION();
    const QFontMetrics metrics(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = elideLine(metrics, line, width - CaptionMargin);
    return lines.join(QLatin1Char('\n'));
}

void MenuButton::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const int x0 = getScreenX0();
    const int y0 = getScreenY0();
    const int w = getWidth();
    const int h = getHeight();
    paintPanel(painter, roundedPath(x0, y0, w, h, g_menuFrame->getRoundRadius() / 2));

    const QString caption = wrapCaption(text, w, h);
    const QFont font = captionFont(caption, w);
    painter->setFont(font);
    painter->setPen(selected ? g_menuFrame->getSelectedTextPen() : textPen);
    painter->drawText(QRect(x0, y0, w, h), Qt::AlignCenter, elideCaption(caption, font, w));
}

// Flat for disabled buttons and buttons of their own colour; otherwise a gradient,
// bright on top, turned over while pressed.
void MenuButton::paintPanel(QPainter* painter, const QPainterPath& path)
{
    TRACE_FUNCTION();
    const QPen outline = selected ? g_menuFrame->getSelectedTextPen() : g_menuFrame->getButtonFramePen();
    if (hasBackgroundColor || !enabled) {
        const QColor fill = hasBackgroundColor ? backgroundColor : g_menuFrame->getButtonFrameColor();
        painter->fillPath(path, QBrush(fill));
        painter->strokePath(path, hasBackgroundColor ? outline : g_menuFrame->getButtonFramePen());
        if (hasBackgroundColor && selected)
            paintOpenMark(painter);
        return;
    }
    const QColor dark = selected ? g_menuFrame->getButtonSelectedDarkColor() : g_menuFrame->getButtonDarkColor();
    const QColor bright = selected ? g_menuFrame->getButtonSelectedBrightColor() : g_menuFrame->getButtonBrightColor();
    const int y0 = getScreenY0();
    QLinearGradient gradient(0, y0, 0, y0 + getHeight());
    gradient.setColorAt(0, pressed ? dark : bright);
    gradient.setColorAt(1, pressed ? bright : dark);
    painter->fillPath(path, QBrush(gradient));
    painter->strokePath(path, outline);
}

// A white ring edged in black just inside the outline: one of the two stands out on
// any colour the button is filled with.
void MenuButton::paintOpenMark(QPainter* painter)
{
    TRACE_FUNCTION();
    constexpr int Inset = 3;
    const QPainterPath ring = roundedPath(getScreenX0() + Inset, getScreenY0() + Inset, getWidth() - 2 * Inset,
                                          getHeight() - 2 * Inset, g_menuFrame->getRoundRadius() / 2);
    painter->strokePath(ring, QPen(Qt::black, 4));
    painter->strokePath(ring, QPen(Qt::white, 2));
}

MenuButton* createCommandButton(Widget* parent, const QString& text, const EventPtr& event)
{
    TRACE_FUNCTION();
    auto* button = new MenuButton(parent, text);
    button->addEvent(event);
    return button;
}
