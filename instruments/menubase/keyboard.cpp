/*
 * Builds the on-screen keyboard from a table of row strings in which one character stands for one
 * cell. The constructor stacks a top row with the text field and backspace over one row of keys
 * per string. The text field is created first because each key receives a pointer to it; typing
 * then goes from the key to the field, which holds the text change event.
 */
#include "keyboard.h"

#include "application/debug.h"
#include "menubase/horizontallayout.h"
#include "menubase/key.h"
#include "menubase/menuframe.h"
#include "menubase/textfield.h"
#include "menubase/verticallayout.h"

namespace {

constexpr int KeyboardBorder = 6;
// Shares of the top row, and of the space key in its row, in key widths.
constexpr float TextFieldStretch = 8.0f;
constexpr float BackspaceStretch = 2.0f;
constexpr float SpaceStretch = 6.0f;
// In a row string "?" is a gap one key wide and " " the space key.
constexpr char GapCell = '?';
constexpr char SpaceCell = ' ';

struct KeyboardLayout
{
    Keyboard::Type type;
    // The rows under the text field, top to bottom; the pads end early.
    const char* rows[5];
};

// Rows left out of an entry are null pointers, which is what ends the constructor's loop: the
// digit pad stops after four rows.
const KeyboardLayout s_layouts[] = {
    {Keyboard::TypeText, {"1234567890", "QWERTYUIOP", "ASDFGHJKL/", "ZXCVBNM,.:", "<> -+"}},
    {Keyboard::TypeFileName, {"1234567890", "QWERTYUIOP", "ASDFGHJKL?", "ZXCVBNM.-+", "?? ??"}},
    {Keyboard::TypeIpAddress, {"789", "456", "123", "0.?"}},
    {Keyboard::TypeDigits, {"789", "456", "123", "0??"}},
};

const KeyboardLayout& layoutOf(Keyboard::Type type)
{
    for (const KeyboardLayout& layout : s_layouts) {
        if (layout.type == type)
            return layout;
    }
    // Types without an entry get the first one, so the text layout must stay at the top of the
    // table.
    return s_layouts[0];
}

void addGap(Widget* row)
{
    auto* gap = new Group(row);
    gap->setVerticalSizePolicy(SizePolicyFixed);
    gap->setHeight(g_menuFrame ? g_menuFrame->getButtonHeight() : 0);
}

} // namespace

Keyboard::Keyboard(Widget* parent, const QString& text, int maxLength, Type type)
    : Group(parent)
{
    TRACE_FUNCTION();
    setLayout(new VerticalLayout(KeyboardBorder, KeyboardBorder, KeyboardBorder, KeyboardBorder));
    Group* top = new Group(this, new HorizontalLayout(0, 0, 0, 0));
    textField = new TextField(top, text, maxLength);
    textField->setHorizontalStretch(TextFieldStretch);
    textField->setFileName(type == TypeFileName);
    (new Key(top, Qt::Key_Backspace, textField))->setHorizontalStretch(BackspaceStretch);
    for (const char* cells : layoutOf(type).rows) {
        if (!cells)
            break;
        Group* row = new Group(this, new HorizontalLayout(0, 0, 0, 0));
        for (const char* cell = cells; *cell; ++cell) {
            if (*cell == GapCell) {
                addGap(row);
                continue;
            }
            auto* key = new Key(row, *cell, textField);
            // In "<> -+" the four plain keys and the space key add up to 4 + 6 = 10 key widths,
            // matching the rows of ten cells above.
            if (*cell == SpaceCell)
                key->setHorizontalStretch(SpaceStretch);
        }
    }
}

Keyboard::~Keyboard()
{
    TRACE_FUNCTION();
}

void Keyboard::setTextChangeEvent(TextChangeEvent* event)
{
    TRACE_FUNCTION();
    textField->setTextChangeEvent(event);
}
