/*
 * Builds the table as a flat list of positioned texts and draws that list in the dynamic pass, so
 * the content can also be read through getTextLines() without painting. A running top coordinate
 * passes from the sample rate line through the domains, which advance it row by row. Status,
 * frequency and phase are read from g_cyclone while the list is built, and without it the table
 * still appears, with zero rate and no signal. The font is chosen once from the view's size, and
 * the spacing follows from it.
 */
#include "instrumentview/hardwarestatusview.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/domain/analogdomain.h"
#include "hardware/domain/domain.h"
#include "hardware/domain/generatordomain.h"
#include "hardware/domain/sdidomain.h"
#include "instrument/hardwarestatusinstrument.h"
#include "utility/saturatedint.h"
#include "view/antialiasedfontcache.h"
#include "view/polygonblit.h"

#include <QString>

#include <iterator>

namespace {

// The layout is drawn for this box; the font grows with the box fitted into the view.
constexpr int StatusLayoutBoxWidth = 360;
constexpr int StatusLayoutBoxHeight = 150;
// A box fitted to 720 pixels wide gives 720 * 9.5 / 360 = 19.
constexpr double StatusFontSizePerBoxWidth = 9.5;
constexpr int StatusSmallestFontSize = 9;
constexpr int StatusRaisedFontSize = 10;
const char* const StatusFontCharacters = "+-/.,:%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";

constexpr int StatusRowsPerDomain = 8;
// Hundredths of the unit.
constexpr int StatusFirstLine = 20;
// A tenth of the unit, which is exactly the font's pixel size, so rows follow one another without
// extra spacing.
constexpr int StatusLineHeight = 10;
constexpr int StatusFrequencyColumn = 55;
constexpr int StatusSignalColumn = 80;
constexpr int StatusColumnWidth = 40;
constexpr int StatusPhaseRaise = 5;
// The frequency stands this many pixels above its row, between the pair's two rows.
constexpr int StatusFrequencyRaisePixels = 6;

// The receivers count 98.304 MHz clocks per measured period.
constexpr int StatusFrequencyClockHz = 98304000;
// Added before cutting down to whole kHz, so that a rate slightly under its nominal value keeps
// its name.
constexpr int StatusFrequencyRounding = 50;
constexpr int StatusLowestShownHz = 30000;
constexpr int StatusHighestShownHz = 249999;

// A frame of 512 phase steps is 3600 tenths of a degree and 1280 tenths of a unit interval.
constexpr long long StatusPhaseSteps = 512;
constexpr long long StatusTenthDegreesPerFrame = 3600;
constexpr long long StatusHalfFrameTenthDegrees = 1800;
constexpr long long StatusHalfFrameTenthUnits = 640;
constexpr double StatusUnitIntervalsPerFrame = 128.0;

const char* const StatusHeaderTitles[] = {"Freq.", "Signal", "Parity", "Invalid", "Phys.Phase"};
// Steps from the preceding column, not positions: they add up to 55, 80, 120, 160 and 200, the
// columns addRow() fills.
const int StatusHeaderOffsets[] = {StatusFrequencyColumn, StatusSignalColumn - StatusFrequencyColumn, StatusColumnWidth, StatusColumnWidth, StatusColumnWidth};

int statusFontSizeFor(int width, int height)
{
    int fittedWidth = StatusLayoutBoxWidth;
    int fittedHeight = StatusLayoutBoxHeight;
    proportionalScaling(width, height, fittedWidth, fittedHeight);
    const auto size = saturatedTruncation(fittedWidth * StatusFontSizePerBoxWidth / StatusLayoutBoxWidth);
    // A size of 9 or less becomes 10, so the smallest font used is 10: the unscaled box of 360
    // gives 9.5, cut to 9 and then raised.
    return size <= StatusSmallestFontSize ? StatusRaisedFontSize : size;
}

int measuredSamplerate()
{
    return g_cyclone ? g_cyclone->getSamplerate() : 0;
}

// An input no board holds has no receiver: it counts as one without signal.
int receiverStatusByte(int receiver)
{
    // The index is checked before the controller is asked; a status of 0 then reads as "--" in all
    // three status columns.
    return receiver >= 0 && g_cyclone ? g_cyclone->getAesHwStatusByte(receiver) : 0;
}

// A receiver neither locked nor receiving counts as without signal, whatever else it reports.
const char* statusSignalText(int status)
{
    // Lock is tested first because it outranks a mere signal.
    if (status & HW_STATUS_RECEIVER_LOCKED)
        return "Lock";
    return status & HW_STATUS_RECEIVER_HAS_SIGNAL ? "Sig" : "--";
}

const char* statusParityText(int status)
{
    // Without lock the parity bit is not evaluated, so no error is reported for an open input.
    if (!(status & HW_STATUS_RECEIVER_LOCKED))
        return "--";
    return status & HW_STATUS_CHANNEL_PARITY ? "ok" : "Err";
}

const char* statusValidityText(int status)
{
    if (!(status & HW_STATUS_RECEIVER_LOCKED))
        return "--";
    // Here a set bit is the bad case, the reverse of the parity bit above and of what the
    // constant's name suggests.
    return status & HW_STATUS_CHANNEL_VALID ? "Inval" : "Valid";
}

} // namespace

