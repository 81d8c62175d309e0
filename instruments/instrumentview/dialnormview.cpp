/*
 * Paints the dialnorm page as a column of text rows. paintDynamic threads a y coordinate through
 * paintMeasurement and paintLeq, each returning where the next part begins, so a row added in one
 * moves what lies below it. paintLeq also gates the instrument's level word and hands the level in
 * dB full scale back through a reference; paintDialnorm limits that value and draws it large. The
 * state colour is chosen once per frame and passed down, so the values agree.
 */
#include "instrumentview/dialnormview.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/dialnorminstrument.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"

#include <QString>

#include <cmath>
#include <iterator>

namespace {

// The Leq row's label and unit by the standard's weighting filter.
struct Weighting
{
    const char* label;
    const char* unit;
};

// Indexed by the numeric value of the standard's weighting filter, so the order of the rows must
// match that enumeration.
const Weighting Weightings[] = {
    {"Leq(Lin):", "dB(Lin)"},
    {"Leq(A):", "dB(A)"},
    {"Leq(C):", "dB(C)"},
    {"Leq(M):", "dB(M)"},
    {"Leq(k):", "dB(k)"},
};
const Weighting NoWeighting = {"", ""};

const char* const NoLevelReading = "--.-";
const char* const ManualTimeMax = "02:59:59";
// The dialnorm field is as wide as this text; the number ends at its decimal point.
const char* const DialnormField = "-88.8  dB";
const char* const DialnormFieldNumber = "-88.8  ";
const char* const DialnormFieldInteger = "-88.";

// Serves both as the mask that keeps a word's low 23 bits and as the word that reads 0 dBFS.
constexpr int FullScaleWord = 0x7FFFFF;
constexpr int FirstRowOffset = 10;
constexpr int LabelIndent = 10;
constexpr int ValueIndent = 90;
constexpr int RowStep = 12;
constexpr int HeadingGap = 20;
constexpr int SplUnitIndent = 50;
constexpr int FullScaleUnitIndent = 36;
// Sound pressure is shown against this reference level (dB).
constexpr int SplReferenceLevel = 78;
constexpr double SplFullScaleLevel = 99.0;
// The dBFS row of a loudness standard shows readings above its target less this (dB).
constexpr int DialnormGateBelowTarget = 45;

const Weighting& weightingOf(const LoudnessType* standard)
{
    const int filter = standard ? int(standard->getWeightingFilter()) : -1;
    if (filter < 0 || filter >= int(std::size(Weightings)))
        return NoWeighting;
    return Weightings[filter];
}

QByteArray oneDecimal(double value)
{
    return QString::asprintf("%3.1f", value).toLatin1();
}

void drawSmall(int x, int y, uint32_t colour, const QByteArray& text)
{
    g_font10->drawText(x, y, colour, text.constData(), g_fb, m_defaultPitch);
}

} // namespace

DialnormView::DialnormView(int x, int y, int width, int height, DialnormInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
}

DialnormView::~DialnormView()
{
    TRACE_FUNCTION();
}

QByteArray DialnormView::formatSeconds(qint64 seconds)
{
    // 3725 seconds give 01:02:05. A remaining time that has run five seconds past zero gives
    // 00:00:-5.
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds - 3600 * hours) / 60;
    const qint64 rest = seconds - 3600 * hours - 60 * minutes;
    return QString::asprintf("%02lld:%02lld:%02lld", hours, minutes, rest).toLatin1();
}

float DialnormView::wordToDbfs(int word)
{
    // A word of 0 would give minus infinity. Both callers in paintLeq avoid it by asking for a
    // word strictly above a gate that is not negative.
    const float ratio = float(word & FullScaleWord) / float(FullScaleWord);
    return float(20.0 * std::log10(double(ratio)));
}

void DialnormView::paintStaticBackground()
{
    // Clearing has to come first, or it would wipe out what the base class paints.
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void DialnormView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
}

void DialnormView::paintDynamic()
{
    if (!g_font10 || !g_font48)
        return;
    const uint32_t stateColour = getSM502SchemeColor(instrument->isRunning() ? SchemeColor40 : SchemeColor39);
    // Stands when paintLeq finds no level above its gate, so the large figures then read -31.0.
    double dialnorm = LowestDialnorm;
    // The inner call runs first: its five rows start at y + 10 and end by returning y + 70. The
    // heading then lands at y + 102 with a sound pressure row, or at y + 90 without one.
    const int headingY = paintLeq(paintMeasurement(y + FirstRowOffset, stateColour), stateColour, dialnorm);
    drawSmall(x + LabelIndent, headingY, getSM502SchemeColor(SchemeColor21), "DIALNORM");
    paintDialnorm(headingY + RowStep, dialnorm, stateColour);
}

