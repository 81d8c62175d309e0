#pragma once

#include "instrumentview/instrumentview.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class AntialiasedFontCache;
class ChannelBarView;
class LraInstrument;
class Scale;
class ScaleView;
class VramSprite;

// The loudness range on the screen: the range's strip with its bar against the
// instrument's scale and, in the modes relative to the integrated loudness, the
// integrated loudness's field over the scale with a strip and a dot marking it, and in
// the numeric mode the range as numerals on the bar. The structure is fixed at
// construction; the readings are fetched every dynamic pass. GUI thread only.
class LraView : public InstrumentView
{
public:
    // The instrument is not owned and must outlive the view.
    LraView(int x, int y, int width, int height, LraInstrument* instrument);
    ~LraView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;

    // [0] the range's strip, [1] the integrated loudness's field in the relative modes.
    const std::vector<ChannelBarView*>& getChannelBarViews() const { return channelBarViews; }
    ScaleView* getScaleView() const { return scaleView.get(); }
    AntialiasedFontCache* getNumeralFont() const { return numeralFont; }

private:
    // A bar dimension that exists and is possible.
    bool isDrawn() const;
    // Both answer where the dot and the numerals were drawn.
    QRect paintIntegratedVertical(const Scale& scale, float integrated);
    QRect paintIntegratedHorizontal(const Scale& scale, float integrated);
    // The range as numerals at (x, y) on the range's strip, when they fit on the bar.
    QRect paintNumerals(int markX, int markY);

    LraInstrument* instrument;
    // Owned.
    std::vector<ChannelBarView*> channelBarViews;
    std::shared_ptr<ScaleView> scaleView;
    // Owned.
    VramSprite* integratedIndicator = nullptr;
    // Owned; only in the numeric mode.
    AntialiasedFontCache* numeralFont = nullptr;
};

// A filled disc of 13 pixels in the colour on the transparent key; owned by the caller.
VramSprite* createIntegratedIndicator(uint32_t colour);
