#pragma once

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <memory>
#include <vector>

class ChannelBarView;
class LoudnessSumInstrument;
class Scale;
class ScaleView;

// The loudness sum on the screen: a strip for each enabled bar of momentary,
// short-term and integrated loudness, its tolerance window drawn as the bar's operation
// zone, one scale of the group's standard, and the instrument's Reset Peakhold bound to
// the view. Built once by the constructor. GUI thread only.
class LoudnessSumView : public InstrumentView
{
    QUILLON_COMMAND_EVENTS(LoudnessSumView)

public:
    // The instrument is not owned and must outlive the view.
    LoudnessSumView(int x, int y, int width, int height, LoudnessSumInstrument* instrument);
    ~LoudnessSumView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    // The scale of the group's standard; the scale manager's fallback without one.
    Scale* getScale() const;
    // Drops every bar's held peak and the group's numeric peak holds.
    void onResetPeakhold();

    const std::vector<ChannelBarView*>& getChannelBarViews() const { return channelBarViews; }
    ScaleView* getScaleView() const { return scaleView.get(); }

private:
    void createBars();
    // Enabled bars and a possible layout.
    bool isDrawn() const;

    LoudnessSumInstrument* instrument;
    // Owned, in the order of creation.
    std::vector<ChannelBarView*> channelBarViews;
    std::shared_ptr<ScaleView> scaleView;
};
