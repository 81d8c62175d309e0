/*
 * Offers the allowed integration times as one list to the item code and as two groups on screen.
 * An item's index is its position in allowedTimes, and the labels, the current choice, the write
 * and the buttons of both groups all use that same index. showDetailMenu finds out which kinds are
 * present, sets the headings and lets showButtons fill each group. A choice goes to the attribute
 * through setItemIndex.
 */
#include "integrationlistmenu.h"

#include "application/debug.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menuscreen.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>


namespace {

QString integrationSubtitle()
{
    return QCoreApplication::translate("LoudnessTimeMenu", "Selection: Integration (IIR)");
}

QString slidingWindowSubtitle()
{
    return QCoreApplication::translate("LoudnessTimeMenu", "Selection: Integration Time (SQR)");
}

} // namespace

bool isSlidingWindow(MomentaryIntegrationTime time)
{
    // Relies on the order of the enumeration: whatever follows MomentaryIntegrationTime2000 counts
    // as a sliding window. A new value must be placed on the proper side of it, or it lands in the
    // wrong group.
    return time > MomentaryIntegrationTime2000;
}

IntegrationListMenu::IntegrationListMenu(Widget* row, Widget* detailContent, const QString& title,
                                         const QList<MomentaryIntegrationTime>& allowedTimes, MenuScreen* page,
                                         EnumAttribute<MomentaryIntegrationTime>* attribute, bool compact,
                                         bool rebuildOnChange)
    : MenuItemList(row, detailContent, title, page, attribute, rebuildOnChange, compact)
    , allowedTimes(allowedTimes)
    , attribute(attribute)
{
    TRACE_FUNCTION();
}

IntegrationListMenu::~IntegrationListMenu()
{
    TRACE_FUNCTION();
}

int IntegrationListMenu::getItemCount()
{
    return int(allowedTimes.size());
}

QString IntegrationListMenu::getItemLabel(int index)
{
    if (index < 0 || index >= allowedTimes.size())
        return QString();
    return EnumItem<MomentaryIntegrationTime>::getLabelByValue(attribute->getEnumItemList(), allowedTimes.at(index));
}

QString IntegrationListMenu::getButtonLabel(int index)
{
    return fieldText(labelInButton, title, getItemLabel(index));
}

int IntegrationListMenu::getItemIndex()
{
    const qsizetype index = allowedTimes.indexOf(attribute->getValue());
    return index < 0 ? 0 : int(index);
}

void IntegrationListMenu::setItemIndex(int index)
{
    TRACE_FUNCTION();
    // An index outside the list is ignored, since at() requires a valid one.
    if (index < 0 || index >= allowedTimes.size())
        return;
    attribute->setValue(allowedTimes.at(index));
    // Comes after the write, so that a rebuilt page reads the new value.
    rebuildAfterWrite();
}

void IntegrationListMenu::showDetailMenu()
{
    TRACE_FUNCTION();
    // The title is set even when there is no detail area to fill.
    setTitle();
    if (!detailContent)
        return;
    clearDetailPane(detailContent);
    const bool integrations = containsIntegration();
    const bool slidingWindows = containsSlidingWindow();
    // The page's detail subtitle names the first group shown. Only when both kinds are present
    // does the second group need a Subtitle of its own between the buttons; with windows alone
    // their name is already at the top.
    if (screen && (integrations || slidingWindows))
        screen->setDetailSubtitle(integrations ? integrationSubtitle() : slidingWindowSubtitle());
    if (integrations)
        showButtons(true);
    if (integrations && slidingWindows)
        new Subtitle(detailContent, slidingWindowSubtitle());
    if (slidingWindows)
        showButtons(false);
    finishDetailPane(detailContent);
}

bool IntegrationListMenu::containsIntegration() const
{
    for (MomentaryIntegrationTime time : allowedTimes) {
        if (!isSlidingWindow(time))
            return true;
    }
    return false;
}

bool IntegrationListMenu::containsSlidingWindow() const
{
    for (MomentaryIntegrationTime time : allowedTimes) {
        if (isSlidingWindow(time))
            return true;
    }
    return false;
}

// The buttons of one kind keep their place in the allowed values as their index.
void IntegrationListMenu::showButtons(bool integrations)
{
    QList<int> items;
    for (int i = 0; i < allowedTimes.size(); ++i) {
        // The comparison is true when the kind matches the argument. With an integration, a window
        // and another integration allowed, true collects the indices 0 and 2, and false collects
        // 1. The original indices are kept, so a button still selects the right entry of
        // allowedTimes.
        if (isSlidingWindow(allowedTimes.at(i)) != integrations)
            items.append(i);
    }
    addChoiceGrid(items);
}
