/*
 * Creates a button that opens a shared editor for several instrument colours. init makes the
 * button and registers this object as its event, and process rebuilds the detail content from
 * nothing at each press, so no state of an earlier opening survives in the pane.
 */
#include "colorsmenu.h"

#include "application/debug.h"
#include "menubase/attributeinstrumentcoloredit.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/sharedevent.h"

#include <QCoreApplication>

namespace {

Group* newColumn(Widget* parent)
{
    auto* column = new Group(parent);
    clearDetailPane(column);
    return column;
}

} // namespace

ColorsMenu::ColorsMenu(const QString& buttonText, const QString& labelText, Widget* fieldParent,
                       Widget* detailContent, const std::vector<InstrumentColorAttribute*>& attributes,
                       MenuScreen* page)
    : buttonText(buttonText)
    , labelText(labelText)
    , fieldParent(fieldParent)
    , detailContent(detailContent)
    , attributes(attributes)
    , page(page)
{
    TRACE_FUNCTION();
}

ColorsMenu::~ColorsMenu() = default;

MenuButton* ColorsMenu::init(bool focused)
{
    TRACE_FUNCTION();
    if (!fieldParent)
        return nullptr;
    button = new MenuButton(fieldParent, buttonText);
    button->addEvent(sharedEvent(this));
    if (focused) {
        button->setSelected(true);
        process();
    }
    return button;
}

void ColorsMenu::process()
{
    TRACE_FUNCTION();
    if (page)
        page->setFocus(nullptr);
    if (!detailContent)
        return;
    clearDetailPane(detailContent);
    Group* fields = newColumn(detailContent);
    // Made after the fields group, so the vertical layout puts it below. All colour edits share
    // this one pane for their sliders.
    Group* sliderPane = newColumn(detailContent);
    for (InstrumentColorAttribute* attribute : attributes) {
        if (!attribute)
            continue;
        // This pointer ends with the loop pass, so an edit lives on only through a share taken by
        // something that stays.
        auto edit = std::make_shared<AttributeInstrumentColorEdit>(fields, sliderPane, page, attribute);
        edit->init(page && page->getFocus() == attribute);
    }
    if (page)
        page->setDetailSubtitle(QCoreApplication::translate("ColorsMenu", "Selection: %1").arg(buttonText));
    // Added after the loop, because the child order decides that the text stands under the fields.
    if (!labelText.isEmpty())
        new Label(fields, labelText, Qt::AlignLeft | Qt::AlignVCenter);
    detailContent->doLayout();
    detailContent->repaint();
}