int DialnormView::paintMeasurement(int rowY, uint32_t stateColour)
{
    const uint32_t labelColour = getSM502SchemeColor(SchemeColor21);
    const int labelX = x + LabelIndent;
    const int valueX = x + ValueIndent;
    drawSmall(labelX, rowY, labelColour, "Mode :");
    drawSmall(valueX, rowY, labelColour, instrument->getModeLabel().toLatin1());
    rowY += RowStep;
    drawSmall(labelX, rowY, labelColour, "Channels:");
    g_font10->drawTextInRectLeft(valueX, rowY, width - ValueIndent, g_font10->getSize(), labelColour,
                                 instrument->getSelectedChannelsLabel().toLatin1().constData(), g_fb, m_defaultPitch);
    rowY += RowStep;
    drawSmall(labelX, rowY, labelColour, "State");
    drawSmall(valueX, rowY, labelColour, instrument->isRunning() ? "Running" : "Stop");
    rowY += RowStep;
    // Read once, so that the remaining and the elapsed time on the page add up to the interval.
    const qint64 elapsed = instrument->getElapsedTime();
    if (instrument->getMode() == DialnormModeAuto) {
        drawSmall(labelX, rowY, labelColour, "Interval");
        drawSmall(valueX, rowY, stateColour, formatSeconds(instrument->getDialnormAutoSeconds() - elapsed));
    } else {
        drawSmall(labelX, rowY, labelColour, "Time Max");
        drawSmall(valueX, rowY, stateColour, ManualTimeMax);
    }
    rowY += RowStep;
    drawSmall(labelX, rowY, labelColour, "Elapsed Time");
    drawSmall(valueX, rowY, stateColour, formatSeconds(elapsed));
    return rowY + RowStep;
}

int DialnormView::paintLeq(int rowY, uint32_t stateColour, double& dialnorm)
{
    const uint32_t labelColour = getSM502SchemeColor(SchemeColor21);
    const int labelX = x + LabelIndent;
    const int valueX = x + ValueIndent;
    LoudnessType* standard = getLoudnessType();
    // The cast of a null standard is null too, which leaves three cases: a sound-pressure standard
    // with two rows, a loudness standard with one, and no standard, whose single row keeps the
    // dashes.
    auto* loudness = dynamic_cast<LoudnessLoudnessType*>(standard);
    const Weighting& weighting = weightingOf(standard);
    QByteArray fullScale = NoLevelReading;
    if (standard && !loudness) {
        const int word = instrument->getSplLeq() & FullScaleWord;
        QByteArray pressure = NoLevelReading;
        if (word > LeqGate) {
            const float level = wordToDbfs(word);
            // With a reference level of 85, a word of 838861 is -20 dBFS and shows as (85 - 78) +
            // (99 - 20) = 86.0.
            const float shown =
                float(double(standard->getReferenceLevel() - SplReferenceLevel) + (SplFullScaleLevel + level));
            pressure = oneDecimal(shown);
            fullScale = oneDecimal(level);
            // Passed on without the lower limit: a level of -35 reads -35.0 in the dBFS row, while
            // the large figures stop at -31.0.
            dialnorm = level;
        }
        drawSmall(labelX, rowY, labelColour, weighting.label);
        drawSmall(valueX, rowY, stateColour, pressure);
        drawSmall(valueX + SplUnitIndent, rowY, stateColour, weighting.unit);
        rowY += RowStep;
    } else if (loudness) {
        const int word = instrument->getSplDialnorm() & FullScaleWord;
        // Kept in double: a hand-edited target level could put it beyond any int.
        const double gate = std::trunc(
            double(FullScaleWord) * std::pow(10.0, double(loudness->getTargetLevel() - DialnormGateBelowTarget) / 20.0));
        // A target level of -23 puts the gate at -68 dBFS, which is word 3339, so 3340 is the
        // first that shows.
        if (word > gate) {
            const float level = wordToDbfs(word);
            fullScale = oneDecimal(level);
            dialnorm = level;
        }
    }
    drawSmall(labelX, rowY, labelColour, weighting.label);
    drawSmall(valueX, rowY, stateColour, fullScale);
    drawSmall(valueX + FullScaleUnitIndent, rowY, stateColour, "dBFS");
    return rowY + HeadingGap;
}

void DialnormView::paintDialnorm(int rowY, double d, uint32_t colour)
{
    if (d < LowestDialnorm)
        d = LowestDialnorm;
    const QByteArray text = oneDecimal(d);
    const int dot = text.indexOf('.');
    const int integerWidth = dot < 0 ? 0 : g_font48->getTextWidth(text.left(dot).constData());
    const int integerField = g_font48->getTextWidth(DialnormFieldInteger) + 1;
    // Moves a shorter integer part right so that the decimal point stays put. If "-88." is 60
    // pixels wide and "-23" is 40, the shift is 61 - 40 = 21, the text starts at fieldX + 20 and
    // its point falls at fieldX + 60, whatever the digits.
    const int shift = integerWidth != 0 ? integerField - integerWidth : 0;
    const int fieldX = x + (width - g_font48->getTextWidth(DialnormField)) / 2;
    g_font48->drawText(fieldX + shift - 1, rowY, colour, text.constData(), g_fb, m_defaultPitch);
    // Placed by the width of the template number rather than of the value, so the unit doesn't
    // move as the digits change.
    g_font48->drawText(fieldX + g_font48->getTextWidth(DialnormFieldNumber) + 1, rowY, colour, "dB", g_fb,
                       m_defaultPitch);
}
