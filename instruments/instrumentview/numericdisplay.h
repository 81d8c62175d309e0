#pragma once

#include "utility/numericmemorycalculator.h"

#include <QColor>
#include <QString>

#include <cstdint>

class AntialiasedFontCache;
class QPainter;
class VramSprite;

// One numeric readout of a moving-coil dial: a label box in the needle's colour, lit
// while the channel is over, and below it the value box with the level text. Both
// looks of the label box are rendered into video memory on full repaints; a frame
// copies one of them, fills the value box and draws the text. GUI thread only.
class NumericDisplay
{
public:
    // The painter is the dial's static layer, (x, y) the label box in it and
    // (screenX, screenY) on the screen; the font is not owned.
    NumericDisplay(QPainter* painter, int x, int y, int screenX, int screenY, int width, int height, float fontSize,
                   const QString& label, AntialiasedFontCache* font, const QColor& needleColor, bool enabled,
                   const QColor& textColor, const QColor& backgroundColor, const QColor& labelColor,
                   const QColor& overColor);
    ~NumericDisplay();
    NumericDisplay(const NumericDisplay&) = delete;
    NumericDisplay& operator=(const NumericDisplay&) = delete;

    // A full repaint: the label box again into the same video memory.
    void update(QPainter* painter, int x, int y, const QString& label, const QColor& needleColor, bool enabled,
                const QColor& textColor, const QColor& backgroundColor, const QColor& labelColor,
                const QColor& overColor);
    // Every frame; value is the level's numeric word, text its display text.
    void draw(bool over, const char* text, int value, bool memoryMode);
    void memoryReset() { memory.reset(); }
    void setDrawUnit(bool value) { drawUnit = value; }

    // The text the value box shows for the value text, in or out of memory mode.
    QByteArray shownText(const char* text, bool memoryMode) const;
    // The label box on the screen.
    int getX0() const { return x0; }
    int getY0() const { return y0; }
    const VramSprite* getOverSprite() const { return overSprite; }
    const VramSprite* getNormalSprite() const { return normalSprite; }

    // Longest value text kept, and longest text shown with its unit.
    static constexpr int MaxValueLength = 19;
    static constexpr int MaxShownLength = 23;

private:
    void createSprites(const QString& label, const QColor& needleColor);
    void drawBackground(QPainter* painter, int px, int py) const;

    int x0;
    int y0;
    int width;
    int height;
    VramSprite* overSprite = nullptr;
    VramSprite* normalSprite = nullptr;
    AntialiasedFontCache* font;
    bool enabled;
    QColor textColor;
    QColor backgroundColor;
    QColor labelColor;
    QColor overColor;
    uint32_t backgroundPixel = 0;
    NumericMemoryCalculator memory;
    int fontSize;
    bool drawUnit = false;
    QString unit = QStringLiteral(" dB");
};

// A label box of width x height on the background: the rounded frame in frameColor,
// filled with a radial gradient of fillColor (lighter towards the centre when over,
// darker when not; no fill for black) and the label centred. Uses the video memory
// given, or new memory when that is null. The caller owns the sprite.
VramSprite* createMovingCoilOverIndicator(const QColor& background, const QColor& textColor,
                                          const QColor& frameColor, const QColor& fillColor, int width, int height,
                                          bool over, float fontSize, const QString& label, uint32_t* memory);
// The readout background in the dial's static layer.
void drawLabelBackground(QPainter* painter, int x, int y, int width, int height);
