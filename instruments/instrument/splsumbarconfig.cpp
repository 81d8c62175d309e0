/*
 * Sets up a bar configuration that holds one bar and takes its labels from the loudness standard.
 */
#include "instrument/splsumbarconfig.h"

#include "application/debug.h"

SplSumBarConfig::SplSumBarConfig(AudioGroup* group)
    : BarConfig(group)
{
    TRACE_FUNCTION();
}

SplSumBarConfig::~SplSumBarConfig()
{
    TRACE_FUNCTION();
}

void SplSumBarConfig::configByGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // Existing bars go first, so that repeated calls still leave exactly one.
    deleteBarAttributes();
    addBarAttribute(new BarAttribute);
    setNormalColorIndexOfBars(LoudnessNormalColorIndex, true, false);
}

QStringList SplSumBarConfig::getChannelLabels()
{
    TRACE_FUNCTION();
    return getLoudnessTypeChannelLabels("SplSumBarConfig");
}
