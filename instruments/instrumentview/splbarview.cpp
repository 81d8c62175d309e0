/*
 * Feeds a bar with one channel's loudness values from the programme meter. The getters pass
 * straight through to the model, while init, separate from the constructor, chooses scale,
 * attributes and peak hold from the loudness configuration.
 */
#include "instrumentview/splbarview.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/barconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/ppmbarview.h"
#include "utility/scalemanager.h"

SplBarView::SplBarView(int x, int y, int width, int height, int operationStart, int overStart, int channel,
                       ProgramMeterInstrument* model)
    : BarView(x, y, width, height, operationStart, overStart, channel)
    , channel(channel)
    , model(model)
{
    // The group can be null; the bar then keeps the colour setting of BarView.
    AudioGroup* group = model->getAudioGroup();
    if (group && group->isSplLoudnessType())
        setSingleColor(true);
}

SplBarView::~SplBarView() = default;

int SplBarView::getDspData()
{
    return model->getSpl(channel);
}

int SplBarView::getDspDataNum()
{
    return model->getSplNum(channel);
}

// Takes no channel: the meter has one number for all its channels, and getDspIndex tells them
// apart.
int SplBarView::getDspNumber()
{
    return model->getSplDspNumber();
}

int SplBarView::getDspIndex()
{
    return model->getSplDspIndex(channel);
}

void SplBarView::init()
{
    TRACE_FUNCTION();
    const BarConfig* config = model->getLoudnessBarConfig();
    AudioGroup* group = model->getAudioGroup();
    // Both are needed: the configuration supplies the bar's attributes and the fallback time, the
    // standard names the scale.
    LoudnessType* standard = group ? group->getLoudnessType() : nullptr;
    if (!config || !standard)
        return;
    Scale* scale = g_scaleManager.getScale(standard->getScaleName());
    initBars(model->getBarOrientation(), model->getBarDesign(), barAttributeOf(config, channel), scale,
             model->getBarStyle() == BarStylePpmBar);
    initPeakhold(config->getPeakholdFallbackTime(), usesDspPeak(config, scale));
}
