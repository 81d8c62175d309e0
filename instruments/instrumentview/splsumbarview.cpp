/*
 * Shows one output value of an SPL sum as a bar: the getters hand the stored bar index to the
 * instrument, and init leaves the whole set-up to initStandardScaleBar, passing it the
 * instrument's group, configuration and orientation.
 */
#include "instrumentview/splsumbarview.h"

#include "application/debug.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/loudnesssumbarview.h"

SplSumBarView::SplSumBarView(int x, int y, int width, int height, int operationStart, int overStart, int barIndex,
                             SplSumInstrument* instrument)
    : BarView(x, y, width, height, operationStart, overStart, barIndex)
    , barIndex(barIndex)
    , instrument(instrument)
{
    setSingleColor(true);
}

SplSumBarView::~SplSumBarView() = default;

void SplSumBarView::init()
{
    TRACE_FUNCTION();
    initStandardScaleBar(this, instrument->getAudioGroup(), instrument->getBarConfig(), barIndex,
                         instrument->getBarOrientation());
}

int SplSumBarView::getDspData()
{
    return instrument->getDspData(barIndex);
}

int SplSumBarView::getDspDataNum()
{
    return instrument->getDspDataNum(barIndex);
}
