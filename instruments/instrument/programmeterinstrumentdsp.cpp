/*
 * Links the meter to its DSP outputs, computes the correction and gain words for the DSP programs,
 * and turns the words read back into levels, over flags and numeric texts. startDspConfig() has to
 * drop the old outputs before setupDsp() lets new ones attach, because attaching appends to the
 * lists. Readings then index those lists by channel and fall back to a neutral value where nothing
 * is attached. Numeric texts and the gain step rely on the scale cached in m_ppmScale by
 * setupDsp(), while the correction words look the scale up afresh from the PPM configuration.
 */
#include "instrument/programmeterinstrument.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "hardware/board/boardcontroller.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Room for the longest numeric text; each display operation has its own buffer.
constexpr size_t DisplayTextSize = 32;
// File-level buffers are shared by all meter instances, so a text that must outlive the next call
// of the same operation, even on another meter, has to be copied.
char s_ppmBalNumText[DisplayTextSize];
char s_splNumText[DisplayTextSize];
char s_sumDiffNumText[DisplayTextSize];

// 2^23 - 1 for level words and 2^20 for gain words; a level of 0 dB therefore gives 8388607 as a
// numeric word and a factor of 1 gives 1048576 as a gain word.
constexpr float FullScale = 8388607.0f;
constexpr float UnityGain = 1048576.0f;
// Word 3 of a true-peak scale.
constexpr int TruepeakNumericReference = 4194303;
// The bar words are an eighth of the level.
constexpr float BarDivisor = 8.0f;
// Lead scales take the bar and numeric references 9 dB apart from the headroom.
constexpr float LeadOffset = 9.0f;
// Analog inputs: 6 dB less the channel's calibration; references against 24 dB.
constexpr float AnalogLevel = 6.0f;
constexpr float AnalogNhkBase = 24.0f;
constexpr float AnalogBarLevel = 0.4f;
// The loudness bars of analog groups beside PPM bars sit 9 dB up.
constexpr double AnalogLoudnessGainPower = 0.45;

// What a numeric readout shows when it has nothing to show.
char* blankIfEmpty(char* buffer)
{
    // Needs room for two characters. Callers clear the first character before formatting, so a
    // path that writes nothing ends up as a single space.
    if (buffer[0] == '\0') {
        buffer[0] = ' ';
        buffer[1] = '\0';
    }
    return buffer;
}

// The divisor 20 makes this an amplitude factor: 0 dB gives 1, 20 dB gives 10 and -6 dB about
// 0.501.
float powerOfLevel(float db)
{
    return float(std::pow(10.0, double(db) / 20.0));
}

int barWord(float db)
{
    // 0 dB gives 8388607 / 8, truncated to 1048575, which leaves a bar word about 18 dB of room
    // below full scale.
    return saturatedTruncation(powerOfLevel(db) / BarDivisor * FullScale);
}

int numericWord(float db)
{
    // Positive levels go beyond FullScale: +6 dB is about twice 8388607. An int is exceeded only
    // above roughly 48 dB, hence the saturating conversion.
    return saturatedTruncation(powerOfLevel(db) * FullScale);
}

int gainWord(float power)
{
    return saturatedTruncation(power * UnityGain);
}

// T has to derive from OutputData for the member pointer to apply, which lets one bounds and null
// check serve both the PPM and the loudness list.
template <typename T>
int readingOf(const std::vector<T*>& outputs, int i, int (OutputData::*read)())
{
    if (i < 0 || i >= int(outputs.size()) || !outputs[size_t(i)])
        return 0;
    return (outputs[size_t(i)]->*read)();
}

template <typename T>
int dspIndexOf(const std::vector<T*>& outputs, int i)
{
    if (i < 0 || i >= int(outputs.size()) || !outputs[size_t(i)])
        return -1;
    return outputs[size_t(i)]->getDspDataIndex();
}

