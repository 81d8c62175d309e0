/*
 * Builds one settings row directly on attributes taken from the meter, which is why the page has
 * no copying or saving step of its own. The routing button leads to a second page that works on
 * the same meter and is placed in the menu history.
 */
#include "gainreductionmenu.h"

#include "application/debug.h"
#include "instrument/gainreductioninstrument.h"
#include "menu/gainreductionroutingmenu.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>

namespace {

constexpr float MarkerStepDb = 0.5f;

} // namespace

GainReductionMenu::GainReductionMenu(GainReductionInstrument* instrument)
    : InstrumentMenu(instrument)
    , meter(instrument)
{
    TRACE_FUNCTION();
}

GainReductionMenu::~GainReductionMenu()
{
    TRACE_FUNCTION();
}

void GainReductionMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    addCompactFieldRow(meter->getMarkerAttribute(), MarkerStepDb, true);
    if (currentRow)
        addButton(currentRow, QCoreApplication::translate("GainReductionMenu", "Routing"),
                  &GainReductionMenu::onRouting);
    addColorsButtonRow({meter->getBelowMarkerColorIndexAttribute(), meter->getOverMarkerColorIndexAttribute()},
                       QCoreApplication::translate("GainReductionMenu", "Colors"), QString());
    finishContent();
}

QString GainReductionMenu::getTitle()
{
    return meter->getLabel();
}

QString GainReductionMenu::getHelpName()
{
    return QStringLiteral("GainReductionMenu");
}

void GainReductionMenu::onRouting()
{
    TRACE_FUNCTION();
    // Must come before the new page is shown, while this page is still the current one.
    setFocus(nullptr);
    // The routing page is created only when there is a frame to hand it to.
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new GainReductionRoutingMenu(meter));
}
