/*
 * Builds level scales from text files or linear dB ranges, then maps levels to positions,
 * positions to levels, and both into a word table for the DSP. load and createDbLinear go through
 * startFill and, once the ticks exist, finishFill, which derives integer pairs, words and the
 * fall-back rate from them. Ticks must rise in level and position, because the look-ups stop at
 * the first tick at or above the value sought. initScaleDefines has to fill g_integrationTimes
 * before a file naming integration times is loaded.
 */
#include "utility/scale.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "utility/saturatedint.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <vector>

EnumItemList<IntegrationTime> g_integrationTimes;

namespace {

// Equals 2^23 - 1, which a float still holds exactly.
constexpr float FullScaleWord = 8388607.0f;
constexpr int32_t EndMarkerWord = 8388607;
constexpr int32_t UnityGainWord = 1048576;
constexpr float DefaultBarReferenz = 25.0f;
// Digital full scale stands at this analogue level; analogue scales are shifted by the difference.
constexpr float AnalogFullScaleDbu = 24.0f;
// readLine also stores a terminating zero, so one read takes at most 99 bytes.
constexpr int LineBufferSize = 100;
// A synthetic scale wider than this would put every tick at position 0.
constexpr long long MaxLinearSpan = 1000;

// Start values of the eight header words. calculateDerivedValues overwrites words 0 and 2,
// calculateFallbackRate word 4. The tick pairs of the DSP table begin right behind them at index
// 8, so the length must not change alone.
const int32_t skalaInitDaten[8] = {1048576, 1048576, 511, 0, 1600, 0, 0, 0};

struct IntegrationTimeRow {
    IntegrationTime value;
    const char* key;
    const char* label;
};

const IntegrationTimeRow IntegrationTimeRows[] = {
    {IntegrationTimeSample, "IntegrationTimeSample", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "Sample")},
    {IntegrationTime01, "IntegrationTime01", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "0.1 ms")},
    {IntegrationTime1, "IntegrationTime1", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "1 ms")},
    {IntegrationTime10, "IntegrationTime10", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "10 ms")},
    {IntegrationTime20, "IntegrationTime20", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "20 ms")},
    {IntegrationTime300, "IntegrationTime300", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "300 ms")},
    {IntegrationTime150, "IntegrationTime150", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "150 ms")},
};

// processDefinition casts the index of the matching word to Domain, so the order has to follow
// that enum.
const char* const DomainWords[] = {
    "ANALOG", "DIGITAL", "RTA", "SPL", "CORRELATOR", "LRA", "GRM", "MONITORING", "LOUDNESSMC",
};

// Definition keywords in the order they are tried; a keyword that is the prefix
// of a longer one comes after it.
enum Keyword {
    KeyScaleName,
    KeyUnit,
    KeyCorrectionScaling,
    KeyScaleAbsolute,
    KeyShortName,
    KeyLoudness,
    KeyDomain,
    KeyFsDbu,
    KeyBlitsCorrection,
    KeyBarReferenz,
    KeyNumReferenzOffset,
    KeyNumReferenz,
    KeyFallback,
    KeyNumThreshold,
    KeyNumDisplayThresholdLow,
    KeyNumDisplayThresholdHigh,
    KeyCorrectForReference,
    KeySplGain,
    KeySplRef,
    KeySpl,
    KeyPhSampleFb,
    KeyUseLead,
    KeyDisplayHeadroomAtHeadroomValue,
    KeyTruePeak,
    KeyIntegrationCorrection,
    KeyAllowPresetHeadroomChange,
    KeyNumBritishIIa,
    KeyHeadroomBarCalcUseVariOnPresetHeadroom,
    KeyHeadroomNumCalcUseVariOnPresetHeadroom,
    KeyHeadroomBarCalcUseScaleRef,
    KeyHeadroom,
    KeyOrder,
    KeyAGain,
    KeyDGain,
    KeyIntegrationTimeList,
    KeyIntegrationTimeDefault,
    KeyDebug,
    KeyBasicPpm,
    KeyNoFineScale,
};