template <typename T>
int dspNumberOf(const std::vector<T*>& outputs)
{
    if (outputs.empty() || !outputs.front() || !outputs.front()->getDsp())
        return -1;
    Dsp* dsp = outputs.front()->getDsp();
    // Numbers the cores consecutively, two per DSP: DSP 3, core 1 gives 7. The result is unique
    // only while the core number is 0 or 1.
    return dsp->getDspNumber() * 2 + dsp->getCoreNumber();
}

} // namespace

void ProgramMeterInstrument::startDspConfig()
{
    TRACE_FUNCTION();
    // The lists are only ever appended to by the set-up, so without clearing them channel 0 would
    // still read the output of the previous configuration.
    clearPpmBalOutputData();
    clearSplOutputData();
    m_ppmDsp = nullptr;
    m_stereoCorrelatorIndex = 0;
}

void ProgramMeterInstrument::setupDsp()
{
    TRACE_FUNCTION();
    // Cached before the programs are set up, so that getPpmScale() already answers with the new
    // scale while they attach to this meter.
    m_ppmScale = getConfiguredPpmScale();
    g_dspController.setupProgramMeter(this);
    // The limits are kept in tenths of a dB, so a threshold of -60 dB becomes -600. Without a
    // scale the earlier limit stays.
    if (m_ppmScale)
        m_ppmNumMin = saturatedTruncation(10.0f * m_ppmScale->getNumThreshold());
    LoudnessType* standard = m_audioGroup ? m_audioGroup->getLoudnessType() : nullptr;
    if (standard)
        standard->getMinMaxSplDisplayValues(m_splNumMin, m_splNumMax);
}

Scale* ProgramMeterInstrument::getConfiguredPpmScale() const
{
    const BarConfig* config = getPpmBarConfig();
    return config ? g_scaleManager.getScale(config->getScaleName()) : nullptr;
}

bool ProgramMeterInstrument::isGroupDigital() const
{
    // A meter without a group counts as digital. Code on the analog path may therefore use
    // m_audioGroup without a null check, as setupBallistik() does.
    return !m_audioGroup || m_audioGroup->isDigital();
}

// Writes nothing when the scale, the configuration or the record is missing, so the record then
// keeps the caller's values. The channel matters only for analog groups, through its calibration;
// a digital group gets the same words for each channel.
void ProgramMeterInstrument::setupBallistik(int channel, DspPpmChaKorrektur* correction)
{
    TRACE_FUNCTION();
    const Scale* scale = getConfiguredPpmScale();
    const BarConfig* config = getPpmBarConfig();
    if (!scale || !config || !correction)
        return;
    const float headroom = float(config->getHeadroom());
    const float lead = float(getVuLead());
    const PpmBalData balData = PpmDsp::getPpmBalData(config->getIntegrationTime());
    if (isGroupDigital()) {
        // Scales without integration correction use 0 dB, which gives the plain eighth of full
        // scale, 1048575.
        const float c = scale->isIntegrationCorrection() ? balData.digitalCorrection : 0.0f;
        correction->integrationCorrection = int(float(std::pow(10.0, double(c) / 20.0) / 8.0) * FullScale);
        float reference = 0.0f;
        float offset = 0.0f;
        if (scale->isHeadroomBarCalcUseScaleRef()) {
            reference = scale->getRef();
            if (scale->isHeadroomBarCalcUseVariOnPresetHeadroom())
                offset = -headroom + scale->getBarReferenz();
        }
        // On a lead scale this replaces the offset chosen above instead of adding to it; the
        // reference is kept.
        if (scale->isLead())
            offset = -headroom - LeadOffset;
        // The lead raises the bar reference here and lowers the numeric level below. With a
        // headroom of 9 dB and a lead of 3 dB, the bar gets reference - 18 + 3, the numeric
        // readout numeric + 18 - 3 less the scale's own offset.
        correction->barReference = barWord(reference + offset + (scale->isLead() ? lead : 0.0f));
        float numeric = scale->getNumRef();
        float numericOffset = 0.0f;
        // The preset headroom takes the place of the scale's numeric reference, so the two are not
        // summed.
        if (scale->isHeadroomNumCalcUseVariOnPresetHeadroom()) {
            numericOffset = headroom;
            numeric = 0.0f;
        }
        if (scale->isLead())
            numericOffset = headroom + LeadOffset;
        const float level = numeric + numericOffset - scale->getNumRefOffset() - (scale->isLead() ? lead : 0.0f);
        correction->numericReference = scale->isTruepeak() ? TruepeakNumericReference : numericWord(level);
        return;
    }
    // The calibration is in tenths of a dB: a value of 15 gives 6 - 1.5 = 4.5 dB. With a reference
    // of 20 on a scale that corrects for it, 24 - 20 = 4 dB is added, making 8.5 dB.
    float analog = AnalogLevel + float(m_audioGroup->getAnalogCalibration10(channel)) / -10.0f;
    if (scale->isCorrectForReference())
        analog += AnalogNhkBase - float(config->getNhkReference());
    if (scale->isTruepeak())
        puts("\n Analog TRUE PEAK SKALA gewählt");
    correction->integrationCorrection =
        barWord(AnalogBarLevel - balData.analogCorrection + (scale->isLead() ? lead : 0.0f));
    correction->barReference = barWord(analog);
    // The analog level enters with the opposite sign to the bar reference above: 4.5 dB up for the
    // bar is 4.5 dB down for the readout.
    correction->numericReference =
        scale->isTruepeak() ? TruepeakNumericReference : numericWord(scale->getNumRefOffset() - analog);
}

