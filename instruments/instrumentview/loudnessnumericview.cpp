/*
 * Shows loudness readings as rows of label, value and unit, scaled to the view. The constructor
 * measures the three columns with a reference font, fits them to the view and creates a large and
 * a small font for each colour set. Painting does not recompute these sizes; it walks the shown
 * bars, picks the fonts by colour set and draws one row per bar. A row's number is its position in
 * the bar list and decides its unit, offset and tolerance. readValue() turns the instrument's data
 * into text and tells paintValue() whether the row is over its limit.
 */
#include "instrumentview/loudnessnumericview.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/barattribute.h"
#include "instrument/loudnessnumericinstrument.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/antialiasedfontcache.h"
#include "view/fastfont.h"
#include "view/polygonblit.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cstdio>

namespace {

// Every glyph a reading, a unit or the time can need, with the ">" of a reading at the
// upper limit; the labels are added.
const char* const FontCharacters = ".+-adruIDBLUFSTP: 0123456789>";
const char* const FallbackScaleName = "Dig60";
// Measured but not drawn: these two texts set the width of the value column, with and without a
// time row.
const char* const TimeWidthText = "99:99:99";
const char* const ValueWidthText = " +99.9";
const char* const TruePeakUnit = "dBTP";
const char* const RangeUnit = "LU";
// Past the label's own width, except for the integration time's "Itime:".
constexpr int LabelPadding = 6;
// Readings are shown from -80.0 to 99.9 (tenths).
constexpr int LowestTenths = -800;
constexpr int HighestTenths = 999;
constexpr int ReadingTextCapacity = 32;

// Positions in the list of bar attributes. Hidden bars keep their place, so the numbers hold
// whichever rows are shown.
constexpr int RangeRow = 3;
constexpr int TruePeakRow = 4;
constexpr int MomentaryMaxRow = 5;
constexpr int ShortMaxRow = 6;

int referenceWidth(const QByteArray& text)
{
    return g_font48 ? g_font48->getTextWidth(text.constData()) : 0;
}

int referenceSize()
{
    return g_font48 ? g_font48->getSize() : 0;
}

// Empty texts are not measured: the cache would ask Qt for them.
int widthOf(const AntialiasedFontCache* font, const QByteArray& text)
{
    return text.isEmpty() ? 0 : font->getTextWidth(text.constData());
}

// Head in the large font, tail in the small one on the same baseline below the large
// text's top; returns where the tail ends.
int drawPair(int x, int y, const QByteArray& head, const QByteArray& tail, const AntialiasedFontCache* large,
             const AntialiasedFontCache* small)
{
    if (!head.isEmpty())
        large->drawText(x, y, head.constData());
    x += widthOf(large, head);
    if (tail.isEmpty())
        return x;
    // Moved down by the difference in size: with fonts of 60 and 40 the small text starts 20
    // pixels lower.
    small->drawText(x, y + large->getSize() - small->getSize(), tail.constData());
    return x + widthOf(small, tail);
}

// The text split before the first c: the tail keeps c; no tail without one.
int drawSplitBefore(int x, int y, const QByteArray& text, char c, const AntialiasedFontCache* large,
                    const AntialiasedFontCache* small)
{
    // Split at the point, "-23.4" is drawn as a large "-23" and a small ".4".
    const int at = text.indexOf(c);
    if (at < 0)
        return drawPair(x, y, text, QByteArray(), large, small);
    return drawPair(x, y, text.left(at), text.mid(at), large, small);
}

bool isShown(const BarAttribute* bar)
{
    return bar && bar->isBargraphEnabled();
}

SchemeColor textColourOf(LoudnessNumericView::ColourSet set)
{
    switch (set) {
    case LoudnessNumericView::ColourSetRunning: return SchemeColor40;
    case LoudnessNumericView::ColourSetStopped: return SchemeColor39;
    case LoudnessNumericView::ColourSetOver: return SchemeColor23;
    case LoudnessNumericView::ColourSetNormal: break;
    }
    return SchemeColor21;
}

} // namespace

