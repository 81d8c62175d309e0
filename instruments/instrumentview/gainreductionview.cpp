/*
 * Builds the strips, their bars and the scale once, in the constructor, from the placement the
 * model's layout hands out. Afterwards the view forwards the paint passes to the strips, and to
 * the base where that has a part in them. Whether anything is built depends on the layout being
 * possible, and the static, dynamic and fast passes ask that again through isDrawn().
 */
#include "instrumentview/gainreductionview.h"

#include "application/debug.h"
#include "instrument/gainreductioninstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/channelbarpasses.h"
#include "instrumentview/gainreductionbarview.h"
#include "instrumentview/gainreductionchannelbarview.h"
#include "instrumentview/scaleview.h"

GainReductionView::GainReductionView(int x, int y, int width, int height, GainReductionInstrument* model)
    : InstrumentView(x, y, width, height, model)
    , model(model)
{
    TRACE_FUNCTION();
    // The model has to compute the layout for this rectangle before it is fetched below; the view
    // then shares ownership of it.
    model->initBarInstrumentDimension(x, y, width, height);
    const int barCount = model->getBarCount();
    layout = model->getBarInstrumentDimension();
    if (isDrawn())
        createStrips(barCount);
}

GainReductionView::~GainReductionView()
{
    TRACE_FUNCTION();
    // The vector holds plain pointers, so the strips must be deleted by hand.
    for (ChannelBarView* strip : channelBarViews)
        delete strip;
}

void GainReductionView::createStrips(int barCount)
{
    // The layout works as a cursor: startPlacement() resets it, and the placement getters describe
    // the current bar until nextBarPlacement() moves on.
    layout->startPlacement();
    for (int bar = 0; bar < barCount; ++bar) {
        auto* strip = new GainReductionChannelBarView(
            layout->getPlacementChannelBarX0(), layout->getPlacementChannelBarY0(), layout->getPlacementChannelBarW(),
            layout->getPlacementChannelBarH(), bar, layout, model);
        strip->init(0, 0);
        channelBarViews.push_back(strip);
        auto* barView = new GainReductionBarView(layout->getPlacementBarX0(), layout->getPlacementBarY0(),
                                                 layout->getPlacementBarW(), layout->getPlacementBarH(), 0, 0, bar,
                                                 model);
        barView->init();
        strip->addBar(barView);
        // Advance only after both the strip and its bar have read their rectangles, or the bar
        // would land in the neighbouring strip.
        layout->nextBarPlacement();
    }
    scaleView = std::make_shared<ScaleView>(
        layout->getPlacementFirstScaleX0(), layout->getPlacementFirstScaleY0(), layout->getPlacementFirstScaleW(),
        layout->getPlacementFirstScaleH(), layout->getWidth(), layout->getHeight(), layout->getLabelFont(),
        model->getScale(), model->getDrawnOrientation(), BarDesignSolid, 0, ScalePositionLeft, 0, true, true, false);
}

// Guards against a missing layout as well as one in which the bars do not fit.
bool GainReductionView::isDrawn() const
{
    return layout && layout->isPossible();
}

void GainReductionView::paintStaticBackground()
{
    if (!isDrawn())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintStaticBackground);
    InstrumentView::paintStaticBackground();
}

void GainReductionView::paintStaticForeground()
{
    if (!isDrawn())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintStaticForeground);
    InstrumentView::paintStaticForeground();
}

void GainReductionView::paintDynamic()
{
    if (isDrawn())
        paintStrips(channelBarViews, &ChannelBarView::paintDynamic);
}

void GainReductionView::paintFast()
{
    if (isDrawn())
        paintStrips(channelBarViews, &ChannelBarView::paintFast);
}

void GainReductionView::paintUpdate()
{
    InstrumentView::paintUpdate();
    // Needs no isDrawn() check: without a possible layout at construction the vector is empty and
    // the scale null.
    paintStrips(channelBarViews, &ChannelBarView::paintUpdate);
    if (scaleView)
        scaleView->paintUpdate();
}
