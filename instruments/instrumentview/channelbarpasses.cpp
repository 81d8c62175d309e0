/*
 * Forwards paint passes to a list of strips in list order; the pointers are not tested, so the
 * list must hold no null strip.
 */
#include "instrumentview/channelbarpasses.h"

#include "instrumentview/channelbarview.h"
#include "instrumentview/scaleview.h"

void paintStrips(const std::vector<ChannelBarView*>& strips, ChannelBarPass pass)
{
    for (ChannelBarView* strip : strips)
        (strip->*pass)();
}

void paintStripsAndScale(const std::vector<ChannelBarView*>& strips, ScaleView* scale)
{
    for (ChannelBarView* strip : strips) {
        strip->paintUpdate();
        strip->paintDynamic();
    }
    if (scale)
        scale->paintUpdate();
}