// The steps build on each other: the unit enters both the glyph list and the column widths,
// measureColumns() adds the labels' glyphs, and the fonts need the finished list and the fitted
// size. The instrument must not be null, because measureColumns() reads its bar configuration.
LoudnessNumericView::LoudnessNumericView(int x, int y, int width, int height, LoudnessNumericInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    LoudnessType* standard = getLoudnessType();
    const Scale* scale =
        g_scaleManager.getScale(standard ? standard->getScaleName() : QString::fromLatin1(FallbackScaleName));
    unit = scale ? scale->getUnit().toLatin1() : QByteArray();
    numericOffset = standard ? standard->getNumericOffset() : 0;
    QByteArray characters = QByteArray(FontCharacters) + unit;
    const int rows = measureColumns(characters);
    printf("LoudnessNumericView: label width %i, value width %i, unit width %i\n", labelWidth, valueWidth, unitWidth);
    createFonts(fitToView(rows), characters);
}

LoudnessNumericView::~LoudnessNumericView()
{
    TRACE_FUNCTION();
    for (AntialiasedFontCache* font : fonts)
        delete font;
}

// Sets the three column widths at reference size, appends the glyphs of the shown labels to
// characters and returns the number of rows. With no row shown it returns 0 and leaves the widths
// as they were.
int LoudnessNumericView::measureColumns(QByteArray& characters)
{
    // Remains true after the loop when no row other than the integration time is shown.
    bool onlyTime = true;
    bool time = false;
    bool truePeak = false;
    bool level = false;
    QList<QByteArray> labels;
    BarConfig* config = instrument->getBarConfig();
    const QList<BarAttribute*> bars = config->getBarAttributes();
    for (int index = 0; index < bars.size(); ++index) {
        if (!isShown(bars.at(index)))
            continue;
        labels.append(config->getChannelLabel(index).toLatin1());
        characters += labels.constLast();
        if (index == TruePeakRow) {
            truePeak = true;
            onlyTime = false;
        } else if (index == IntegrationTimeRow) {
            time = true;
        } else {
            onlyTime = false;
            // A level is a row in the scale's own unit, so range, true peak and time do not count.
            level = level || index != RangeRow;
        }
    }
    if (labels.isEmpty())
        return 0;
    for (const QByteArray& label : labels)
        labelWidth = std::max(labelWidth, referenceWidth(label + ':') + LabelPadding);
    if (time) {
        const int timeLabel =
            referenceWidth(QCoreApplication::translate("LoudnessNumeric", "Itime").toLatin1() + ':');
        // The time's label is measured without the padding. It takes over when it is wider than
        // the other labels or when it stands alone.
        if (timeLabel > labelWidth || onlyTime)
            labelWidth = timeLabel;
    }
    // One column serves all rows, so a shown time sets the width for the readings too.
    valueWidth = referenceWidth(time ? TimeWidthText : ValueWidthText);
    // The widest unit in use decides: level rows bring the scale's unit, a true peak row its own.
    // The time has no unit and, when alone, gets a blank one font size wide.
    if (level)
        unitWidth = std::max(referenceWidth(unit), truePeak ? referenceWidth(TruePeakUnit) : 0);
    else if (onlyTime)
        unitWidth = referenceSize();
    else if (truePeak)
        unitWidth = referenceWidth(TruePeakUnit);
    else
        unitWidth = referenceWidth(RangeUnit);
    return int(labels.size());
}

// Fits the reference widths and the height of all rows into the view together, stores the scaled
// columns and their left edge, and returns the size for the large font.
int LoudnessNumericView::fitToView(int rows)
{
    const int reference = referenceSize();
    // The extra font size makes room for the half size by which the paint methods indent each row.
    const int unscaledWidth = labelWidth + valueWidth + unitWidth + reference;
    int fittedWidth = unscaledWidth;
    int fittedHeight = rows * reference;
    proportionalScaling(width, height, fittedWidth, fittedHeight);
    float ratio = unscaledWidth > 0 ? float(fittedWidth) / float(unscaledWidth) : 1.0f;
    const int fittedSize = saturatedTruncation(float(reference) * ratio);
    // The columns must match the font really used. With a reference of 48, a ratio of 2.5 asks for
    // 120; if the maximum were 100, the ratio would become 2.5 * 100 / 120, about 2.08.
    const int size = std::clamp(fittedSize, 1, MaxFontSize);
    // A size that truncates to 0 keeps the fitted ratio: there is nothing to correct by.
    if (fittedSize > 0)
        ratio *= float(size) / float(fittedSize);
    labelWidth = saturatedTruncation(float(labelWidth) * ratio);
    valueWidth = saturatedTruncation(float(valueWidth) * ratio);
    unitWidth = saturatedTruncation(float(unitWidth) * ratio);
    // Summed after truncation, so that the centring below works with the widths that are painted.
    totalWidth = labelWidth + valueWidth + unitWidth;
    left = x + (width - totalWidth) / 2 - 3;
    return size;
}

