#include "adccorrectionmenu.h"

#include "application/debug.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaresimulated.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float CorrectionStepDb = 0.05f;
constexpr float MinCorrectionDb = -5.0f;
constexpr float MaxCorrectionDb = 5.0f;
constexpr float DefaultCorrectionDb = 0.0f;

// The FPGA and the analog inputs settle this long after a change.
constexpr int SettleMicroseconds = 100000;

// One second of both channels, interleaved: word k belongs to channel k mod 2.
constexpr int CalibrationSamplerate = 48000;
constexpr int CalibrationChannels = 2;
constexpr int CalibrationWords = CalibrationSamplerate * CalibrationChannels;
// The port is asked again after each poll; words that have not come within the whole
// wait count as silence.
constexpr int PollMicroseconds = 10000;
constexpr int MaxWaitMicroseconds = 2000000;

// A word carries a 24-bit two's-complement sample in its low bits.
constexpr int SampleMask = 0xFFFFFF;
constexpr int MaxSample = 8388607;
constexpr int SampleRange = 0x1000000;

// A +23 dBu input reads this far below full scale once corrected.
constexpr double ExpectedLevelDb = -1.0;
// A wanted correction this large or larger is no calibration signal.
constexpr double AcceptedCorrectionDb = 10.0;

int sampleOf(int word)
{
    const int sample = word & SampleMask;
    return sample > MaxSample ? sample - SampleRange : sample;
}

// The sums of the squared samples, relative to full scale, of each channel.
struct ChannelPower
{
    double sum[CalibrationChannels] = {};
};

// Adds up to count words that follow the port's read position, from the channel that
// word number taken belongs to on, and moves the read position past them. Returns how
// many it took; 0 when the port has none or no ring.
int takeAvailableWords(ChannelPower& power, int taken, int count)
{
    const int size = sscGetBufferSize();
    const int* ring = sscGetReadBuffer();
    if (!ring || size <= 0)
        return 0;
    const int available = std::min({sscUpdateReadInfo(), size, count});
    if (available <= 0)
        return 0;
    const int start = (sscGetReadIndexStart() % size + size) % size;
    for (int i = 0; i < available; ++i) {
        const double sample = double(sampleOf(ring[(start + i) % size])) / MaxSample;
        power.sum[(taken + i) % CalibrationChannels] += sample * sample;
    }
    sscAdvanceReadIndex(available);
    return available;
}

// One second of the port's stream, polled through the hardware layer within the wait.
ChannelPower readCalibrationSignal()
{
    ChannelPower power;
    int taken = 0;
    int waited = 0;
    while (taken < CalibrationWords) {
        const int words = takeAvailableWords(power, taken, CalibrationWords - taken);
        taken += words;
        if (words > 0)
            continue;
        if (waited >= MaxWaitMicroseconds)
            break;
        waitMicroseconds(PollMicroseconds);
        waited += PollMicroseconds;
    }
    return power;
}

// The peak level in dB of a sine relative to full scale, twice its mean square, in
// thousandths rounded by a quarter; minus infinity for a silent channel.
double levelDb(double sum)
{
    const double level = 10.0 * std::log10(2.0 * sum / CalibrationSamplerate);
    const double thousandths = level * 1000.0 + (level >= 0.0 ? 0.25 : -0.25);
    return std::trunc(thousandths) / 1000.0;
}

} // namespace

// The routing, the reference rate and the status come before the first table write.
AdcCorrectionMenu::AdcCorrectionMenu(Board* board)
    : board(board)
{
    TRACE_FUNCTION();
    if (!board || !g_cyclone)
        return;
    g_cyclone->routeAnalogBoardInputToDigitalOutput(board);
    g_cyclone->updateReferenceSamplerate();
    waitMicroseconds(SettleMicroseconds);
    g_cyclone->updateStatus();
    g_cyclone->writeAdcCorrectionTable();
}

AdcCorrectionMenu::~AdcCorrectionMenu()
{
    TRACE_FUNCTION();
}

QString AdcCorrectionMenu::getTitle()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("AdcCorrectionMenu", "ADC Correction, board in slot %1")
        .arg(board ? board->getSlot() + 1 : 0);
}

QString AdcCorrectionMenu::getHelpName()
{
    TRACE_FUNCTION();
    return QStringLiteral("AdcCorrectionMenu");
}

