#pragma once

#include "instrument/ckxloudnessdescriptors.h"
#include "instrumentview/instrumentview.h"
#include "instrumentview/radargeometry.h"
#include "view/tagpitch.h"

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class AntialiasedFontCache;
class QPainter;
class RadarInstrument;

// The loudness radar's view: in a square centred in its rectangle either the
// loudness history as segments swept clockwise over level rings, with the ring of
// peak markers, two descriptor values, the elapsed time and the peak lamp, or the
// statistics page. Everything static is rendered once into video-memory surfaces;
// the history is drawn into a scratch image and reaches the screen through a front
// and a back surface over a cycle of seven frames. GUI thread only.
class RadarView : public InstrumentView
{
public:
    enum TextAlignment {
        TextAlignmentLeft = 0,
        TextAlignmentRight = 1,
    };

    static constexpr int SegmentCount = 400;
    static constexpr int MarkerCount = 100;

    // The rectangle (left, top, width, height); registers with the radar.
    RadarView(int x, int y, int width, int height, RadarInstrument* radar);
    ~RadarView() override;

    // The next radar view built gets number 0; called before the views are rebuilt.
    static void resetRadarNumber();

    void paintUpdate() override;
    void paintDynamic() override;
    bool isTooSmall() override { return false; }

    // Clears the drawn history; the next drawing pass rebuilds it from the engine.
    void updateRadar();

    int percentToPixel(int percent) const { return m_geometry.percentToPixel(percent); }
    // A solid pen of width 1 in the colour and the font of the size on the scratch
    // painter, antialiased; the font's pixel size.
    int setPenAndFont(QColor colour, int size);
    void drawText(uint32_t* surface, int size, int xPercent, int yPercent, const QString& text,
                  TextAlignment alignment);
    void drawRightText(uint32_t* surface, int size, int xPercent, int yPercent, const char* text);
    // Paints the disc into the scratch image, which clears the drawn history.
    void fillRadarView();

    // Rules of the picture, shared with the tests.
    // Lit markers, 0 to 100, for a peak level in tenths of a dB.
    static int markerIndexOf(int peakDb10, int scaleStart, int scaleStep);
    // Markers below this index are drawn in the low colour; 0 to 100.
    static int lowMarkerBound(int lowLevelBelow, int scaleStep);
    // The history segment of an engine position in degrees.
    static int targetSegmentOf(int position);
    // "hh:mm:ss", with "d - " in front from one day on.
    static void formatElapsedTime(int seconds, char (&text)[32]);

    const RadarGeometry& geometry() const { return m_geometry; }
    // Whether the view got its surfaces and sprite bank.
    bool isAvailable() const { return m_available; }
    int getNumber() const { return m_number; }
    int getScaleStart() const { return m_scaleStart; }
    int getScaleStep() const { return m_scaleStep; }
    int getPaintState() const { return m_paintState; }
    int getWaitFrames() const { return m_waitFrames; }
    int getMarkerIndex() const { return m_markerIndex; }
    bool isRestartPending() const { return m_restart; }
    // Segments the last drawing pass drew.
    int getLastPassSegments() const { return m_lastPassSegments; }
    // Sprite copies into a target since construction: 0 to 2 frame buffers, 3 the grid.
    int getMarkerCopies(int target) const;
    int getCircleRowCount() const;
    int getCirclePixels() const { return m_circlePixels; }
    int getCopyRow() const { return m_copyRow; }
    // The square's corner on the logical screen; where the front surface lands in the
    // stored frame buffer; the origin of the marker sprites in a target (0 to 2 the
    // frame buffers, 3 the grid surface) and a sprite's corner from it.
    QPoint squareOnScreen() const;
    QPoint surfaceInFramebuffer() const;
    QPoint markerOrigin(int target) const;
    QPoint markerPosition(int index) const;
    // A copy of the scratch image: the history as drawn.
    QImage scratchCopy() const { return m_image.copy(); }
    // The scale labels as drawn, in marker order, and whether each is red.
    const std::vector<std::pair<QString, bool>>& scaleLabels() const { return m_scaleLabels; }

protected:
    // The engine's history of the radar's speed.
    virtual void readHistory(CKXLoudnessDescriptors::RadarBufferDesc& buffer);

private:
    struct CircleRow
    {
        int start = 0;
        int width = 0;
    };

