/*
 * Supplies a loudness sum strip with its texts and lamp state, which the ChannelBarView base asks
 * for through overridden methods. The label is looked up once at construction, while the numeric
 * text and the lamp state are read from the instrument at each call.
 */
#include "instrumentview/loudnesssumchannelbarview.h"

#include "application/debug.h"
#include "instrument/barconfig.h"
#include "instrument/loudnesssuminstrument.h"

#include <QStringList>

LoudnessSumChannelBarView::LoudnessSumChannelBarView(int x, int y, int width, int height, int barIndex,
                                                     std::shared_ptr<BarInstrumentDimension> layout,
                                                     LoudnessSumInstrument* instrument)
    : ChannelBarView(x, y, width, height, barIndex, std::move(layout), barIndex == IntegratedLoudnessChannel)
    , instrument(instrument)
    , label(channelLabelAt(instrument->getBarConfig(), barIndex))
{
}

LoudnessSumChannelBarView::~LoudnessSumChannelBarView() = default;

void LoudnessSumChannelBarView::init(int headroom)
{
    TRACE_FUNCTION();
    ChannelBarView::init(instrument->getBarOrientation(), headroom, headroom, 0);
}

const char* LoudnessSumChannelBarView::getSecondNumLabel()
{
    return instrument->isNumericOn() ? instrument->getNumDisplayValue(getChannel()) : "";
}

// Reports the measuring state, not a level. Every strip answers alike; the flag given to the base
// at construction singles out the integrated one.
bool LoudnessSumChannelBarView::isOver()
{
    return instrument->isRunning();
}

QString channelLabelAt(BarConfig* config, int index)
{
    if (!config)
        return QString();
    const QStringList labels = config->getChannelLabels();
    // With three labels, index 3 or -1 gives an empty string.
    return index >= 0 && index < labels.size() ? labels.at(index) : QString();
}
