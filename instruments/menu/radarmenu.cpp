/*
 * Lays out the radar's settings in one fixed order, with no cell depending on the radar's state.
 * show() creates the content first, and each step after it appends to the page, so the order of
 * the calls is the order on the screen. The radar pointer is used without a test and must stay
 * valid while the page exists.
 */
#include "radarmenu.h"

#include "application/debug.h"
#include "instrument/radarinstrument.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

RadarMenu::RadarMenu(RadarInstrument* instrument)
    : InstrumentMenu(instrument)
    , radar(instrument)
{
    TRACE_FUNCTION();
}

RadarMenu::~RadarMenu()
{
    TRACE_FUNCTION();
}

void RadarMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The subtitles below are created in mainContent, so without it no row is built.
    if (!mainContent)
        return;
    addField(radar->getInstrumentModeAttribute(), false);
    addDescriptorRows();
    addRadarRows();
    addButtonsPanel(false);
    finishContent();
}

QString RadarMenu::getTitle()
{
    return radar->getLabel();
}

QString RadarMenu::getHelpName()
{
    return QStringLiteral("RadarMenu");
}

// The two windows of the descriptor engine and a blank cell.
void RadarMenu::addDescriptorRows()
{
    new Subtitle(mainContent, QCoreApplication::translate("RadarMenu", "Descriptor Settings"));
    newRow();
    addCompactFieldRow(radar->getKxSlidingLoudnessAttribute());
    addCompactFieldRow(radar->getKxLoudnessMaxAttribute());
    addEmptyCompactFieldRow();
}

void RadarMenu::addRadarRows()
{
    new Subtitle(mainContent, QCoreApplication::translate("RadarMenu", "Radar Settings"));
    newRow();
    addCompactFieldRow(radar->getDescriptor1Attribute());
    addCompactFieldRow(radar->getDescriptor2Attribute());
    addCompactFieldRow(radar->getSpeedAttribute());
    // Five settings at three to a row leave two for this one, and a blank fills the last place.
    newRow();
    addCompactFieldRow(radar->getResolutionAttribute());
    addCompactFieldRow(radar->getLowLevelBelowAttribute(), false);
    addEmptyCompactFieldRow();
}
