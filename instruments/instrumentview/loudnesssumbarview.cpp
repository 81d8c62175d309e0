/*
 * Feeds a loudness sum's bar from its instrument: one fixed index selects both the DSP readings
 * and the bar's attributes in the configuration. The constructor creates no images, so init has to
 * follow it; that hands over to the free function at the end, which works on any BarView.
 */
#include "instrumentview/loudnesssumbarview.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/barconfig.h"
#include "instrument/loudnessinstrument.h"
#include "instrumentview/ppmbarview.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

LoudnessSumBarView::LoudnessSumBarView(int x, int y, int width, int height, int operationStart, int overStart,
                                       int barIndex, LoudnessInstrument* instrument)
    : BarView(x, y, width, height, operationStart, overStart, barIndex)
    , barIndex(barIndex)
    , instrument(instrument)
{
}

LoudnessSumBarView::~LoudnessSumBarView() = default;

void LoudnessSumBarView::init()
{
    TRACE_FUNCTION();
    initStandardScaleBar(this, instrument->getAudioGroup(), instrument->getBarConfig(), barIndex,
                         instrument->getBarOrientation());
}

int LoudnessSumBarView::getDspData()
{
    return instrument->getDspData(barIndex);
}

int LoudnessSumBarView::getDspDataNum()
{
    return instrument->getDspDataNum(barIndex);
}

void initStandardScaleBar(BarView* bar, AudioGroup* group, const BarConfig* config, int index,
                          BarOrientation orientation)
{
    LoudnessType* standard = group ? group->getLoudnessType() : nullptr;
    // The group is tested before its standard is read, so a missing group, standard or
    // configuration ends here with the bar untouched.
    if (!standard || !config)
        return;
    Scale* scale = g_scaleManager.getScale(standard->getScaleName());
    bar->initBars(orientation, BarDesignSolid, barAttributeOf(config, index), scale, false);
    // The same scale that placed the bar also decides whether the peak comes from the DSP.
    bar->initPeakhold(config->getPeakholdFallbackTime(), usesDspPeak(config, scale));
}
