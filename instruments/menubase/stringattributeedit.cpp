/*
 * Connects a row of choices to a text attribute. The base class's init asks for the count, labels
 * and current index; a press then goes through setItemIndex, which writes the attribute, and
 * onButton, which refreshes the page.
 */
#include "stringattributeedit.h"

#include "application/debug.h"
#include "datamodel/stringattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menuscreen.h"

#include <algorithm>

StringAttributeEdit::StringAttributeEdit(Widget* parent, const QString& label, MenuScreen* page,
                                         StringAttribute* attribute, const QStringList& values)
    : ShortMenuItemList(parent, label)
    , page(page)
    , attribute(attribute)
    , values(values)
{
    TRACE_FUNCTION();
}

StringAttributeEdit::~StringAttributeEdit()
{
    TRACE_FUNCTION();
}

int StringAttributeEdit::getItemCount()
{
    TRACE_FUNCTION();
    return int(values.size());
}

QString StringAttributeEdit::getItemLabel(int index)
{
    TRACE_FUNCTION();
    return values.value(index);
}

int StringAttributeEdit::getItemIndex()
{
    TRACE_FUNCTION();
    // indexOf gives -1 for a text not in the list, and max turns that into 0. With the values "a"
    // and "b", "b" gives 1 and "x" gives 0; the attribute keeps "x" until a choice is pressed.
    return std::max(0, int(values.indexOf(attribute->getValue())));
}

void StringAttributeEdit::setItemIndex(int index)
{
    TRACE_FUNCTION();
    if (index < 0 || index >= values.size())
        return;
    attribute->setValue(values[index]);
}

void StringAttributeEdit::onButton()
{
    TRACE_FUNCTION();
    // The subtitle and detail content are cleared before the page is shown again; a page may have
    // no detail content.
    page->setDetailSubtitle(QString());
    if (DetailContentWidget* detail = page->getDetailContent())
        detail->removeAllChildren();
    page->setFocus(attribute);
    page->showThis();
}
