/*
 * Holds the steps shared by fields that are edited through the on-screen keyboard. createButton
 * attaches the editor to the field button as an event, and openWhenFocused runs that same editor
 * without a press. openKeyboard then fills the detail content and moves the page's focus to the
 * attribute.
 */
#include "keyboardfield.h"

#include "application/debug.h"
#include "datamodel/attribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/textchangeevent.h"

namespace KeyboardField {

QString buttonText(bool compact, const QString& label, const QString& value)
{
    TRACE_FUNCTION();
    if (!compact)
        return value;
    return label + QLatin1Char('\n') + value;
}

MenuButton* createButton(Widget* fieldParent, Attribute* attribute, bool compact, const QString& value,
                         Event* editor)
{
    TRACE_FUNCTION();
    const QString label = attribute->getLabel();
    MenuButton* button = nullptr;
    if (compact)
        button = new MenuButton(fieldParent, buttonText(true, label, value));
    else
        button = (new LabeledButton(label, value, fieldParent))->getButton();
    // The shared pointer made here takes over the raw editor, so the caller must neither delete it
    // nor wrap it again.
    button->addEvent(EventPtr(editor));
    return button;
}

void openWhenFocused(MenuScreen* page, Attribute* attribute, MenuButton* button, Event* editor)
{
    TRACE_FUNCTION();
    // The focus is compared by address: another attribute with the same label does not match.
    if (page->getFocus() != attribute)
        return;
    button->setSelected(true);
    editor->process();
}

void openKeyboard(MenuScreen* page, Attribute* attribute, const QString& text, int maxLength, Keyboard::Type type,
                  TextChangeEvent* event)
{
    TRACE_FUNCTION();
    page->setDetailSubtitle(attribute->getLabel());
    DetailContentWidget* detail = page->getDetailContent();
    // Without detail content there is no keyboard to own the event, so it is deleted here. The
    // focus moves all the same.
    if (!detail) {
        delete event;
        page->setFocus(attribute);
        return;
    }
    // The old content has to go before the keyboard is added, or it would be cleared along with
    // it.
    clearDetailPane(detail);
    auto* keyboard = new Keyboard(detail, text, maxLength, type);
    keyboard->setTextChangeEvent(event);
    new ExpandingSpacer(detail);
    // Adding children does not place them; they get their bounds only from this call.
    detail->doLayout();
    detail->repaint();
    page->setFocus(attribute);
}

} // namespace KeyboardField
