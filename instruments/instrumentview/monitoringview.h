#pragma once

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <memory>
#include <vector>

class ChannelBarView;
class MonitoringInstrument;
class ScaleView;

// The monitoring level on the screen: one strip whose bar is a knob on the monitoring
// scale that the operator slides, labelled "Mute" or "Dim" while one is active, and the
// instrument's Mute and Dim actions bound to handlers that act momentarily or as
// toggles by the global monitoring settings. GUI thread only.
class MonitoringView : public InstrumentView
{
    QUILLON_COMMAND_EVENTS(MonitoringView)

public:
    // The instrument is not owned and must outlive the view.
    MonitoringView(int x, int y, int width, int height, MonitoringInstrument* instrument);
    ~MonitoringView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintUpdate() override;
    // Passed to the strip; false without one.
    bool mouseReleased(int x, int y) override;
    bool mouseSlide(int x, int y) override;

    // Draws the strip's label anew.
    void updateBar();
    void onMute();
    void onMutePressed();
    void onMuteReleased();
    void onDim();
    void onDimPressed();
    void onDimReleased();

    const std::vector<ChannelBarView*>& getChannelBarViews() const { return channelBarViews; }
    ScaleView* getScaleView() const { return scaleView.get(); }

private:
    bool isDrawn() const;
    void bindActions();
    // Sends the new state to the downmix and shows it.
    void apply(bool mute, bool dim);

    MonitoringInstrument* instrument;
    // Owned; exactly one strip once built.
    std::vector<ChannelBarView*> channelBarViews;
    std::shared_ptr<ScaleView> scaleView;
};
