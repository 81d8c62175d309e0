/*
 * Supplies the shared checkbox pane with the bars of a BarConfig. Each query fetches the bars
 * afresh through getBars, and a missing setting or configuration simply gives an empty list, hence
 * no focus, no cells and no all-active state. isBarAvailable filters what is labelled, counted as
 * active and given a checkbox. The two handlers read the new state from the checkbox, write it to
 * the bars and then have the page rebuilt.
 */
#include "activefieldmenu.h"

#include "application/debug.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"

#include <QCoreApplication>

ActiveFieldMenu::ActiveFieldMenu(Widget* parent, const QString& title, DataAttribute<BarConfig>* barConfigAttribute,
                                 BarConfig* availableConfig, MenuScreen* screen, bool compact)
    : ActiveFieldEditor(parent, title, screen, compact)
    , barConfigAttribute(barConfigAttribute)
    , availableConfig(availableConfig)
{
    TRACE_FUNCTION();
}

ActiveFieldMenu::~ActiveFieldMenu() = default;

BarConfig* ActiveFieldMenu::getBarConfig() const
{
    TRACE_FUNCTION();
    return barConfigAttribute ? barConfigAttribute->getValue() : nullptr;
}

QList<BarAttribute*> ActiveFieldMenu::getBars() const
{
    TRACE_FUNCTION();
    BarConfig* config = getBarConfig();
    if (!config)
        return QList<BarAttribute*>();
    QList<BarAttribute*> bars;
    for (BarAttribute* bar : config->getBarAttributes())
        bars.append(bar);
    return bars;
}

Attribute* ActiveFieldMenu::getFocusAttribute()
{
    TRACE_FUNCTION();
    const QList<BarAttribute*> bars = getBars();
    return bars.isEmpty() ? nullptr : bars.first()->getBargraphEnabledAttribute();
}

bool ActiveFieldMenu::isBarAvailable(int bar)
{
    TRACE_FUNCTION();
    if (!availableConfig)
        return true;
    const auto offered = availableConfig->getBarAttributes();
    // With two bars in availableConfig, bar 2 is out of range and not offered; bars 0 and 1 are
    // offered if their own bargraph is enabled there.
    return bar >= 0 && bar < int(offered.size()) && offered.at(bar)->isBargraphEnabled();
}

bool ActiveFieldMenu::isAllActive()
{
    TRACE_FUNCTION();
    const QList<BarAttribute*> bars = getBars();
    // Stays false when no bar is offered, so an empty selection does not count as all active. Bars
    // on, off, on give true if the middle one is not offered.
    bool anyOffered = false;
    for (int i = 0; i < bars.size(); ++i) {
        if (!isBarAvailable(i))
            continue;
        if (!bars.at(i)->isBargraphEnabled())
            return false;
        anyOffered = true;
    }
    return anyOffered;
}

void ActiveFieldMenu::updateButtonText()
{
    TRACE_FUNCTION();
    QStringList labels;
    const QList<BarAttribute*> bars = getBars();
    for (int i = 0; i < bars.size(); ++i) {
        // A bar that is on but not offered is left out of the text. getBarConfig is not null here,
        // since a null one gives no bars to loop over.
        if (bars.at(i)->isBargraphEnabled() && isBarAvailable(i))
            labels.append(getBarConfig()->getChannelLabel(i));
    }
    showRowText(labels, QCoreApplication::translate("ActiveFieldMenu", "all"),
                QCoreApplication::translate("ActiveFieldMenu", "none"));
}

int ActiveFieldMenu::getEntryCount()
{
    TRACE_FUNCTION();
    return int(getBars().size());
}

int ActiveFieldMenu::getCellCount()
{
    TRACE_FUNCTION();
    // Integer division rounds up: five bars give 8 / 4 * 4 = 8 cells, the last three of them gaps.
    return (getEntryCount() + 3) / 4 * 4;
}

void ActiveFieldMenu::addCell(Widget* row, int cell)
{
    TRACE_FUNCTION();
    const QList<BarAttribute*> bars = getBars();
    // The size test comes first and covers the padding cells, which have no bar behind them. Their
    // slots do not exist in entryButtons, which is sized by the number of bars.
    if (cell >= bars.size() || !isBarAvailable(cell)) {
        addGap(row);
        return;
    }
    entryButtons[size_t(cell)] =
        makeCheckbox(addIntButton(row, getBarConfig()->getChannelLabel(cell), &ActiveFieldMenu::onActiveChannel, cell),
                     bars.at(cell)->isBargraphEnabled());
}

void ActiveFieldMenu::onActiveAll()
{
    TRACE_FUNCTION();
    if (!allButton)
        return;
    const bool on = allButton->isSelected();
    for (BarAttribute* bar : getBars())
        bar->setBargraphEnabled(on);
    rebuildPage(false);
}

void ActiveFieldMenu::onActiveChannel(int bar)
{
    TRACE_FUNCTION();
    const QList<BarAttribute*> bars = getBars();
    // The null test also turns away bars that are not offered, and the size test covers a call
    // before process has sized the vector.
    if (bar < 0 || bar >= bars.size() || size_t(bar) >= entryButtons.size() || !entryButtons[size_t(bar)])
        return;
    bars.at(bar)->setBargraphEnabled(entryButtons[size_t(bar)]->isSelected());
    rebuildPage(true);
}
