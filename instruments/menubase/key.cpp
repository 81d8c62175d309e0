/*
 * Draws one keyboard key and types its code into the text field on the press, not on the release.
 * The pressed flag swaps the two button colours until a release clears it. Height, colours and
 * font come from g_menuFrame; without it the key has height 0 and paints nothing.
 */
#include "key.h"

#include "application/debug.h"
#include "menubase/menuframe.h"
#include "menubase/textfield.h"
#include "view/fastfont.h"

#include <QPainter>

namespace {

QString labelOf(int code)
{
    // Qt's backspace code lies above the 16-bit range, so the cast below would cut it down to an
    // unrelated control character.
    if (code == Qt::Key_Backspace)
        return QStringLiteral("<-");
    return QString(QChar(char16_t(code)));
}

} // namespace

Key::Key(Widget* parent, int code, TextField* textField)
    : Widget(0, 0, 0, g_menuFrame ? g_menuFrame->getButtonHeight() : 0, parent)
    , label(labelOf(code))
    , code(code)
    , textField(textField)
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

Key::~Key() = default;

bool Key::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    if (!isInside(x, y))
        return false;
    pressed = true;
    repaint();
    if (textField)
        textField->keyPressed(code);
    return true;
}

bool Key::mouseReleased(int x, int y)
{
    TRACE_FUNCTION();
    // Testing pressed as well ends the look when the finger slid off the key before the release.
    if (isInside(x, y) || pressed) {
        pressed = false;
        repaint();
    }
    return false;
}

void Key::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const QRect rect(getScreenX0(), getScreenY0(), getWidth(), getHeight());
    const QColor dark = g_menuFrame->getButtonDarkColor();
    const QColor bright = g_menuFrame->getButtonBrightColor();
    painter->fillRect(rect, pressed ? dark : bright);
    painter->setPen(pressed ? bright : dark);
    painter->drawRect(rect);
    painter->setFont(meterFont(g_menuFrame->getMenuFontSize()));
    painter->setPen(g_menuFrame->getTextPen());
    painter->drawText(rect, Qt::AlignCenter, label);
}
