/*
 * Flips a boolean setting from one button and keeps the button's two-line text in step with it.
 * init makes the button and its first text, and every press then arrives in process.
 */
#include "compactonoffedit.h"

#include "application/debug.h"
#include "datamodel/boolattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

CompactOnOffEdit::CompactOnOffEdit(MenuScreen* page, Widget* fieldParent, BoolAttribute* attribute)
    : page(page)
    , fieldParent(fieldParent)
    , attribute(attribute)
{
    TRACE_FUNCTION();
}

// The button belongs to the widget tree.
CompactOnOffEdit::~CompactOnOffEdit()
{
    TRACE_FUNCTION();
}

MenuButton* CompactOnOffEdit::init()
{
    TRACE_FUNCTION();
    fieldButton = new MenuButton(fieldParent, QString());
    // Starts a new shared count on a plain pointer, so the object must come from new and have no
    // other shared owner.
    fieldButton->addEvent(EventPtr(this));
    updateButtonText();
    return fieldButton;
}

void CompactOnOffEdit::updateButtonText()
{
    TRACE_FUNCTION();
    if (!fieldButton)
        return;
    const QString state = attribute->isValue() ? QCoreApplication::translate("Menu", "on")
                                               : QCoreApplication::translate("Menu", "off");
    fieldButton->setText(attribute->getLabel() + QLatin1Char('\n') + state);
}

void CompactOnOffEdit::process()
{
    TRACE_FUNCTION();
    // Written first, because updateButtonText reads the state back from the attribute: off becomes
    // on, then the text says "on".
    attribute->setValue(!attribute->isValue());
    updateButtonText();
    DetailContentWidget* detail = page->getDetailContent();
    if (detail)
        detail->removeAllChildren();
    page->setDetailSubtitle(QString());
    if (detail)
        detail->repaint();
}
