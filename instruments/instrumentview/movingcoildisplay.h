#pragma once

#include "view/widget.h"

#include <QColor>
#include <QString>

class AntialiasedFontCache;
class MovingCoilFrame;
class MovingCoilInstrument;
class NumericDisplay;
class QPainter;
class Scale;

// The display area of one dial: its geometry, all taken from the area's width; the
// scale drawn into the frame's static layer (ticks, labels, title, the VU percent
// ring and headroom arc, the loudness zone); the numeric readouts; and the latest tip
// of each of the two needle slots, so that two needles on one dial see each other.
// Without a scale, or without a face, the display draws nothing. GUI thread only.
class MovingCoilDisplay : public Widget
{
public:
    MovingCoilDisplay(MovingCoilFrame* frame, MovingCoilInstrument* instrument);
    ~MovingCoilDisplay() override;

    // A full repaint: the scale with the frame's painter (null draws nothing), and the
    // readouts created or refreshed. The right readout shows channel + 1.
    void update(QPainter* painter, bool leftReadout, bool rightReadout, int channel, const QColor& color1,
                const QColor& color2, const QString& title);
    void paintDynamic() override;
    // The channel readouts forget their held values; the loudness readout keeps its.
    void memoryReset();

    // Slots 0 and 1; others are ignored (read as 0).
    void setNeedleEnd(int slot, float x, float y);
    float getNeedleEndX(int slot) const;
    float getNeedleEndY(int slot) const;

    // p per mille of the display width.
    float proMilToLength(float p) const;
    // The angle in degrees, clockwise from straight up, of a scale position in per mille.
    float proMilToAngle(float p) const;

    // Whether there is something to draw on: a scale and a display area.
    bool isDrawable() const;
    float getScaleAngleWidth() const { return scaleAngleWidth; }
    MovingCoilFrame* getFrame() const { return frame; }
    float getScaleMarkerLength() const { return scaleMarkerLength; }
    float getScaleMarkerBelow() const { return scaleMarkerBelow; }
    float getScaleMarkerYofs() const { return scaleMarkerYofs; }
    float getNeedleOfs() const { return needleOfs; }
    float getScaleMarkerPenSize() const { return scaleMarkerPenSize; }
    const Scale* getScale() const { return scale; }
    const NumericDisplay* getLeftNumeric() const { return leftNumeric; }
    const NumericDisplay* getRightNumeric() const { return rightNumeric; }
    const NumericDisplay* getLoudnessNumeric() const { return loudnessNumeric; }

    // The pen size of ticks and needles for a display width.
    static float penSizeForWidth(int displayWidth);

private:
    struct Geometry;
    struct ReadoutColors;

    Geometry geometry() const;
    void drawTicks(QPainter* painter, const Geometry& g) const;
    void drawPercentRing(QPainter* painter, const Geometry& g) const;
    void drawHeadroomArc(QPainter* painter, const Geometry& g) const;
    void drawLoudnessZone(QPainter* painter, const Geometry& g) const;
    void drawLabel(QPainter* painter, const QString& text, float cx, float cy) const;
    void updateReadouts(QPainter* painter, bool leftReadout, bool rightReadout, const QColor& color1,
                        const QColor& color2);
    // Creates or refreshes one readout at its offset inside the display area.
    void placeReadout(NumericDisplay*& readout, QPainter* painter, float ox, float oy, const QString& label,
                      const QColor& needleColor, const ReadoutColors& colors, bool withUnit);
    QPen tickPen() const;

    MovingCoilFrame* frame;
    MovingCoilInstrument* instrument;
    Scale* scale = nullptr;
    float scaleAngleWidth = 90.0f;
    float scaleMarkerLength = 0.0f;
    float scaleMarkerPenSize = 0.0f;
    float scaleMarkerYofs = 0.0f;
    float scaleMarkerBelow = 0.0f;
    float labelFontSize = 0.0f;
    float numericFontSize = 0.0f;
    float labelDistance = 0.0f;
    float needleOfs = 0.0f;
    NumericDisplay* leftNumeric = nullptr;
    NumericDisplay* rightNumeric = nullptr;
    NumericDisplay* loudnessNumeric = nullptr;
    AntialiasedFontCache* numericFont = nullptr;
    int channel = 0;
    float needleEndX[2] = {};
    float needleEndY[2] = {};
};
