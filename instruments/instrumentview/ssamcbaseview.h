#pragma once

#include "config/schemecolor.h"
#include "instrumentview/instrumentview.h"

#include <cstdint>

class SsaMcInstrument;
class Speaker;
class VramSprite;

// Base of the views that draw a ring of loudspeaker symbols around a centre point: the
// circle's geometry from the view and the group's channel mode, the symbols as rotated
// sprites facing the centre, and one correlation scale with its marker bar. GUI thread
// only.
class SsaMcBaseView : public InstrumentView
{
public:
    static constexpr int SpeakerSlots = 8;

    // The instrument is not owned.
    SsaMcBaseView(int x, int y, int width, int height, SsaMcInstrument* instrument);
    ~SsaMcBaseView() override;

    // Recomputes the geometry; the symbols follow the new size on their next use.
    void repaint() override;

    // The symbol of the rotation index (0 to 7), made on first use; null for another
    // index. A slot keeps its sprite, and so its video memory, while its size and key stay.
    VramSprite* getSpeaker(int rotation);
    // One symbol of the type (0 to 8) centred near the symbol point, kept inside the
    // view's top and bottom; label and (x, y) are not drawn.
    void drawSpeaker(const char* label, int x, int y, int symbolX, int symbolY, int type);
    // The group's channel-mode type; -1 without group or channel mode.
    int getChannelModeType();
    void drawAllSpeaker();
    // One correlation scale with its marker; value has 31 fraction bits (+1.0 = 2^31).
    void drawCorrelator(int side, int shift, int tickDirection, int lengthPercent, int thicknessPercent,
                        int offsetPercent, int value, SchemeColor lineColour);

    int getCentreX() const { return centreX; }
    int getCentreY() const { return centreY; }
    int getRadius() const { return radius; }
    float getFloatRadius() const { return floatRadius; }
    int getSpeakerDistance() const { return speakerDistance; }

protected:
    SsaMcInstrument* ssaMcInstrument;
    int centreX = 0;
    int centreY = 0;
    // The unit of every percentage in drawCorrelator.
    int radius = 0;
    // Sizes the symbols and the scale thicknesses and distances.
    float floatRadius = 0.0f;
    int speakerDistance = 0;

private:
    void computeGeometry();

    // Owned; null until first needed.
    Speaker* speakers[SpeakerSlots] = {};
};
