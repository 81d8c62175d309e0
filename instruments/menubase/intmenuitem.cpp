/*
 * Edits an integer setting through a field button and a keyboard. init must run before process,
 * because it works out the digit count and makes the button that process hands to the change
 * event. That event parses the typed text, stores the number and updates the button.
 */
#include "intmenuitem.h"

#include "application/debug.h"
#include "datamodel/numericattribute.h"
#include "menubase/keyboardfield.h"
#include "menubase/menubutton.h"
#include "menubase/textchangeevent.h"

#include <algorithm>
#include <climits>

namespace {

// The blanks of the C library's isspace in the "C" locale.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts, for which subtracting '0' does not
    // give the value.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

IntMenuItem::IntMenuItem(MenuScreen* page, Widget* fieldParent, NumericAttribute<int>* attribute, Keyboard::Type type,
                         bool compact, bool zeroPadded)
    : page(page)
    , fieldParent(fieldParent)
    , attribute(attribute)
    , compact(compact)
    , zeroPadded(zeroPadded)
    , type(type)
{
    TRACE_FUNCTION();
}

// The button and the keyboard belong to the widget tree.
IntMenuItem::~IntMenuItem()
{
    TRACE_FUNCTION();
}

MenuButton* IntMenuItem::init()
{
    TRACE_FUNCTION();
    // A maximum of 127 gives 3, used both as the padding width and as the length passed to the
    // keyboard.
    digitCount = int(QString::number(attribute->getMaxValue()).size());
    const QString value =
        zeroPadded ? zeroPaddedText(attribute->getValue(), digitCount) : attribute->getAsString();
    fieldButton = KeyboardField::createButton(fieldParent, attribute, compact, value, this);
    KeyboardField::openWhenFocused(page, attribute, fieldButton, this);
    return fieldButton;
}

void IntMenuItem::process()
{
    TRACE_FUNCTION();
    // Writes every typed number into the setting and shows it on the field button.
    class IntChangeEventMenu : public TextChangeEvent
    {
    public:
        IntChangeEventMenu(MenuButton* button, NumericAttribute<int>* attribute, bool compact, int digitCount,
                           bool zeroPadded)
            : button(button)
            , attribute(attribute)
            , compact(compact)
            , digitCount(digitCount)
            , zeroPadded(zeroPadded)
        {
        }
        void process() override
        {
            TRACE_FUNCTION();
            attribute->setValue(textToInt(text));
            // Padded text is read back from the attribute after the write; otherwise the button
            // shows the text just as it was typed.
            const QString shown = zeroPadded ? zeroPaddedText(attribute->getValue(), digitCount) : text;
            button->setText(KeyboardField::buttonText(compact, attribute->getLabel(), shown));
            button->repaint();
        }

    private:
        MenuButton* button;
        NumericAttribute<int>* attribute;
        bool compact;
        int digitCount;
        bool zeroPadded;
    };

    KeyboardField::openKeyboard(page, attribute, attribute->getAsString(), digitCount, type,
                                new IntChangeEventMenu(fieldButton, attribute, compact, digitCount, zeroPadded));
}

// Skips leading blanks, takes one optional sign and reads digits up to the first other character:
// " -12x" gives -12. Text without digits, such as an empty one or a lone sign, gives 0.
int IntMenuItem::textToInt(const QString& text)
{
    TRACE_FUNCTION();
    const int n = int(text.size());
    int i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The magnitude stops growing at the limit of its sign, so that no number of
    // digits can overflow it.
    const long long limit = negative ? -(long long)INT_MIN : (long long)INT_MAX;
    long long magnitude = 0;
    for (; i < n && isAsciiDigit(text[i]); ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i].unicode() - '0'));
    // The sign is applied before the narrowing, since a magnitude of 2147483648 fits an int only
    // when negative.
    return int(negative ? -magnitude : magnitude);
}

QString IntMenuItem::zeroPaddedText(int value, int digitCount)
{
    TRACE_FUNCTION();
    // A minus sign counts towards the width: with three digits 5 becomes 005 and -5 becomes -05.
    // Longer numbers are not cut.
    return QString::asprintf("%0*d", digitCount, value);
}