// A page without a board shows nothing to edit.
void AdcCorrectionMenu::show()
{
    TRACE_FUNCTION();
    loadedChannels = 0;
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent || !board) {
        finishContent();
        return;
    }
    newRow();
    for (int channel = 0; channel < ShownChannelCount; ++channel) {
        initField(channel);
        std::printf(" Analog Wert: Cha %i  --> %4.2f\n", channel, double(corrections[size_t(channel)].getValue()));
        addCompactFieldRow(&corrections[size_t(channel)], CorrectionStepDb, true);
    }
    loadedChannels = ShownChannelCount;
    newRow();
    addButton(getCurrentRow(), QCoreApplication::translate("AdcCorrectionMenu", "Auto-Calibrate (+23 dBu input)"),
              &AdcCorrectionMenu::onCalibrate);
    finishContent();
}

void AdcCorrectionMenu::initField(int channel)
{
    TRACE_FUNCTION();
    NumericAttribute<float>& field = corrections[size_t(channel)];
    field.init(nullptr, QString(), QCoreApplication::translate("AdcCorrectionMenu", "Channel %1").arg(channel + 1),
               board->getAdcCorrectionDb(channel), MinCorrectionDb, MaxCorrectionDb, DefaultCorrectionDb,
               QStringLiteral("dB"));
    field.setLabelLookup(Attribute::LabelLookup::AsItIs);
    field.setFormatString("%.2f");
}

NumericAttribute<float>* AdcCorrectionMenu::getCorrectionAttribute(int channel)
{
    if (channel < 0 || channel >= Board::AdcCorrectionCount)
        return nullptr;
    return &corrections[size_t(channel)];
}

void AdcCorrectionMenu::updateMainButtons()
{
    TRACE_FUNCTION();
    MenuScreen::updateMainButtons();
    applyFields();
    writeCorrectionTable();
}

void AdcCorrectionMenu::applyFields()
{
    TRACE_FUNCTION();
    for (int channel = 0; board && channel < loadedChannels; ++channel)
        board->setAdcCorrectionDb(channel, corrections[size_t(channel)].getValue());
}

void AdcCorrectionMenu::writeCorrectionTable()
{
    TRACE_FUNCTION();
    if (board && g_cyclone)
        g_cyclone->writeAdcCorrectionTable();
}

void AdcCorrectionMenu::storeInEeprom()
{
    TRACE_FUNCTION();
    if (!board)
        return;
    applyFields();
    board->saveAdcCorrectionToEeprom();
}

bool AdcCorrectionMenu::onSave()
{
    TRACE_FUNCTION();
    storeInEeprom();
    return true;
}

bool AdcCorrectionMenu::onBack()
{
    TRACE_FUNCTION();
    storeInEeprom();
    return true;
}

// The fields take the stored values too: the frame applies them once more before the
// menu closes.
bool AdcCorrectionMenu::onCancel()
{
    TRACE_FUNCTION();
    if (!board)
        return true;
    board->loadAdcCorrectionFromEeprom();
    writeCorrectionTable();
    for (int channel = 0; channel < loadedChannels; ++channel)
        corrections[size_t(channel)].setValue(board->getAdcCorrectionDb(channel));
    return true;
}

// The fields take the results at once as well, so that no frame writes the old values
// back before the rebuild.
void AdcCorrectionMenu::onCalibrate()
{
    TRACE_FUNCTION();
    if (!board)
        return;
    float previousDb[ShownChannelCount];
    for (int channel = 0; channel < ShownChannelCount; ++channel) {
        previousDb[channel] = channel < loadedChannels ? corrections[size_t(channel)].getValue()
                                                       : board->getAdcCorrectionDb(channel);
        board->setAdcCorrectionDb(channel, 0.0f);
    }
    writeCorrectionTable();
    waitMicroseconds(SettleMicroseconds);
    // Only what arrives from now on was measured with the corrections off.
    sscAdvanceReadIndex(sscUpdateReadInfo());
    const ChannelPower power = readCalibrationSignal();

    double levels[ShownChannelCount];
    for (int channel = 0; channel < ShownChannelCount; ++channel) {
        levels[channel] = levelDb(power.sum[channel]);
        std::printf("%i: %.3f\n", channel, levels[channel]);
    }
    std::printf("\n");
    for (int channel = 0; channel < ShownChannelCount; ++channel) {
        const double wantedDb = ExpectedLevelDb - levels[channel];
        const bool accepted = std::fabs(wantedDb) < AcceptedCorrectionDb;
        board->setAdcCorrectionDb(channel, accepted ? float(wantedDb) : previousDb[channel]);
        if (channel < loadedChannels)
            corrections[size_t(channel)].setValue(board->getAdcCorrectionDb(channel));
    }
    writeCorrectionTable();
    board->saveAdcCorrectionToEeprom();
    showThis();
}
