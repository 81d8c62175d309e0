#pragma once

#include "instrumentview/ssamcbaseview.h"

#include <QColor>

#include <cstdint>

class Scale;
class SsaInstrument;
class VramSprite;

// The surround sound analyser's view: around the loudspeaker symbols the level polygon
// (TVI) with correlation-bent edges, the phantom source bars (PSI), the dominance cross
// (DMI), the correlation markers between neighbouring loudspeakers and the LFE phase
// warning. The ring ticks and the PSI spot are drawn once per repaint into video memory
// taken at construction, so a frame allocates nothing. GUI thread only.
class SsaView : public SsaMcBaseView
{
public:
    static constexpr int LevelRoles = 7;
    static constexpr int PsiPairs = 10;
    static constexpr int PairFlagCount = 14;
    static constexpr int SpotPixels = 100;

    // What the layouts have, in the order of pairFlags.
    enum PairFlag {
        CentrePresent = 0,
        RearLeftPresent,
        RearRightPresent,
        SideLeftPresent,
        SideRightPresent,
        LeftPair,
        RightPair,
        RearPair,
        CentrePair,
        FrontSideLeftPair,
        SideRearLeftPair,
        FrontSideRightPair,
        SideRearRightPair,
        SidePair,
    };

    // A filter's last input and output.
    struct FilterState
    {
        float prevIn = 0.0f;
        float prevOut = 0.0f;
    };

    // The instrument is not owned; the scale is chosen here, once.
    SsaView(int x, int y, int width, int height, SsaInstrument* instrument);
    ~SsaView() override;

    // Geometry (5 % larger with the correlator off), pair flags, sizes and both sprites.
    void repaint() override;
    void paintStaticBackground() override;
    void paintDynamic() override;

    void drawTvi();
    void calcPositionFilterCoef();
    void drawPsi();
    void calcDominanzFilterCoef();
    void drawDominanz();
    void drawAllSsaCorrelators();
    void analyzeLfeErrors();

    // A line two pixels thick.
    void drawFatLine(int x1, int y1, int x2, int y2, uint32_t colour);
    // One first-order low-pass step; the new output, truncated.
    int runPositonFilter(float input, float* prevIn, float* prevOut);
    int runDominanzFilter(float input, float* prevIn, float* prevOut);

    // The colour of a PSI bar half by its width.
    uint32_t getPsiColor(int width) const;
    // A PSI bar psiLineWidth thick, outlined when horizontal or vertical.
    void drawPsiLine(int x1, int y1, int x2, int y2, uint32_t colour);

    // The arm length of a level word on the view's scale; 0 without a scale.
    int armLength(int word) const;

    Scale* getScale() const { return scale; }
    int getScaleLength() const { return scaleLength; }
    int getTickHalfLength() const { return tickHalfLength; }
    int getPsiLineWidth() const { return psiLineWidth; }
    bool isPsiShown() const { return psiShown; }
    bool hasPairFlag(int flag) const { return flag >= 0 && flag < PairFlagCount && pairFlags[flag]; }
    const float* getPositionCoef() const { return positionCoef; }
    const float* getDominanceCoef() const { return dominanceCoef; }
    const float* getDominanceOut() const { return dominanceOut; }
    const FilterState& getPsiFilter(int pair) const { return psiFilters[pair]; }
    VramSprite* getPsiSpot() const { return psiSpot; }
    VramSprite* getRingSprite() const { return ringSprite; }

private:
    enum Role {
        RoleL = 0,
        RoleR,
        RoleC,
        RoleRearLeft,
        RoleRearRight,
        RoleSideLeft,
        RoleSideRight,
        RoleLeftCentre,
        RoleRightCentre,
        RoleCount,
    };
    struct PsiBar;

    // The channel of a role in the group's layout; -1 where the layout has none.
    int roleChannel(int role);
    // The levels of every role (0 where the layout has none), 24-bit words x 153 >> 10.
    void readLinearLevels(int levels[RoleCount]);
    int centreArmLength();
    void drawEdge(int tipAX, int tipAY, int tipBX, int tipBY, int middleX, int middleY);
    void drawCorrelationEdges(const int lengths[RoleCount], const int correlations[4]);
    void drawSideLinks(const int lengths[RoleCount]);
    void paintRingSprite();
    void drawRingTicks(QPainter& painter);
    float filterCoefficientK() const;
    void calcFilterCoef(float coef[2]);
    int runFilter(const float coef[2], float input, float* prevIn, float* prevOut);
    void fillBand(int bandX, int bandY, int bandWidth, int bandHeight, uint32_t colour);
    // PSI steps.
    int pairOffset(int pair, float balance);
    void drawPsiPair(const PsiBar& bar, int off, int spread);
    void drawCentrePair(int left, int centre, int right, int leftSpread, int rightSpread);
    void drawHorizontalHalves(int y, int position, int leftWidth, int rightWidth, uint32_t colour);
    void drawVerticalHalves(int x, int position, int width, int top, int bottom, uint32_t colour);
    void drawSpot(int x, int y);

    VramSprite* psiSpot = nullptr;
    VramSprite* ringSprite = nullptr;
    SsaInstrument* instrument;
    Scale* scale = nullptr;
    int scaleLength = 0;
    // L, R, C, rear-left, rear-right, side-left, side-right.
    int levelWords[LevelRoles] = {};
    FilterState psiFilters[PsiPairs];
    float positionCoef[2] = {};
    float dominanceCoef[2] = {};
    float dominanceOut[2] = {};
    float dominancePrevIn[2] = {};
    bool psiShown = false;
    int tickHalfLength = 0;
    int psiLineWidth = 1;
    bool pairFlags[PairFlagCount] = {};
    // Pool memory, not owned; null when the pool was exhausted.
    uint32_t* spotVram = nullptr;
    uint32_t* ringVram = nullptr;
    int ringVramPixels = 0;
};

// A size x size round spot of the colour on the key colour (scheme colour 1), over the
// given memory of at least size x size pixels. The caller owns the sprite.
VramSprite* createPsiSpot(const QColor& colour, int size, uint32_t* memory);