void LoudnessNumericView::createFonts(int size, const QByteArray& characters)
{
    // Two thirds, truncated, unless the decimals are to be as large as the rest.
    const bool largeDecimals = g_globalConfig && g_globalConfig->getDecimalDigits() == DecimalDigitsLarge;
    // A size of 50 gives 33. The lower bound matters at size 1, where the division yields 0.
    const int smallSize = std::max(largeDecimals ? size : size * 2 / 3, 1);
    const QColor background = getQColorSchemeColor(SchemeColor1);
    // The text colour is part of a font, so each set needs its own pair: the large font at the
    // even index, the small one right after it.
    for (int set = ColourSetNormal; set <= ColourSetOver; ++set) {
        const QColor text = getQColorSchemeColor(textColourOf(ColourSet(set)));
        fonts[2 * set] = AntialiasedFontCache::createFont(text, background, size, characters.constData());
        fonts[2 * set + 1] = AntialiasedFontCache::createFont(text, background, smallSize, characters.constData());
    }
}

void LoudnessNumericView::paintStaticBackground()
{
    clearBackground();
    InstrumentView::paintStaticBackground();
}

LoudnessNumericView::ColourSet LoudnessNumericView::colourSetOf(int index) const
{
    // The first two rows and anything past the integration time stay neutral. The rows between
    // them show by colour whether the measurement is running.
    if (index < 2 || index > IntegrationTimeRow)
        return ColourSetNormal;
    return instrument->isRunning() ? ColourSetRunning : ColourSetStopped;
}

void LoudnessNumericView::paintDynamic()
{
    BarConfig* config = instrument->getBarConfig();
    const int rows = config->getEnabledBarAttributesCount();
    if (rows == 0)
        return;
    // Centres the block of rows: four rows of size 60 in a height of 300 start (300 - 240) / 2 =
    // 30 pixels below the top.
    int rowY = y + (height - getLargeFont(ColourSetNormal)->getSize() * rows) / 2;
    const QList<BarAttribute*> bars = config->getBarAttributes();
    for (int index = 0; index < bars.size(); ++index) {
        // The index still advances for a hidden bar, but rowY does not, so the shown rows close up
        // without losing their numbers.
        if (!isShown(bars.at(index)))
            continue;
        const ColourSet set = colourSetOf(index);
        const QString label = config->getChannelLabel(index);
        if (index == IntegrationTimeRow)
            paintIntegrationTime(rowY, label, getLargeFont(set), getSmallFont(set));
        else
            paintValue(rowY, index, label, getLargeFont(set), getSmallFont(set));
        // The large fonts of all sets share one size, so the step does not depend on the row's
        // colour.
        rowY += getLargeFont(set)->getSize();
    }
}

void LoudnessNumericView::paintIntegrationTime(int rowY, const QString& label, const AntialiasedFontCache* large,
                                               const AntialiasedFontCache* small)
{
    const int size = getLargeFont(ColourSetNormal)->getSize();
    const QByteArray text = label.toLatin1();
    // A dash in the label marks the change of font and is not drawn: "a-b" shows a large "a" and a
    // small "b". Without a dash the whole label is large.
    const QList<QByteArray> parts = text.split('-');
    const int end = parts.size() < 2 ? drawPair(left + size / 2, rowY, text, QByteArray(), large, small)
                                     : drawPair(left + size / 2, rowY, parts.at(0), parts.at(1), large, small);
    large->drawText(end, rowY, ":");
    // The time starts at the left of the value column, whereas paintValue() aligns readings to the
    // column's right end.
    large->drawText(left + labelWidth + size / 2, rowY, instrument->getElapsedString().toLatin1().constData());
}

