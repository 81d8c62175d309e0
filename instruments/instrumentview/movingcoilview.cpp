#include "instrumentview/movingcoilview.h"

#include "application/debug.h"
#include "instrument/movingcoilinstrument.h"

MovingCoilView::MovingCoilView(int x, int y, int width, int height, MovingCoilInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , movingCoil(instrument)
{
    TRACE_FUNCTION();
}

MovingCoilView::~MovingCoilView()
{
    TRACE_FUNCTION();
    if (movingCoil)
        movingCoil->forgetMovingCoilView(this);
}
