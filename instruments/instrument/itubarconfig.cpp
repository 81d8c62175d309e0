/*
 * Builds the bar list of a loudness instrument from three constructor flags instead of the group's
 * channels, and sets the bars' normal colour.
 */
#include "instrument/itubarconfig.h"

#include "application/debug.h"

ItuBarConfig::ItuBarConfig(AudioGroup* group, bool oneExtraBar, bool threeExtraBars, bool lastBar)
    : BarConfig(group)
    , oneExtraBar(oneExtraBar)
    , threeExtraBars(threeExtraBars)
    , lastBar(lastBar)
{
    TRACE_FUNCTION();
}

ItuBarConfig::~ItuBarConfig()
{
    TRACE_FUNCTION();
}

void ItuBarConfig::load(const XmlNode* node)
{
    TRACE_FUNCTION();
    BarConfig::load(node);
    // Follows the base load so that saved colour values stay and only the default changes.
    setNormalColorIndexOfBars(LoudnessNormalColorIndex, false, true);
}

void ItuBarConfig::configByGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // Without this, a second call would add its bars to the old ones.
    deleteBarAttributes();
    appendBars(3, true);
    if (oneExtraBar)
        appendBars(1, false);
    if (threeExtraBars)
        appendBars(3, false);
    // Comes last: with all flags set, bars 0 to 2 are on, 3 to 6 off and 7 on.
    if (lastBar)
        appendBars(1, true);
    setNormalColorIndexOfBars(LoudnessNormalColorIndex, true, false);
}

QStringList ItuBarConfig::getChannelLabels()
{
    TRACE_FUNCTION();
    return getLoudnessTypeChannelLabels("ItuBarConfig");
}

void ItuBarConfig::appendBars(int count, bool enabled)
{
    TRACE_FUNCTION();
    for (int i = 0; i < count; ++i) {
        auto* bar = new BarAttribute;
        bar->setBargraphEnabled(enabled);
        addBarAttribute(bar);
    }
}
