/*
 * Shows the group's loudness as bars on one scale, with an optional numeric field, alarm settings
 * and peak hold on top of the base's measurement actions. The bar configuration is the shared
 * state: setupDsp takes the peak-hold time for the outputs from it, getAllActions decides by it
 * whether a peak-hold reset is offered, and the layout takes its bar count and labels from it.
 */
#include "instrument/loudnesssuminstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "instrument/barattribute.h"
#include "instrumentview/loudnesssumview.h"
#include "menu/loudnesssummenu.h"
#include "menubase/action.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

// With all three flags off, the range, maximum and time bars are left out; momentary, short-term
// and integrated remain.
LoudnessSumInstrument::LoudnessSumInstrument(AudioGroup* group)
    : BarInstrument(group)
    , LoudnessInstrument(group, false, false, false)
{
    TRACE_FUNCTION();
    m_alarmThreshold.init(this, QStringLiteral("AlarmThreshold"), QT_TRANSLATE_NOOP("Settings", "Alarm Threshold"), 0,
                          0, 9, 0, QStringLiteral("dB"));
    m_alarmHold.init(this, QStringLiteral("AlarmHold"), QT_TRANSLATE_NOOP("Settings", "Alarm Hold"), g_alarmHolds,
                     AlarmHold5);
    m_numericOn.init(this, QStringLiteral("NumericOn"), QT_TRANSLATE_NOOP("Settings", "Numeric"), true);
    m_resetPeakholdAction =
        std::make_shared<Action>(this, QStringLiteral("ResetPeakhold"),
                                 QT_TRANSLATE_NOOP("Settings", "Reset\nPeakhold"));
}

LoudnessSumInstrument::~LoudnessSumInstrument()
{
    TRACE_FUNCTION();
}

bool LoudnessSumInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    return type && type->isLoudnessSumAllowed();
}

QString LoudnessSumInstrument::className()
{
    return QStringLiteral("LoudnessSumInstrument");
}

QString LoudnessSumInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Loudness Sum");
}

InstrumentView* LoudnessSumInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new LoudnessSumView(x, y, width, height, this);
}

MenuScreen* LoudnessSumInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new LoudnessSumMenu(this);
}

void LoudnessSumInstrument::setupDsp()
{
    TRACE_FUNCTION();
    LoudnessInstrument::setupDsp();
    g_dspController.setupLoudnessSum(this);
    PeakholdFallbackTime time = getBarConfig()->getPeakholdFallbackTime();
    // Off is not handed to the outputs: they get PeakholdFallbackTime1 in its place, while the
    // configuration keeps Off.
    if (time == PeakholdFallbackTimeOff)
        time = PeakholdFallbackTime1;
    // Has to follow both setup calls, since it reaches only the outputs that the group lists by
    // then.
    for (OutputData* output : getOutputDatas())
        output->setPeakHoldTime(time);
}

std::vector<std::shared_ptr<Action>> LoudnessSumInstrument::getAllActions()
{
    TRACE_FUNCTION();
    std::vector<std::shared_ptr<Action>> actions = LoudnessInstrument::getAllActions();
    // Tests the configuration and not the time given to the outputs, which is never Off after
    // setupDsp.
    if (getBarConfig()->getPeakholdFallbackTime() != PeakholdFallbackTimeOff)
        actions.push_back(m_resetPeakholdAction);
    return actions;
}

void LoudnessSumInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    const QStringList labels = getBarConfig()->getChannelLabels();
    const NumericType numericType = isNumericOn() ? NumericTypeSpl : NumericTypeOff;
    // Bar count, labels and numeric field are read at the time of the call, so a later change of
    // these settings needs another call to reach the layout.
    setOneScaleLayout(x, y, width, height, getBarCount(), getStandardScale(), getStandardScaleLabelOffset(), labels,
                      numericType);
}

void LoudnessSumInstrument::load(const XmlNode* node)
{
    TRACE_FUNCTION();
    Instrument::load(node);
    BarConfig* config = getBarConfig();
    // Runs after the saved values are in, so a negative area becomes 0 while 0 and above are kept:
    // -1 turns into 0, 3 stays 3.
    if (config->getOperationIndicatorArea() < 0)
        config->setOperationIndicatorArea(0);
}

int LoudnessSumInstrument::getBarCount() const
{
    // Counts just the bars that are switched on: with two of three on, the layout gets room for 2.
    return getBarConfig()->getEnabledBarAttributesCount();
}