void LoudnessNumericView::paintValue(int rowY, int index, const QString& label, const AntialiasedFontCache* large,
                                     const AntialiasedFontCache* small)
{
    const RowValue value = readValue(index);
    // The fonts are exchanged before anything is drawn, so label, reading and unit all take the
    // over colour.
    if (value.over) {
        large = getLargeFont(ColourSetOver);
        small = getSmallFont(ColourSetOver);
    }
    const int size = getLargeFont(ColourSetNormal)->getSize();
    const int labelEnd = drawSplitBefore(left + size / 2, rowY, label.left(MaxLabelLength).toLatin1(), 'm', large, small);
    large->drawText(labelEnd, rowY, ":");
    const int valueEnd = left + labelWidth + valueWidth;
    // The width is taken as if the whole text were large. Smaller decimals therefore end a little
    // before the unit, and the point stays where large decimals would put it.
    drawSplitBefore(valueEnd - widthOf(large, value.text), rowY, value.text, '.', large, small);
    const char* rowUnit = index == RangeRow ? RangeUnit : index == TruePeakRow ? TruePeakUnit : nullptr;
    large->drawText(valueEnd, rowY, rowUnit ? rowUnit : unit.constData());
}

LoudnessNumericView::RowValue LoudnessNumericView::readValue(int index) const
{
    const int word = instrument->getDspDataNum(index);
    // Range and true peak have units of their own and are not read on the standard's scale, so its
    // offset does not apply to them.
    const int offset = index == RangeRow || index == TruePeakRow ? 0 : numericOffset;
    QByteArray text(ReadingTextCapacity, '\0');
    numericToString(word, text.data(), size_t(text.size()), offset, LowestTenths, HighestTenths);
    // The buffer was filled with zeros, so cutting at the first one leaves just the text. An empty
    // text is treated below as no reading.
    text.truncate(int(qstrlen(text.constData())));
    RowValue value;
    // The check uses the displayed text, so colour and digits agree. With a reference of -23 and a
    // limit of 8, "-14.5" lies 8.5 above and is over, while "-15.0" lies exactly 8 above and is
    // not.
    double limit = 0.0;
    double reference = 0.0;
    // A text that is no plain number (">99.9") reads as 0.0, whatever the locale.
    if (!text.isEmpty() && toleranceOf(index, limit, reference))
        value.over = text.toDouble() - reference > limit;
    // The blank keeps the dashes off the unit.
    if (text.isEmpty())
        text = QByteArray(NoLoudnessReading) + ' ';
    else if (text == "0" || text == "-0")
        text = "0.0";
    value.text = text;
    return value;
}

// Supplies the upper limit of a row and the level it counts from. For a row without a limit it
// returns false and leaves both outputs untouched.
bool LoudnessNumericView::toleranceOf(int index, double& limit, double& reference) const
{
    LoudnessType* standard = getLoudnessType();
    if (index == TruePeakRow) {
        AudioGroup* group = instrument->getAudioGroup();
        // Without an audio group the limit is 0, so a true peak above 0.0 is over.
        limit = group ? double(group->getTruepeakOverSensitivitydB()) : 0.0;
        reference = 0.0;
        return true;
    }
    if (index != MomentaryMaxRow && index != ShortMaxRow)
        return false;
    // Only a standard of the loudness family has these tolerances.
    auto* loudness = dynamic_cast<LoudnessLoudnessType*>(standard);
    if (!loudness)
        return false;
    // The two maxima have separate limits. With a target of -23, a unit "LUFS" gives the reference
    // -23, while "LU" gives 0 because its readings are relative already.
    limit = double(index == MomentaryMaxRow ? loudness->getToleranceAttributeHighMomentary()->getValue()
                                            : loudness->getToleranceAttributeHighShort()->getValue());
    // An absolute scale ("LUFS") reads against the target level.
    reference = unit.contains("FS") ? double(loudness->getTargetLevel()) : 0.0;
    return true;
}
