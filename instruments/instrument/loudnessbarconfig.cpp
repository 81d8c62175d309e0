/*
 * Lays one normal colour over the bars that BarConfig loads or builds, and switches off the bars
 * built for a group.
 */
#include "instrument/loudnessbarconfig.h"

#include "application/debug.h"

LoudnessBarConfig::LoudnessBarConfig(AudioGroup* group)
    : BarConfig(group)
{
    TRACE_FUNCTION();
}

LoudnessBarConfig::~LoudnessBarConfig()
{
    TRACE_FUNCTION();
}

void LoudnessBarConfig::load(const XmlNode* node)
{
    TRACE_FUNCTION();
    BarConfig::load(node);
    setNormalColorIndexOfBars(LoudnessNormalColorIndex, false, true);
}

void LoudnessBarConfig::configByGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    BarConfig::configByGroup(group);
    setNormalColorIndexOfBars(LoudnessNormalColorIndex, true, true);
    // Comes after the base call, as it reaches only bars that already exist.
    for (BarAttribute* bar : getBarAttributes())
        bar->setBargraphEnabled(false);
}