// The gain is an in-out value: for a digital group it is changed only in the PPM-only arrangement
// with a scale that is true-peak or uses its reference, so the caller must set a default
// beforehand.
void ProgramMeterInstrument::calculateSplBallistik(int& gain)
{
    TRACE_FUNCTION();
    const bool ppmArrangement = getBarStyle() == BarStylePpmBar;
    if (!isGroupDigital()) {
        gain = ppmArrangement ? int(UnityGain) : gainWord(float(std::pow(10.0, AnalogLoudnessGainPower)));
        return;
    }
    const Scale* scale = getConfiguredPpmScale();
    if (!ppmArrangement || !scale)
        return;
    if (scale->isTruepeak()) {
        gain = gainWord(powerOfLevel(-6.0f));
    } else if (scale->isHeadroomBarCalcUseScaleRef()) {
        // Without the variable headroom the level is 0 dB, which gives exactly the unity word
        // 1048576.
        const float reference = scale->isHeadroomBarCalcUseVariOnPresetHeadroom() ? scale->getBarReferenz() : 0.0f;
        gain = gainWord(powerOfLevel(reference));
    }
}

float ProgramMeterInstrument::getHeadroom()
{
    TRACE_FUNCTION();
    const BarConfig* config = getPpmBarConfig();
    const float presetHeadroom = config ? float(config->getHeadroom()) : 0.0f;
    // The cached scale decides whether the preset's headroom applies, by a different property for
    // digital and analog groups. Before the first DSP set-up it is null, and the configured
    // scale's own headroom is returned.
    const bool usePreset = m_ppmScale
                           && (isGroupDigital() ? m_ppmScale->isDisplayHeadroomAtHeadroomValue()
                                                : m_ppmScale->isCorrectForReference());
    if (usePreset)
        return presetHeadroom;
    const Scale* scale = getConfiguredPpmScale();
    return scale ? scale->getHeadroom() : 0.0f;
}