    // The state of a marker as last drawn into a target.
    enum MarkerShape : uint8_t {
        MarkerShapeNone = 0,
        MarkerShapeUnlit = 1,
        MarkerShapeLit = 2,
    };

    static constexpr int MarkerTargets = 4;
    static constexpr int GridTarget = 3;

    bool allocateSurfaces();
    void createPens();
    // A direction or shift on the screen as the stored layout holds it.
    QPointF toStored(float x, float y) const;
    void fillDirectionTables();
    void renderGrid();
    void computeCircleMask();
    void chooseScale();
    void renderScaleLabels();
    void renderCaptions();
    void createGlyphCaches();
    void renderStatisticsPage();
    bool renderMarkerSprites();
    void renderMarkerSprite(int index, int lowBound);
    void fillScratch(const QColor& colour);
    // Copies the rectangle drawn at the scratch image's origin into the surface.
    void copyScratchRect(uint32_t* surface, int x, int y, int w, int h);
    void outOfMemory();

    void paintRadar();
    void onRadarDrawLines();
    void drawSegment(int segment, const float* values, float ringStepDb);
    void onCopyCursorArea();
    void calculateAux();
    void onCopyQtImage();
    void fadePixel(uint32_t& pixel) const;
    void qtFullImageAlphaBlending();
    void calculateNextAlphaBlendingStep();
    void onCopyGrid();
    void drawMarkers(int target);
    void onDrawFramebuffer();
    void drawAux();
    void paintStatistics();
    void drawStatisticNumeric(AntialiasedFontCache* glyphs, int x, int y, int w, const char* text);
    void clearMarkersShape();

    // GUI thread only.
    static int m_radarNumber;

    RadarInstrument* m_radar;
    RadarGeometry m_geometry;
    tagPitch m_surfacePitch;
    // The screen rotation at construction, 0 to 3.
    int m_rotation = 0;
    bool m_available = false;
    int m_number = 0;
    int m_targetLevel = 0;

    // Video memory from the pool, returned by the pool's reset; null when not obtained.
    uint32_t* m_front = nullptr;
    uint32_t* m_back = nullptr;
    uint32_t* m_grid = nullptr;
    uint32_t* m_statistics = nullptr;
    uint32_t* m_sprites = nullptr;

    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    std::vector<float> m_sin;
    std::vector<float> m_cos;
    std::vector<CircleRow> m_circle;
    int m_circlePixels = 0;
    std::vector<int> m_posX;
    std::vector<int> m_posY;
    uint8_t m_markerShape[MarkerTargets][MarkerCount] = {};
    int m_markerCopies[MarkerTargets] = {};
    int m_scaleStart = -36;
    int m_scaleStep = 6;
    std::vector<std::pair<QString, bool>> m_scaleLabels;

    QPen m_ringPen;
    QPen m_referenceRingPen;
    QPen m_bandPens[4];
    QPen m_backgroundPen;
    QPen m_discPen;
    QPen m_cursorPen;
    QPen m_markerLowPen;
    QPen m_markerNormalPen;
    QPen m_markerHighPen;
    QPen m_markerUnlitPen;

    uint32_t m_background = 0;
    QColor m_backgroundColor;
    uint32_t m_textPixel = 0;
    uint32_t m_disc = 0;
    QColor m_discColor;
    // red * 65536 + green * 256 + blue of the disc colour: the fading passes leave it.
    uint32_t m_discRgb = 0;
    uint32_t m_numeralPixel = 0;

    std::unique_ptr<AntialiasedFontCache> m_statisticsGlyphs;
    std::unique_ptr<AntialiasedFontCache> m_valueGlyphs;
    std::unique_ptr<AntialiasedFontCache> m_timeGlyphs;
    char m_descriptor1Text[32] = {};
    char m_descriptor2Text[32] = {};
    char m_timeText[32] = {};

    // Paint state of the cycle.
    int m_paintState = 0;
    int m_copyRow = 0;
    int m_cursor = 0;
    bool m_restart = true;
    int m_fadeStep = 0;
    int m_fadeTotal = 0;
    int m_fadeBase = 40;
    int m_segmentCount = 0;
    int m_markerIndex = 0;
    int m_waitFrames = 0;
    int m_batchPixels = 0;
    int m_lastPassSegments = 0;
    QPoint m_cursorPolygon[4];
};
