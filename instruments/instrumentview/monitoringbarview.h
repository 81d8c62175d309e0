#pragma once

#include "instrumentview/barview.h"

class MonitoringInstrument;

// The level control of the monitoring view: a knob at the current level on the
// monitoring scale that follows a finger sliding along the bar. GUI thread only.
class MonitoringBarView : public BarView
{
public:
    // The instrument is not owned; the two values are the zone starts.
    MonitoringBarView(int x, int y, int width, int height, int operationStart, int overStart,
                      MonitoringInstrument* instrument);
    ~MonitoringBarView() override;

    void init() {}

    void paintStaticBackground() override {}
    void paintStaticForeground() override {}
    // The bar's background and the knob, 10 pixels long around the level.
    void paintDynamic() override;
    // A slide that began inside the bar sets the level, limited to the bar's ends,
    // until the release.
    bool mouseSlide(int x, int y) override;
    bool mouseReleased(int x, int y) override;
    int getDspData() override { return 0; }
    int getDspDataNum() override { return 0; }

    bool isSliding() const { return sliding; }

private:
    bool isHorizontalBar() const;
    // Per mille of the bar's length from its low end under the point.
    int proMillAt(int px, int py) const;

    MonitoringInstrument* instrument;
    bool sliding = false;
};
