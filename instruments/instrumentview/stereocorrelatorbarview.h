#pragma once

#include "view/widget.h"

#include <QRect>
#include <QSize>

#include <memory>

class MulticorrelatorInstrument;
class ScaleView;
class VramSprite;

// The correlator of a stereo group as one horizontal or vertical bar: a framed track,
// the scale beside it, the channel labels and a marker growing from the middle toward
// +1 (green) or -1 (red). Its size class, frame sprite and scale are fixed when it is
// built. Owned by the multicorrelator view, which forwards paintUpdate, paintDynamic
// and isTooSmall; not a child in the widget tree. GUI thread only.
class StereoCorrelatorBarView : public Widget
{
public:
    // Bounds are screen coordinates; the instrument is not owned.
    StereoCorrelatorBarView(int x, int y, int width, int height, MulticorrelatorInstrument* instrument);
    ~StereoCorrelatorBarView() override;

    void paintUpdate() override;
    // Track, label and marker; only while not too small.
    void paintDynamic() override;
    virtual bool isTooSmall() { return tooSmall; }
    // The least size a bar of the orientation draws at; a smaller one is too small.
    static QSize leastSize(bool horizontal);

    // The signed marker length in pixels of a 24-bit correlation word on a track of
    // half-length half.
    static int calculateBarPosition(int value, int half);

    bool isSmall() const { return small; }
    bool isVerySmall() const { return verySmall; }
    bool isShort() const { return shortTrack; }
    // Relative to the view's top-left corner.
    QRect getSpriteRect() const;
    QRect getBarRect() const;
    ScaleView* getScaleView() const { return scaleView.get(); }

private:
    bool isHorizontal() const;
    void classifySize();
    void createSprite();
    void createScaleView();
    void drawLabel();
    void drawMarker();

    // Owned; null when too small.
    VramSprite* sprite = nullptr;
    std::shared_ptr<ScaleView> scaleView;
    MulticorrelatorInstrument* instrument;
    int spriteX = 0;
    int spriteY = 0;
    int spriteWidth = 0;
    int spriteHeight = 0;
    int barX = 0;
    int barY = 0;
    int barWidth = 0;
    int barHeight = 0;
    bool small = false;
    bool verySmall = false;
    bool shortTrack = false;
    bool tooSmall = false;
};
