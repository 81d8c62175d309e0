/*
 * Lays out one row of three compact cells from the meter's current state. show() decides setting
 * by setting what applies, counts the cells it adds and pads the rest with blanks, so the row
 * keeps its shape whatever the meter offers. The PPM configuration may be null; the cells that
 * need it are then left out.
 */
#include "programmeteradvancedmenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/barconfig.h"
#include "instrument/programmeterinstrument.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

ProgramMeterAdvancedMenu::ProgramMeterAdvancedMenu(ProgramMeterInstrument* instrument)
    : InstrumentMenu(instrument)
    , meter(instrument)
{
    TRACE_FUNCTION();
}

ProgramMeterAdvancedMenu::~ProgramMeterAdvancedMenu()
{
    TRACE_FUNCTION();
}

void ProgramMeterAdvancedMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    BarConfig* ppmConfig = meter->getPpmBarConfig();
    const AudioGroup* group = meter->getAudioGroup();
    int cells = 0;
    // A true-peak meter has no DC filter cell and an analog group of the SPL loudness type no lamp
    // cell; the marker then takes the first place.
    if (meter->isDigital()) {
        if (ppmConfig && !meter->isTruepeak()) {
            addCompactFieldRow(ppmConfig->getDcFilterAttribute(), false);
            ++cells;
        }
    } else if (!(group && group->isSplLoudnessType())) {
        addCompactFieldRow(meter->getAnalogTruepeakOverEnabledAttribute(), QCoreApplication::translate("Menu", "on"),
                           QCoreApplication::translate("Menu", "off"));
        ++cells;
    }
    if (ppmConfig) {
        // Without a scale the marker has no unit.
        const Scale* scale = g_scaleManager.getScale(ppmConfig->getScaleName());
        NumericAttribute<float>* marker = ppmConfig->getScalemarkerAttribute();
        // Set on every show, since the scale can be changed on the programme meter's page between
        // two visits.
        marker->setUnit(scale ? scale->getUnit() : QString());
        addCompactFieldRow(marker, ScalemarkerStep, true);
        ++cells;
    }
    // With the marker alone, cells is 1 and two blanks follow.
    for (; cells < CellsPerRow; ++cells)
        addEmptyCompactFieldRow();
    finishContent();
}

QString ProgramMeterAdvancedMenu::getTitle()
{
    return meter->getLabel();
}

QString ProgramMeterAdvancedMenu::getHelpName()
{
    return QStringLiteral("ProgramMeterAdvancedMenu");
}
