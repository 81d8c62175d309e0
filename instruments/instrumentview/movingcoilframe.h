#pragma once

#include "instrumentview/intrect.h"
#include "view/widget.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class MovingCoilInstrument;
class QPainter;
class VramSprite;

// One dial's cell: the meter face fitted and centred in it, the static layer (face,
// scale, readout backgrounds) rendered into one video-memory sprite that every later
// render reuses, and per frame buffer the rectangles the needles drew into that buffer,
// copied back from the sprite when the same buffer comes round again. A missing
// picture leaves a 0 x 0 face without static layer: the cell shows the view's cleared
// background. GUI thread only.
class MovingCoilFrame : public Widget
{
public:
    // The picture of the instrument's face is loaded and fitted into the cell.
    MovingCoilFrame(MovingCoilInstrument* instrument, int x, int y, int width, int height, Widget* parent);
    ~MovingCoilFrame() override;

    // The face's file, relative to the application's folder.
    static QString pictureFile(bool vu);

    // Opens a render of the static layer with the face already painted; the frame owns
    // the painter. Null without a face, or when the sprite cannot be painted.
    QPainter* startBackgroundImage();
    // Ends the render and keeps its video memory for the next one.
    void finishBackgroundImage();
    // A needle's box, restored into the buffer being drawn when that buffer comes round.
    void addRestoreBackgroundRect(int x1, int y1, int x2, int y2);

    // Full repaint: the whole static layer.
    void paintUpdate() override;
    // Every frame: the boxes recorded for the buffer being drawn.
    void paintDynamic() override;

    int getDisplayX0() const { return displayX0; }
    int getDisplayY0() const { return displayY0; }
    int getDisplayWidth() const { return displayWidth; }
    int getDisplayHeight() const { return displayHeight; }
    int getDisplayX0Absolut() const { return x + imageOffsetX + displayX0; }
    int getDisplayY0Absolut() const { return y + imageOffsetY + displayY0; }
    int getImageWidth() const { return imageWidth; }
    int getImageHeight() const { return imageHeight; }
    int getImageOffsetX() const { return imageOffsetX; }
    int getImageOffsetY() const { return imageOffsetY; }
    const VramSprite* getBackgroundSprite() const { return backgroundSprite; }
    const std::vector<IntRect>& getRestoreRects(int buffer) const { return restoreRects[buffer]; }

private:
    void restore(IntRect rect);

    MovingCoilInstrument* instrument;
    QImage image;
    int imageWidth = 0;
    int imageHeight = 0;
    int imageOffsetX = 0;
    int imageOffsetY = 0;
    int displayX0 = 0;
    int displayY0 = 0;
    int displayWidth = 0;
    int displayHeight = 0;
    VramSprite* backgroundSprite = nullptr;
    uint32_t* backgroundVram = nullptr;
    std::vector<IntRect> restoreRects[3];
};