struct KeywordRow {
    Keyword keyword;
    const char* text;
};

// Searched from the top with the first match winning, so the order of these rows, not the enum
// values, decides between SplRef and Spl.
const KeywordRow KeywordRows[] = {
    {KeyScaleName, "ScaleName"},
    {KeyUnit, "unit"},
    {KeyCorrectionScaling, "CorrectionScaling"},
    {KeyScaleAbsolute, "ScaleAbsolute"},
    {KeyShortName, "ShortName"},
    {KeyLoudness, "Loudness"},
    {KeyDomain, "Domain"},
    {KeyFsDbu, "FS_DBU"},
    {KeyBlitsCorrection, "BlitsCorrection"},
    {KeyBarReferenz, "BarReferenz"},
    {KeyNumReferenzOffset, "NumReferenzOffset"},
    {KeyNumReferenz, "NUMREFERENZ"},
    {KeyFallback, "FALLBACK"},
    {KeyNumThreshold, "NumThreshold"},
    {KeyNumDisplayThresholdLow, "NumDisplayThresholdLow"},
    {KeyNumDisplayThresholdHigh, "NumDisplayThresholdHigh"},
    {KeyCorrectForReference, "CorrectForReference"},
    {KeySplGain, "SplGain"},
    {KeySplRef, "SplRef"},
    {KeySpl, "Spl"},
    {KeyPhSampleFb, "PHSAMPLEFB"},
    {KeyUseLead, "USELEAD"},
    {KeyDisplayHeadroomAtHeadroomValue, "DisplayHeadroomAtHeadroomValue"},
    {KeyTruePeak, "TruePeak"},
    {KeyIntegrationCorrection, "IntegrationCorrection"},
    {KeyAllowPresetHeadroomChange, "AllowPresetHeadroomChange"},
    {KeyNumBritishIIa, "NumBritishIIa"},
    {KeyHeadroomBarCalcUseVariOnPresetHeadroom, "HeadroomBarCalcUseVariOnPresetHeadroom"},
    {KeyHeadroomNumCalcUseVariOnPresetHeadroom, "HeadroomNumCalcUseVariOnPresetHeadroom"},
    {KeyHeadroomBarCalcUseScaleRef, "HeadroomBarCalcUseScaleRef"},
    {KeyHeadroom, "Headroom"},
    {KeyOrder, "Order"},
    {KeyAGain, "AGain"},
    {KeyDGain, "DGain"},
    {KeyIntegrationTimeList, "INTEGRATIONTIMELIST"},
    {KeyIntegrationTimeDefault, "INTEGRATIONTIMEDEFAULT"},
    {KeyDebug, "DEBUG"},
    {KeyBasicPpm, "BASICPPM"},
    {KeyNoFineScale, "NOFINESCALE"},
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Numbers in scale files always use the C notation, whatever the process locale.
locale_t cLocale()
{
    // Created on first use and kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// Leading blanks skipped, trailing text ignored, 0 without a number. Results
// stay inside the float range so later conversions are defined.
float readNumber(const QByteArray& text)
{
    // An overflowing text such as 1e999 parses as infinity and comes out as FLT_MAX.
    const double value = strtod_l(text.constData(), nullptr, cLocale());
    if (std::isnan(value))
        return 0.0f;
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return float(value);
}

// Reading stops at the first character that is no digit, so 12.7 gives 12. Text without a number
// gives 0.
int32_t readInteger(const QByteArray& text)
{
    const long long value = strtoll(text.constData(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int32_t(value);
}

// Amplitude ratio of a dB value: 0 gives 1, -20 gives 0.1 and 20 gives 10.
float powerOfDb(double db)
{
    return float(std::pow(10.0, db / 20.0));
}

// 0 dB gives 8388607 and -20 dB gives 838860. Levels above 0 dB go past full scale and stop only
// at the int limit, from about 48 dB up.
int32_t levelWord(float db)
{
    return saturatedTruncation(FullScaleWord * powerOfDb(db));
}

// getValueByDb multiplies a level difference of up to 2^32 by a position difference of the same
// size and by 100, which needs more than 64 bits.
__extension__ typedef __int128 WideInt;

int32_t saturateWide(WideInt value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int32_t(value);
}

// Copies ASCII text into a tick field; other characters become "?", and text
// that does not fit is cut with a warning.
void copyLabel(const QByteArray& field, char (&target)[Scale::LabelSize], const QString& scaleName)
{
    const QString text = QString::fromUtf8(field).trimmed();
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text)
        ascii.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    if (ascii.size() > Scale::LabelSize - 1) {
        qDebug("warning: scale %s: label \"%s\" cut to %d characters", qPrintable(scaleName), ascii.constData(),
               Scale::LabelSize - 1);
        ascii.truncate(Scale::LabelSize - 1);
    }
    // Clearing the whole field first guarantees a terminating zero, since at most LabelSize - 1
    // characters are copied.
    std::memset(target, 0, sizeof(target));
    std::memcpy(target, ascii.constData(), size_t(ascii.size()));
}

QByteArray leftTrimmed(const QByteArray& text)
{
    int start = 0;
    while (start < text.size() && isBlank(text.at(start)))
        ++start;
    return text.mid(start);
}

// Scale files write only the end of the key: 10 is looked up as IntegrationTime10.
IntegrationTime integrationTimeByKey(const QByteArray& suffix)
{
    const QString key = QStringLiteral("IntegrationTime") + QString::fromUtf8(suffix);
    return EnumItem<IntegrationTime>::getValue(g_integrationTimes, key);
}

} // namespace

// Appends to the global list without clearing it, so it is meant to run once, before the first
// look-up by key.
void initScaleDefines()
{
    TRACE_FUNCTION();
    for (const IntegrationTimeRow& row : IntegrationTimeRows) {
        g_integrationTimes.push_back(std::make_shared<EnumItem<IntegrationTime>>(
            row.value, QString::fromLatin1(row.key), QString::fromLatin1(row.label),
            QStringLiteral("IntegrationTime")));
    }
}

Scale::Scale()
{
    TRACE_FUNCTION();
    std::memcpy(m_dspHeader, skalaInitDaten, sizeof(m_dspHeader));
    // These choices stand unless the file has an INTEGRATIONTIMELIST line, which replaces them.
    m_integrationTimes = {IntegrationTime10, IntegrationTime20, IntegrationTime1, IntegrationTime01,
                          IntegrationTimeSample};
}

Scale::~Scale()
{
    TRACE_FUNCTION();
    clearTicks();
    delete[] m_dspTable;
}

QString Scale::defaultFolder()
{
    TRACE_FUNCTION();
    // The plug-in works in its instrument resource folder; the scales sit beside it.
    return QDir::currentPath() + QStringLiteral("/../scale/");
}

// Nulling the pointers makes a repeated call harmless, and the count of 0 keeps the look-ups away
// from the freed arrays.
void Scale::clearTicks()
{
    TRACE_FUNCTION();
    delete[] m_ticks;
    delete[] m_pairs;
    m_ticks = nullptr;
    m_pairs = nullptr;
    m_tickCount = 0;
}

void Scale::startFill(const QString& name)
{
    TRACE_FUNCTION();
    m_name = name;
    m_barReferenz = DefaultBarReferenz;
    // 25 - 24 gives an offset of 1, taken from the default and not from a BarReferenz line read
    // later.
    m_analogOffset = DefaultBarReferenz - AnalogFullScaleDbu;
    clearTicks();
}

bool Scale::load(const QString& fileName, const QString& folder)
{
    TRACE_FUNCTION();
    // Only the last extension goes: a.b.txt is named a.b.
    const int dot = int(fileName.lastIndexOf(QLatin1Char('.')));
    // Runs before the file is opened, so a failed open leaves the new name and no ticks.
    startFill(dot < 0 ? fileName : fileName.left(dot));

    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QFile file(path + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    std::vector<_scale> ticks;
    int tickLines = 0;
    char buffer[LineBufferSize];
    while (!file.atEnd()) {
        // Lines longer than the buffer arrive in pieces, each handled as a line.
        const qint64 read = file.readLine(buffer, sizeof(buffer));
        if (read <= 0)
            break;
        // strnlen ends the line at an embedded zero byte.
        QByteArray line(buffer, int(strnlen(buffer, size_t(read))));
        if (line.endsWith('\n'))
            line.chop(1);
        // A semicolon starts a comment anywhere in the line, even inside a label.
        const int comment = int(line.indexOf(';'));
        if (comment >= 0)
            line.truncate(comment);
        // Also keeps line.at(0) below from reading an empty line.
        if (line.trimmed().isEmpty())
            continue;
        // The mark must be the very first character. An indented line, or one that starts with
        // anything else, is skipped without a message.
        if (line.at(0) == '@') {
            processDefinition(line.mid(1));
        } else if (line.at(0) == ':') {
            // Tick lines beyond MaxTicks are dropped, but reading goes on because definitions may
            // still follow.
            if (tickLines++ >= MaxTicks)
                continue;
            _scale tick;
            parseTick(line.mid(1), tick);
            tick.index = int32_t(ticks.size());
            ticks.push_back(tick);
        }
    }

    m_tickCount = int(ticks.size());
    if (m_tickCount > 0) {
        m_ticks = new _scale[size_t(m_tickCount)];
        std::copy(ticks.begin(), ticks.end(), m_ticks);
    }
    // Has to wait for the end of the file: a BarReferenz or FALLBACK line may stand below the
    // ticks it affects.
    finishFill();
    return true;
}

void Scale::processDefinition(const QByteArray& text)
{
    TRACE_FUNCTION();
    const QByteArray body = text.trimmed();
    const QByteArray upper = body.toUpper();
    int blank = 0;
    // The value is what follows the first blank: Headroom 10 gives 10. A keyword standing alone
    // has an empty value, which reads as 0 where a number is expected.
    while (blank < body.size() && !isBlank(body.at(blank)))
        ++blank;
    const QByteArray value = body.mid(blank).trimmed();

    const KeywordRow* match = nullptr;
    for (const KeywordRow& row : KeywordRows) {
        // Compares only as many characters as the table text has, ignoring case. SPLREF 94
        // therefore meets SplRef before the shorter Spl, and extra letters behind a keyword do not
        // prevent a match.
        if (qstrnicmp(upper.constData(), row.text, uint(std::strlen(row.text))) == 0) {
            match = &row;
            break;
        }
    }
    if (!match) {
        qDebug("-------------> ERROR Keywort unbekannt = %s", upper.constData());
        return;
    }

    switch (match->keyword) {
    case KeyScaleName:
        m_longName = QString::fromUtf8(value);
        // Fills in only a missing short name, so a ShortName line wins whether it comes before or
        // after this one.
        if (m_shortName.isEmpty())
            m_shortName = m_longName;
        break;
    case KeyUnit:
        m_unit = QString::fromUtf8(value);
        break;
    case KeyCorrectionScaling:
        m_correctionScaling = true;
        break;
    case KeyScaleAbsolute:
        m_scaleAbsolute = true;
        break;
    case KeyShortName:
        m_shortName = QString::fromUtf8(value);
        break;
    case KeyLoudness:
        m_loudnessNames.append(QString::fromUtf8(value));
        break;
    case KeyDomain: {
        const QByteArray word = value.toUpper();
        int found = -1;
        for (int i = 0; i < int(sizeof(DomainWords) / sizeof(DomainWords[0])); ++i) {
            if (word == DomainWords[i]) {
                found = i;
                break;
            }
        }
        // Unlike keywords, the domain has to match as a whole word. An unknown one leaves the
        // previous domain in place.
        if (found < 0) {
            printf("WARNING: Scale with unknown domain found!");
            fflush(stdout);
            break;
        }
        m_domain = Domain(found);
        if (m_domain == DomainSpl)
            m_spl = true;
        break;
    }
    case KeyFsDbu:
        m_fsDbu = readNumber(value);
        break;
    case KeyBlitsCorrection:
        m_blitsCorrection = readNumber(value);
        break;
    case KeyBarReferenz:
        m_barReferenz = readNumber(value);
        // The offset is applied as the line is read, so a Domain line must come first to count
        // here. With the offset of 1, an analog value of 20 is stored as 21.
        if (m_domain == DomainAnalog)
            m_barReferenz += m_analogOffset;
        break;
    case KeyNumReferenzOffset:
        m_numReferenzOffset = readNumber(value);
        break;
    case KeyNumReferenz:
        m_numReferenz = readNumber(value);
        // Depends on the order of lines in the same way as BarReferenz.
        if (m_domain == DomainAnalog)
            m_numReferenz += m_analogOffset;
        break;
    case KeyFallback: {
        const QList<QByteArray> parts = value.split(',');
        if (parts.size() < 3) {
            // Without all three values no fall-back can be computed.
            qDebug("warning: scale %s: FALLBACK needs time, from level and to level", qPrintable(m_name));
            // A time of 0 makes calculateFallbackRate set the rate to 0.
            m_fallbackTimeMs = 0;
            break;
        }
        m_fallbackTimeMs = readInteger(parts.at(0));
        m_fallbackFromDb = readNumber(parts.at(1));
        m_fallbackToDb = readNumber(parts.at(2));
        break;
    }
    case KeyNumThreshold:
        m_numThreshold = readNumber(value);
        break;
    case KeyNumDisplayThresholdLow:
        m_numDisplayThresholdLow = readNumber(value);
        break;
    case KeyNumDisplayThresholdHigh:
        m_numDisplayThresholdHigh = readNumber(value);
        break;
    case KeyCorrectForReference:
        m_correctForReference = true;
        break;
    case KeySplGain:
        m_splGain = readNumber(value);
        break;
    case KeySplRef:
        m_splRef = readNumber(value);
        m_splRefAvailable = true;
        break;
    case KeySpl:
        m_spl = true;
        break;
    case KeyPhSampleFb:
        m_phWithFallback = true;
        break;
    case KeyUseLead:
        m_lead = true;
        break;
    case KeyDisplayHeadroomAtHeadroomValue:
        m_displayHeadroomAtHeadroomValue = true;
        break;
    case KeyTruePeak:
        m_truePeak = true;
        break;
    case KeyIntegrationCorrection:
        m_integrationCorrection = true;
        break;
    case KeyAllowPresetHeadroomChange:
        m_allowPresetHeadroomChange = true;
        break;
    case KeyNumBritishIIa:
        m_numBritishIIa = true;
        break;
    case KeyHeadroomBarCalcUseVariOnPresetHeadroom:
        m_headroomBarCalcUseVariOnPresetHeadroom = true;
        break;
    case KeyHeadroomNumCalcUseVariOnPresetHeadroom:
        m_headroomNumCalcUseVariOnPresetHeadroom = true;
        break;
    case KeyHeadroomBarCalcUseScaleRef:
        m_headroomBarCalcUseScaleRef = true;
        break;
    case KeyHeadroom:
        m_headroom = readNumber(value);
        break;
    case KeyOrder:
        m_order = readInteger(value);
        break;
    case KeyAGain:
        // Works as a switch: 1 selects a gain of 20, any other number 0.
        m_aGain = readInteger(value) == 1 ? 20.0f : 0.0f;
        break;
    case KeyDGain:
        m_dGain = readNumber(value);
        break;
    case KeyIntegrationTimeList:
        // Dropping the constructor's defaults first makes the file's list a replacement and not an
        // addition.
        m_integrationTimes.clear();
        for (const QByteArray& element : value.split(','))
            m_integrationTimes.append(integrationTimeByKey(element.trimmed()));
        break;
    case KeyIntegrationTimeDefault:
        m_integrationTimeDefault = integrationTimeByKey(value);
        break;
    case KeyDebug:
        m_debug = true;
        break;
    case KeyBasicPpm:
        m_basicPpm = true;
        break;
    case KeyNoFineScale:
        m_fineScale = false;
        break;
    }
}

void Scale::parseTick(const QByteArray& text, _scale& tick) const
{
    TRACE_FUNCTION();
    const QList<QByteArray> fields = text.split(',');
    // Fields past the ninth are ignored, and missing ones leave their members untouched. For
    // example, -20,400,*,*,,,,20 sets level -20, position 400, the reference and major flags and
    // the label 20.
    const int count = int(qMin(fields.size(), qsizetype(9)));
    for (int i = 0; i < count; ++i) {
        // The level needs no trimming, as the number parser skips leading blanks itself. The flag
        // fields do, because only their first character is tested.
        const QByteArray field = i == 0 ? fields.at(i) : leftTrimmed(fields.at(i));
        const char first = field.isEmpty() ? '\0' : field.at(0);
        switch (i) {
        case 0:
            tick.level = readNumber(field);
            break;
        case 1:
            tick.position = readNumber(field);
            break;
        case 2:
            tick.reference = first == '*';
            break;
        case 3:
            tick.major = first == '*';
            break;
        case 4:
            tick.minor = first == '*';
            break;
        case 5:
            tick.secondMinor = first == '*';
            break;
        case 6:
            tick.marker = first == '*' || first == '#';
            break;
        case 7:
            copyLabel(field, tick.label, m_name);
            break;
        case 8:
            copyLabel(field, tick.gainLabel, m_name);
            break;
        }
    }
}

// Common last step of both ways to fill a scale. The derived values must come before the fall-back
// rate, which reads the position words they set.
void Scale::finishFill()
{
    TRACE_FUNCTION();
    delete[] m_pairs;
    m_pairs = nullptr;
    if (m_tickCount > 0) {
        m_pairs = new LevelPosition[size_t(m_tickCount)];
        for (int i = 0; i < m_tickCount; ++i) {
            // Levels are kept in hundredths of a dB, so -20.5 becomes -2050 and getValueByDb can
            // compare whole numbers.
            m_pairs[i].level100 = saturatedTruncation(double(m_ticks[i].level) * 100.0);
            m_pairs[i].position = saturatedTruncation(double(m_ticks[i].position));
        }
    }
    calculateDerivedValues();
    calculateFallbackRate();
}

void Scale::calculateDerivedValues()
{
    TRACE_FUNCTION();
    // The table is built from the words computed below, so the old one is dropped and
    // getDSPScaleTable makes a new one on demand.
    delete[] m_dspTable;
    m_dspTable = nullptr;
    for (int i = 0; i < m_tickCount; ++i) {
        // The first tick flagged as reference wins; without one, m_ref keeps its value.
        if (m_ticks[i].reference) {
            m_ref = m_ticks[i].level;
            break;
        }
    }
    for (int i = 0; i < m_tickCount; ++i) {
        _scale& tick = m_ticks[i];
        // With a bar reference of 25, a tick at -25 gets ratio 1 and the full-scale word, and one
        // at -45 gets ratio 0.1 and the word 838860.
        tick.ratio = powerOfDb(double(m_barReferenz + tick.level));
        tick.levelWord = saturatedTruncation(FullScaleWord * tick.ratio);
        // Positions are thousandths of the scale length: 500 becomes 4194303, half of full scale
        // after truncation.
        tick.positionWord = saturatedTruncation(FullScaleWord * tick.position / 1000.0f);
    }
    m_dspHeader[0] = levelWord(m_numReferenz);
    m_dspHeader[2] = levelWord(m_numThreshold);
}

void Scale::calculateFallbackRate()
{
    TRACE_FUNCTION();
    m_fallbackFromWord = -1;
    m_fallbackToWord = -1;
    for (int i = 0; i < m_tickCount; ++i) {
        // The comparison is exact, so the FALLBACK levels have to be levels of ticks in the file.
        // If several ticks share the level, the last one counts.
        if (m_ticks[i].level == m_fallbackFromDb)
            m_fallbackFromWord = m_ticks[i].positionWord;
        if (m_ticks[i].level == m_fallbackToDb)
            m_fallbackToWord = m_ticks[i].positionWord;
    }
    // Without a configuration the rate counts as 0, which ends in the warning branch below and
    // avoids a division by zero.
    const float vsyncRate = g_globalConfig ? g_globalConfig->getVsyncSamplerate() : 0.0f;
    m_fallbackRate = 0;
    if (m_fallbackTimeMs <= 0) {
        qDebug("warning: scale %s: fall-back time %d ms, no fall-back", qPrintable(m_name), m_fallbackTimeMs);
    } else if (!(vsyncRate > 0.0f)) {
        qDebug("warning: scale %s: no vertical sync rate, no fall-back", qPrintable(m_name));
    } else {
        // Position-word units per millisecond, times the milliseconds of one sync period.
        const long long perMs = (static_cast<long long>(m_fallbackFromWord) - m_fallbackToWord) / m_fallbackTimeMs;
        // From word 8388607 to word 0 in 1700 ms is 4934 per millisecond after integer division.
        // At 60 Hz a period lasts 16.67 ms, so the rate becomes 82233 per sync.
        m_fallbackRate = saturatedTruncation(double(float(perMs)) * (1.0 / double(vsyncRate) * 1000.0));
    }
    m_dspHeader[4] = m_fallbackRate;
}

bool Scale::createDbLinear(const QString& name, int from, int to, int labelStep)
{
    TRACE_FUNCTION();
    // Subtracting in 64 bits keeps extreme int limits from overflowing before the range check.
    const long long span = static_cast<long long>(to) - from;
    // Refusing before startFill leaves the scale's present contents as they were.
    if (span <= 0 || span > MaxLinearSpan) {
        qDebug("warning: linear scale %s from %d to %d refused", qPrintable(name), from, to);
        return false;
    }
    startFill(name);
    m_longName = name;
    m_shortName = name;
    m_unit = QString();
    m_domain = DomainLra;

    // Both ends get a tick, so a range from -60 to 0 has 61.
    m_tickCount = int(span + 1);
    m_ticks = new _scale[size_t(m_tickCount)];
    // Whole thousandths per dB, rounded down: a span of 60 gives 16, which puts the top tick at
    // 960.
    const long long step = 1000 / span;
    for (int i = 0; i < m_tickCount; ++i) {
        const long long v = static_cast<long long>(from) + i;
        _scale& tick = m_ticks[i];
        tick.index = i;
        tick.level = float(v);
        tick.position = float((v - from) * step);
        // A step of 0 labels nothing rather than dividing by zero.
        if (labelStep != 0 && v % labelStep == 0) {
            tick.major = 1;
            // Labels carry no sign: with a label step of 10, the tick at -20 reads 20.
            std::snprintf(tick.label, sizeof(tick.label), "%lld", v < 0 ? -v : v);
        } else {
            tick.minor = 1;
        }
    }
    finishFill();
    return true;
}

// Pixel offset of a level on a bar of the given length, counted from the top: position 0 gives
// length and position 1000 gives 0. Levels above the last tick stay at that tick's position.
int Scale::getValueByDb(float db, int length) const
{
    // Truncated like level100 in finishFill, so a tick's own level finds its exact match.
    const WideInt c = saturatedTruncation(double(db) * 100.0);
    const WideInt len = length;
    WideInt previousLevel = 0;
    WideInt previousPosition = 0;
    for (int i = 0; i < m_tickCount; ++i) {
        const WideInt level = m_pairs[i].level100;
        const WideInt position = m_pairs[i].position;
        if (level >= c) {
            if (level == c)
                return saturateWide(len - (position * len) / 1000);
            // Later ticks cannot get here, since the previous level is then below c. It catches a
            // first tick at level 0, equal to the start value, where the interpolation would
            // divide by zero.
            if (level == previousLevel)
                return length;
            // Interpolates in hundred-thousandths of the length. Between -20 dB at 400 and -10 dB
            // at 700, -15 dB gives 15000 + 40000 = 55000; with length 200 the result is 200 - 110
            // = 90.
            const WideInt part = (c - previousLevel) * ((position - previousPosition) * 100) / (level - previousLevel)
                                 + previousPosition * 100;
            return saturateWide(len - (len * part) / 100000);
        }
        previousLevel = level;
        previousPosition = position;
    }
    if (m_tickCount == 0)
        return 0;
    return saturateWide(len - (WideInt(m_pairs[m_tickCount - 1].position) * len) / 1000);
}

// Inverse of getValueByDb, on a position in thousandths. Between -20 dB at 400 and -10 dB at 700,
// 550 gives -20 + 150 * 10 / 300 = -15. Below the first tick it interpolates from level 0 at
// position 0.
float Scale::getDbByProMill(int proMill) const
{
    const float p = float(proMill);
    float previousPosition = 0.0f;
    float previousLevel = 0.0f;
    for (int i = 0; i < m_tickCount; ++i) {
        const _scale& tick = m_ticks[i];
        if (tick.position == p)
            return tick.level;
        if (tick.position > p) {
            const float width = tick.position - previousPosition;
            // Reached only for a negative proMill when the first tick stands at 0; prevents a
            // division by zero.
            if (width == 0.0f)
                return tick.level;
            return previousLevel + (p - previousPosition) * ((tick.level - previousLevel) / width);
        }
        previousPosition = tick.position;
        previousLevel = tick.level;
    }
    // Past the last tick its level is returned, and without ticks 0.
    return previousLevel;
}

// Takes the first tick without searching, so it is the minimum only while levels rise; getMaxDb
// relies on the same order.
float Scale::getMinDb() const
{
    return m_tickCount > 0 ? m_ticks[0].level : 0.0f;
}

float Scale::getMaxDb() const
{
    return m_tickCount > 0 ? m_ticks[m_tickCount - 1].level : 0.0f;
}

// Builds the table on the first call and returns the same one until the next finishFill frees it.
// The scale keeps ownership, so callers must neither delete the pointer nor hold it across a
// refill.
const int32_t* Scale::getDSPScaleTable()
{
    TRACE_FUNCTION();
    if (m_dspTable)
        return m_dspTable;
    // Eight header words, two per tick and two end markers: 3 ticks need 16 words.
    const size_t words = size_t(2 * m_tickCount + 10);
    m_dspTable = new (std::nothrow) int32_t[words];
    // Callers have to expect null when memory runs out; a later call tries again.
    if (!m_dspTable)
        return nullptr;
    std::memcpy(m_dspTable, m_dspHeader, sizeof(m_dspHeader));
    m_dspTable[1] = UnityGainWord;
    for (int i = 0; i < m_tickCount; ++i) {
        m_dspTable[8 + 2 * i] = m_ticks[i].levelWord;
        m_dspTable[9 + 2 * i] = m_ticks[i].positionWord;
    }
    // Closes the list with a marker pair, as the table itself holds no tick count.
    m_dspTable[8 + 2 * m_tickCount] = EndMarkerWord;
    m_dspTable[9 + 2 * m_tickCount] = EndMarkerWord;
    return m_dspTable;
}

// Compares m_name, which load takes from the file name without its extension and not from the
// ScaleName line. Renaming one of these files therefore changes the result.
bool Scale::isDrawMovingCoilDb() const
{
    return m_name != QLatin1String("British2a") && m_name != QLatin1String("British2aMC")
           && m_name != QLatin1String("qBritish2a") && m_name != QLatin1String("qBritish2aMC");
}

// The match is exact and case-sensitive. Each Loudness line adds one name, and a scale without
// such lines is defined for none.
bool Scale::isDefinedForLoudness(const QString& loudnessName) const
{
    return m_loudnessNames.contains(loudnessName);
}
