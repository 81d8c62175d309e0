#include "textmenuitem.h"

#include "application/debug.h"
#include "datamodel/stringattribute.h"
#include "menubase/keyboardfield.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/textchangeevent.h"

namespace {

constexpr int TextMaxLength = 15;

} // namespace

TextMenuItem::TextMenuItem(MenuScreen* page, Widget* fieldParent, StringAttribute* attribute, Keyboard::Type type,
                           bool compact)
    : page(page)
    , fieldParent(fieldParent)
    , attribute(attribute)
    , compact(compact)
    , type(type)
{
    TRACE_FUNCTION();
}

// The button and the keyboard belong to the widget tree.
TextMenuItem::~TextMenuItem()
{
    TRACE_FUNCTION();
}

MenuButton* TextMenuItem::init()
{
    TRACE_FUNCTION();
    fieldButton = KeyboardField::createButton(fieldParent, attribute, compact, attribute->getValue(), this);
    KeyboardField::openWhenFocused(page, attribute, fieldButton, this);
    return fieldButton;
}

void TextMenuItem::process()
{
    TRACE_FUNCTION();
    // Writes every typed text into the setting and onto the field button.
    class TextChangeEventMenu : public TextChangeEvent
    {
    public:
        TextChangeEventMenu(MenuButton* button, StringAttribute* attribute, bool compact)
            : button(button)
            , attribute(attribute)
            , compact(compact)
        {
        }
        void process() override
        {
            TRACE_FUNCTION();
            attribute->setValue(text);
            button->setText(KeyboardField::buttonText(compact, attribute->getLabel(), attribute->getValue()));
            button->repaint();
            // Host keys reach the field outside the event queue, after the frame's own
            // update: the main buttons follow the page's validity at every key.
            if (g_menuFrame)
                g_menuFrame->updateMainButtons();
        }

    private:
        MenuButton* button;
        StringAttribute* attribute;
        bool compact;
    };

    KeyboardField::openKeyboard(page, attribute, attribute->getValue(), TextMaxLength, type,
                                new TextChangeEventMenu(fieldButton, attribute, compact));
}
