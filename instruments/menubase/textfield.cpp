/*
 * Edits a single line of text at its end and draws it with a blinking cursor. A key changes the
 * text in keyPressed, which then runs the text-change event and repaints. The blink is separate:
 * onTimer flips the cursor flag and paint reads it. The field owns both the timer and the event.
 */
#include "textfield.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "menubase/menuframe.h"
#include "menubase/textchangeevent.h"
#include "menubase/textfieldtimer.h"
#include "view/fastfont.h"

#include <QPainter>

namespace {

// Each onTimer call flips the cursor once, so a full on and off cycle takes two calls.
constexpr int BlinkIntervalMs = 1000;
// Room between the frame and the text, left and right.
constexpr int TextMargin = 5;
// The cursor starts below the field's top edge and ends above its bottom edge.
constexpr int CursorTopGap = 3;
constexpr int CursorBottomGap = 5;
constexpr int FirstTypedCode = 32;
constexpr int LastTypedCode = 255;

} // namespace

TextField::TextField(Widget* parent, const QString& text, int maxLength, MicrosecondClock clock)
    : Widget(0, 0, 0, g_menuFrame ? g_menuFrame->getButtonHeight() : 0, parent)
    , text(text)
    , maxLength(maxLength)
    , timer(new TextFieldTimer(BlinkIntervalMs, this, clock))
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
    if (g_instruments)
        g_instruments->addTimer(timer);
}

TextField::~TextField()
{
    TRACE_FUNCTION();
    // Unregistered before it is deleted, so that g_instruments is not left with a pointer to a
    // dead timer.
    if (g_instruments)
        g_instruments->removeTimer(timer);
    delete timer;
    delete textChangeEvent;
}

void TextField::setTextChangeEvent(TextChangeEvent* event)
{
    TRACE_FUNCTION();
    // Setting the same event again must return here; otherwise the delete below would free the
    // event that is then stored.
    if (event == textChangeEvent)
        return;
    delete textChangeEvent;
    textChangeEvent = event;
}

bool TextField::keyPressed(int key)
{
    TRACE_FUNCTION();
    // Qt::Key_Backspace lies far above this range, so it reaches the branch below. With maxLength
    // 8 and eight characters present, a typed letter is dropped.
    if (key >= FirstTypedCode && key <= LastTypedCode) {
        // Latin-1 codes are their own code points.
        if (text.size() < maxLength && takes(key))
            text.append(QChar(char16_t(key)));
    } else if (key == Qt::Key_Backspace && !text.isEmpty()) {
        text.chop(1);
    }
    // Runs even when the key changed nothing, so the event's owner can receive the same text twice
    // in a row.
    if (textChangeEvent) {
        textChangeEvent->setText(text);
        textChangeEvent->process();
    }
    repaint();
    return true;
}

// Refuses both slash and backslash for file names; any other field accepts every typed code.
bool TextField::takes(int key) const
{
    return !fileName || (key != '/' && key != '\\');
}

void TextField::onTimer()
{
    TRACE_FUNCTION();
    cursorVisible = !cursorVisible;
    repaint();
}

void TextField::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const int x0 = getScreenX0();
    const int y0 = getScreenY0();
    const int w = getWidth();
    const int h = getHeight();
    painter->fillRect(x0, y0, w, h, g_menuFrame->getButtonBrightColor());
    painter->setPen(g_menuFrame->getTextPen());
    painter->drawRect(x0, y0, w, h);
    // The margin comes off both sides: a field 200 wide leaves 190 for the text.
    const QRect textRect(x0 + TextMargin, y0, w - 2 * TextMargin, h);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    painter->setFont(meterFont(g_menuFrame->getMenuFontSize()));
    painter->drawText(textRect, flags, text);
    if (!cursorVisible)
        return;
    // Measured with the same rectangle, flags and font as the drawn text, so that the cursor
    // stands at its right end.
    const QRect bounds = painter->boundingRect(textRect, flags, text);
    // An empty text measures as nothing: the cursor stands where the text would start.
    const int end = text.isEmpty() ? textRect.x() : bounds.x() + bounds.width();
    // At a height of 50 the cursor runs from y0 + 3 to y0 + 45.
    painter->drawLine(end, y0 + CursorTopGap, end, y0 + h - CursorBottomGap);
}