std::vector<std::shared_ptr<EnumItem<IntegrationTime>>> ProgramMeterInstrument::getPossibleIntegrationTimes()
{
    TRACE_FUNCTION();
    std::vector<std::shared_ptr<EnumItem<IntegrationTime>>> candidates;
    if (const Scale* scale = getConfiguredPpmScale()) {
        for (IntegrationTime time : scale->getIntegrationTimeList()) {
            // Times that the table does not know are dropped, and so is the entry with value 0 for
            // analog groups.
            auto item = EnumItem<IntegrationTime>::getEnumItem(g_integrationTimes, time);
            if (item && (isGroupDigital() || item->getValue() != 0))
                candidates.push_back(item);
        }
    }
    std::vector<std::shared_ptr<EnumItem<IntegrationTime>>> result;
    // The table drives the outer loop so that the result follows its order whatever order the
    // scale lists its times in.
    for (const auto& tableItem : g_integrationTimes) {
        for (const auto& candidate : candidates) {
            if (candidate->getValue() == tableItem->getValue())
                result.push_back(candidate);
        }
    }
    return result;
}

// Only stores the link: the gains reach the record with updateSumDiffGroup(). The sum is read at
// the given channel and the difference at the next one, so the two must be adjacent.
void ProgramMeterInstrument::setSumDiffInfo(int firstInternalChannel, _DspSdMixGroup* group)
{
    TRACE_FUNCTION();
    m_sumDiffIndex = firstInternalChannel;
    m_sumDiffGroup = group;
}

void ProgramMeterInstrument::updateSumDiffGroup()
{
    TRACE_FUNCTION();
    if (!m_sumDiffGroup)
        return;
    const float a = getSumDiffMode() == SumDiffMode6 ? -6.0f : -3.0f;
    const auto word = [](float db) { return int(double(UnityGain) * std::pow(10.0, double(db / 20.0f))); };
    m_sumDiffGroup->sumGain = word(a);
    // The gain step lifts the difference alone by 20 dB, a factor of ten: from -3 dB to +17 dB,
    // while the sum stays at -3 dB.
    m_sumDiffGroup->differenceGain = word(m_sumDiffGain ? a + 20.0f : a);
}

void ProgramMeterInstrument::updateAndWriteSumDiffGroup()
{
    TRACE_FUNCTION();
    // The record has to be filled before the configuration is sent, or the program would receive
    // the previous gains.
    updateSumDiffGroup();
    if (m_ppmDsp)
        m_ppmDsp->writeConfig();
}

int ProgramMeterInstrument::getPpmDspIndex(int i) const
{
    return dspIndexOf(m_ppmBalOutputDatas, i);
}

int ProgramMeterInstrument::getSplDspIndex(int i) const
{
    return dspIndexOf(m_splOutputDatas, i);
}

int ProgramMeterInstrument::getPpmDspNumber() const
{
    return dspNumberOf(m_ppmBalOutputDatas);
}

int ProgramMeterInstrument::getSplDspNumber() const
{
    return dspNumberOf(m_splOutputDatas);
}

SplOutputData* ProgramMeterInstrument::getSplOutputData(int i) const
{
    if (i < 0 || i >= int(m_splOutputDatas.size()))
        return nullptr;
    return m_splOutputDatas[size_t(i)];
}

int ProgramMeterInstrument::getPpmBal(int i)
{
    return readingOf(m_ppmBalOutputDatas, i, &OutputData::getData);
}

int ProgramMeterInstrument::getPpmBalNum(int i)
{
    return readingOf(m_ppmBalOutputDatas, i, &OutputData::getDataNum);
}

int ProgramMeterInstrument::getSpl(int i)
{
    return readingOf(m_splOutputDatas, i, &OutputData::getData);
}

int ProgramMeterInstrument::getSplNum(int i)
{
    return readingOf(m_splOutputDatas, i, &OutputData::getDataNum);
}

int ProgramMeterInstrument::getSumDiff(int i)
{
    // Other indices are refused because the offset would otherwise reach into channels that belong
    // to something else.
    return m_ppmDsp && (i == 0 || i == 1) ? m_ppmDsp->getData(PpmRxBal, m_sumDiffIndex + i) : 0;
}

