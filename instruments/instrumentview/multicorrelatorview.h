#pragma once

#include "instrumentview/ssamcbaseview.h"
#include "instrumentview/stripeinfo.h"

#include <memory>
#include <vector>

class MulticorrelatorInstrument;
class StereoCorrelatorBarView;

// The correlator instrument's view, its layout chosen in every pass: LFE stripes when
// the mode is LFE and the channel mode has an LFE channel, the stereo bar on a stereo
// group, else the loudspeaker circle with correlation scales between neighbouring
// loudspeakers and leader lines. GUI thread only.
class MulticorrelatorView : public SsaMcBaseView
{
public:
    // The instrument is not owned.
    MulticorrelatorView(int x, int y, int width, int height, MulticorrelatorInstrument* instrument);
    ~MulticorrelatorView() override;

    // The scales and the frame use a circle 15 % larger than the one placing the symbols.
    void repaint() override;
    void paintUpdate() override;
    void paintStaticBackground() override;
    void paintDynamic() override;
    void paintStaticForeground() override;
    // The stereo bar's limits on a stereo group.
    bool isTooSmall() override;

    void drawAllStereoCorrelators();
    void drawAllMultiCorrelators();
    void paintStaticBackgroundFrame();
    void drawLfe();

    StereoCorrelatorBarView* getStereoBar() const { return stereoBar.get(); }
    const std::vector<std::unique_ptr<StripeInfo>>& getStripes() const { return stripes; }

private:
    bool isLfeLayout();
    bool isStereoGroup();
    void paintLfeLabels();
    void drawLeaderLines();
    void drawSurroundPlusLeaderLines();

    MulticorrelatorInstrument* mcInstrument;
    // Only on a stereo group.
    std::unique_ptr<StereoCorrelatorBarView> stereoBar;
    // Rebuilt by every static background pass of the LFE layout.
    std::vector<std::unique_ptr<StripeInfo>> stripes;
};