HardwareStatusView::HardwareStatusView(int x, int y, int width, int height, HardwareStatusInstrument* instrument,
                                       BoardControllerBase* boards)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
    , boards(boards ? boards : &g_boardController)
{
    TRACE_FUNCTION();
    font = AntialiasedFontCache::createFont(getQColorSchemeColor(SchemeColor21), getQColorSchemeColor(SchemeColor1),
                                            statusFontSizeFor(width, height), StatusFontCharacters);
    // Size 10 gives a unit of 100, so a hundredth is one pixel; at size 19 the unit is 190 and a
    // line step of 10 is 19 pixels.
    unit = font->getSize() * 100 / 10;
}

HardwareStatusView::~HardwareStatusView()
{
    TRACE_FUNCTION();
    delete font;
}

void HardwareStatusView::paintStaticBackground()
{
    TRACE_FUNCTION();
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void HardwareStatusView::paintStaticForeground()
{
    TRACE_FUNCTION();
    InstrumentView::paintStaticForeground();
}

void HardwareStatusView::paintDynamic()
{
    TRACE_FUNCTION();
    // The texts stay alive in the returned list for the whole loop, so the pointers handed to the
    // font remain valid.
    for (const TextLine& line : getTextLines())
        font->drawText(line.x, line.y, line.text.constData());
}

std::vector<HardwareStatusView::TextLine> HardwareStatusView::getTextLines() const
{
    TRACE_FUNCTION();
    std::vector<TextLine> lines;
    int top = y + units(StatusFirstLine);
    lines.push_back({x, top, QByteArray("measured samplerate: ") + QByteArray::number(measuredSamplerate()) + " Hz"});
    // This step and the one at the start of addDomain() together leave an empty line above the
    // first domain.
    top += units(StatusLineHeight);
    for (Domain* domain : boards->getDomains()) {
        if (isShown(domain))
            addDomain(lines, domain, top);
    }
    return lines;
}

QByteArray HardwareStatusView::frequencyText(int counter)
{
    // A counter of 2049 gives 47976 Hz, with the rounding 48026, hence "48k" instead of "47k". A
    // counter of 0 skips the division and ends at 50, which the range check below turns into an
    // empty text.
    const int hz = (counter != 0 ? StatusFrequencyClockHz / counter : 0) + StatusFrequencyRounding;
    if (hz <= StatusLowestShownHz || hz > StatusHighestShownHz)
        return QByteArray();
    return QByteArray::number(hz / 1000) + 'k';
}

QByteArray HardwareStatusView::phaseText(int phase, int samplerate)
{
    // Wide enough for any counter: both parts come out non-negative.
    long long degreeTenths = phase * StatusTenthDegreesPerFrame / StatusPhaseSteps;
    // 512 steps are 128 unit intervals, so a step is a quarter of one, or 10 / 4 tenths.
    long long unitTenths = phase * 10LL / 4;
    char sign = ' ';
    if (degreeTenths >= StatusHalfFrameTenthDegrees) {
        degreeTenths -= StatusHalfFrameTenthDegrees;
        unitTenths -= StatusHalfFrameTenthUnits;
    } else {
        sign = '-';
        // The sign is printed separately, so the magnitudes are kept positive; a negative value
        // would also put a minus into the decimal digit.
        degreeTenths = StatusHalfFrameTenthDegrees - degreeTenths;
        unitTenths = StatusHalfFrameTenthUnits - unitTenths;
    }
    const QByteArray angles = QString::asprintf("%c%lld.%lld deg  ::  %c%lld.%lld UI :: ", sign, degreeTenths / 10,
                                                degreeTenths % 10, sign, unitTenths / 10, unitTenths % 10)
                                  .toLatin1();
    // Returning here also keeps the division below from running with a rate of 0.
    if (samplerate <= 0)
        return angles + sign + "- us";
    const auto microseconds =
        float(double(float(unitTenths)) / 10.0 / double(float(samplerate)) * 1000000.0 / StatusUnitIntervalsPerFrame);
    return angles + QString::asprintf("%c%3.2f us", sign, double(microseconds)).toLatin1();
}

bool HardwareStatusView::isShown(Domain* domain) const
{
    // Analog and generator domains must be ruled out first, since the comparison below would
    // accept them as not being SDI.
    if (!domain || dynamic_cast<AnalogDomain*>(domain) || dynamic_cast<GeneratorDomain*>(domain))
        return false;
    const bool sdiSelected = instrument && instrument->isSdiSelected();
    // True when both sides agree: an SDI domain while SDI is selected, another domain while it is
    // not.
    return (dynamic_cast<SdiDomain*>(domain) != nullptr) == sdiSelected;
}

// Takes the top of the preceding line and leaves it one line below its last row. The step at the
// start of the next domain then produces the empty line between two tables.
void HardwareStatusView::addDomain(std::vector<TextLine>& lines, Domain* domain, int& top) const
{
    top += units(StatusLineHeight);
    lines.push_back({x, top, QByteArray("Domain: ") + domain->getLabel().toLatin1()});
    top += units(StatusLineHeight);
    lines.push_back({x, top, "Input"});
    int column = x;
    for (int k = 0; k < int(std::size(StatusHeaderTitles)); ++k) {
        column += units(StatusHeaderOffsets[k]);
        lines.push_back({column, top, StatusHeaderTitles[k]});
    }
    top += units(StatusLineHeight);
    const bool sdiSelected = instrument && instrument->isSdiSelected();
    // With SDI selected the rows begin at the instrument's channel; otherwise at the first input.
    const int firstChannel = sdiSelected ? instrument->getSdiChannelIndex() : 0;
    int pair = 0;
    int rows = 0;
    for (int channel = 0; channel < domain->getInputChannelCount(); ++channel) {
        if (channel < firstChannel)
            continue;
        // Leaving here keeps top correct, because it was already moved past the eighth row.
        if (rows == StatusRowsPerDomain)
            return;
        addRow(lines, domain, channel, pair, top);
        if (channel % 2 == 1)
            ++pair;
        ++rows;
        top += units(StatusLineHeight);
    }
}

// Channels are taken in twos, 0 with 1, 2 with 3: both rows show label, signal, parity and
// validity, while frequency and phase appear once, written with the odd channel and raised towards
// the even one above it.
void HardwareStatusView::addRow(std::vector<TextLine>& lines, Domain* domain, int channel, int pair, int top) const
{
    const bool secondOfPair = channel % 2 == 1;
    lines.push_back({x, top, domain->getPhysicalChannelLabel(channel).toLatin1() + ':'});
    const int status = receiverStatusByte(domain->calculateHwStatusIndex(channel));
    if (secondOfPair) {
        const QByteArray frequency = frequencyText(g_cyclone ? g_cyclone->getAesFrequency(pair) : 0);
        if (!frequency.isEmpty())
            lines.push_back({x + units(StatusFrequencyColumn), top - StatusFrequencyRaisePixels, frequency});
    }
    int column = x + units(StatusSignalColumn);
    lines.push_back({column, top, statusSignalText(status)});
    column += units(StatusColumnWidth);
    lines.push_back({column, top, statusParityText(status)});
    column += units(StatusColumnWidth);
    lines.push_back({column, top, statusValidityText(status)});
    if (!secondOfPair)
        return;
    column += units(StatusColumnWidth);
    const bool locked = status & HW_STATUS_RECEIVER_LOCKED;
    // The phase is read only for a locked receiver; otherwise the text is empty, but its line is
    // still added, unlike that of an empty frequency.
    const QByteArray phase =
        locked && g_cyclone
            ? phaseText(g_cyclone->getAesPhase(domain->calculateFrequencyPhaseIndex(channel)), measuredSamplerate())
            : QByteArray();
    // Half a line up, which puts the phase midway between the pair's two rows.
    lines.push_back({column, top - units(StatusPhaseRaise), phase});
}