int ProgramMeterInstrument::getSumDiffNum(int i)
{
    return m_ppmDsp && (i == 0 || i == 1) ? m_ppmDsp->getData(PpmRxBalNum, m_sumDiffIndex + i) : 0;
}

int ProgramMeterInstrument::getSpotCorrelator()
{
    return m_ppmDsp ? m_ppmDsp->getData(PpmRxPpmCorr, m_stereoCorrelatorIndex) : 0;
}

// Reads the loudness outputs, so a channel without one never reports an over. Digital groups
// choose the flag by the configured PPM scale; analog groups know only the true-peak flag, and
// only while that option is on.
bool ProgramMeterInstrument::isOver(int i)
{
    if (i < 0 || i >= int(m_splOutputDatas.size()) || !m_splOutputDatas[size_t(i)])
        return false;
    SplOutputData* output = m_splOutputDatas[size_t(i)];
    if (isGroupDigital())
        return output->getData(isTruepeak() ? SplRxSplOverTruePeak : SplRxSplOver) != 0;
    return isAnalogTruepeakOverEnabled() && output->getData(SplRxSplOverTruePeak) != 0;
}

char* ProgramMeterInstrument::ppmNumText(int word, char* buffer, size_t size)
{
    buffer[0] = '\0';
    // With the gain step on, the PPM, sum and difference readouts stay blank.
    if (m_gain || !m_ppmScale)
        return blankIfEmpty(buffer);
    if (m_ppmScale->isNumBritishIIa()) {
        // One mark per 4 dB with mark 4 at 0 dB: -8 dB reads 2.0 and +8 dB reads 6.0. Below -16 dB
        // the mark would be negative and the text stays blank.
        const float mark = 4.0f + numericToDb(word) / 4.0f;
        if (mark >= 0.0f)
            snprintf(buffer, size, "%2.1f", double(mark));
    } else {
        numericToString(word, buffer, size, 0, m_ppmNumMin, m_ppmNumMax);
    }
    return blankIfEmpty(buffer);
}

char* ProgramMeterInstrument::getPpmBalNumDisplayValue(int i)
{
    TRACE_FUNCTION();
    return ppmNumText(getPpmBalNum(i), s_ppmBalNumText, DisplayTextSize);
}

char* ProgramMeterInstrument::getSumDiffNumDisplayValue(int i)
{
    TRACE_FUNCTION();
    if (!m_ppmDsp || (i != 0 && i != 1)) {
        s_sumDiffNumText[0] = '\0';
        return blankIfEmpty(s_sumDiffNumText);
    }
    return ppmNumText(getSumDiffNum(i), s_sumDiffNumText, DisplayTextSize);
}

// A group without a standard does not occur; its text stays blank.
char* ProgramMeterInstrument::getSplNumDisplayValue(int i)
{
    TRACE_FUNCTION();
    // The buffer still holds the text of the previous call, which would show again if nothing were
    // written below.
    s_splNumText[0] = '\0';
    LoudnessType* standard = m_audioGroup ? m_audioGroup->getLoudnessType() : nullptr;
    if (standard)
        numericToString(getSplNum(i), s_splNumText, standard->getNumericOffset(), m_splNumMin, m_splNumMax);
    return blankIfEmpty(s_splNumText);
}

// Without a scale there is no gain step to switch.
void ProgramMeterInstrument::setGain(bool on)
{
    TRACE_FUNCTION();
    if (!m_ppmScale)
        return;
    if (m_ppmDsp)
        m_ppmDsp->setGain(on, m_ppmScale->getDGain(), m_ppmBalOutputDatas);
    if (!isGroupDigital() && m_ppmScale->isAGain())
        g_boardController.setAnalogGain(on);
    // Set for digital and analog groups alike; ppmNumText() reads it to blank the readouts. The
    // early return above leaves it as it was.
    m_gain = on;
}
