#pragma once

#include "instrumentview/instrumentview.h"

#include <QByteArray>
#include <QString>

class AntialiasedFontCache;
class LoudnessNumericInstrument;

// The loudness read-out as a small table: one row per enabled bar of the instrument's
// configuration, its label, value and unit in a large anti-aliased font, the decimals
// and the label's tail from its "m" on in a small one. Running and stopped measurements
// and values beyond their tolerance are told apart by colour. Rows, column widths and
// fonts are fixed at construction; the readings are drawn every dynamic pass. GUI
// thread only.
class LoudnessNumericView : public InstrumentView
{
public:
    enum ColourSet : int {
        ColourSetNormal = 0,
        ColourSetRunning = 1,
        ColourSetStopped = 2,
        ColourSetOver = 3,
    };

    // The text a value row shows and whether it is beyond its tolerance.
    struct RowValue
    {
        QByteArray text;
        bool over = false;
    };

    // The instrument is not owned and must outlive the view.
    LoudnessNumericView(int x, int y, int width, int height, LoudnessNumericInstrument* instrument);
    ~LoudnessNumericView() override;

    void paintStaticBackground() override;
    void paintDynamic() override;
    // One value row (every row but the integration time's) at the row's top.
    void paintValue(int rowY, int index, const QString& label, const AntialiasedFontCache* large,
                    const AntialiasedFontCache* small);

    // The reading of bar index as the row shows it now.
    RowValue readValue(int index) const;

    // Column widths in pixels, scaled to the view.
    int getLabelWidth() const { return labelWidth; }
    int getValueWidth() const { return valueWidth; }
    int getUnitWidth() const { return unitWidth; }
    int getTotalWidth() const { return totalWidth; }
    int getLeft() const { return left; }
    QByteArray getUnit() const { return unit; }
    int getNumericOffset() const { return numericOffset; }
    // Never null once built.
    const AntialiasedFontCache* getLargeFont(ColourSet set) const { return fonts[2 * set]; }
    const AntialiasedFontCache* getSmallFont(ColourSet set) const { return fonts[2 * set + 1]; }
    // The colour set of bar index while it is not over.
    ColourSet colourSetOf(int index) const;

    // The bar whose row shows the elapsed measuring time instead of a reading.
    static constexpr int IntegrationTimeRow = 7;
    // Font sizes never exceed this, however large the view.
    static constexpr int MaxFontSize = 60;
    // Labels are cut to this many characters.
    static constexpr int MaxLabelLength = 20;

private:
    // Column widths in the reference font for the enabled rows; the labels join the
    // characters the fonts hold. Returns the number of rows.
    int measureColumns(QByteArray& characters);
    // The font size the table of rows fits the view with; the columns are scaled with it.
    int fitToView(int rows);
    void createFonts(int size, const QByteArray& characters);
    void paintIntegrationTime(int rowY, const QString& label, const AntialiasedFontCache* large,
                              const AntialiasedFontCache* small);
    // The tolerance that a value of bar index may exceed, and the level it is taken
    // from; false for a bar without one.
    bool toleranceOf(int index, double& limit, double& reference) const;

    LoudnessNumericInstrument* instrument;
    int totalWidth = 0;
    int labelWidth = 0;
    int valueWidth = 0;
    int unitWidth = 0;
    // The loudness scale's, as the fonts draw it.
    QByteArray unit;
    // Whole dB.
    int numericOffset = 0;
    int left = 0;
    // Owned: large and small of each colour set, in the order of ColourSet.
    AntialiasedFontCache* fonts[8] = {};
};
