/*
 * Converts a tab-separated ident file into one table of timed generator steps per channel.
 * convertIdent skips the header and feeds each line to an IdentConversion, which writes straight
 * into the caller's tables and counts and keeps the running sample position. A line first adds its
 * channels' steps at the current position and then moves the position on by its duration. The end
 * steps come last and mark the total length. Unreadable numbers count as 0 and do not stop the
 * conversion.
 */
#include "dsp/identconversion.h"

#include "utility/saturatedint.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

constexpr int HeaderLines = 3;
// A channel with more steps ends the conversion.
constexpr int StepLimit = 48;
const float FullScaleWord = 8388607.0f;

struct NamedChannel
{
    const char* name;
    int index;
};

const NamedChannel NamedChannels[] = {
    {"L", 0},
    {"R", 1},
    {"C", 2},
    {"LFE", 3},
    {"LS", 4},
    {"RS", 5},
};

// The comparison is case-sensitive, and an unknown name gets index 0, the same as "L".
int channelIndex(const QString& name)
{
    for (const NamedChannel& channel : NamedChannels) {
        if (name == QLatin1String(channel.name))
            return channel.index;
    }
    return 0;
}

// 10^(dB / 20), at most full scale, as a full-scale word.
int32_t amplitudeWord(float levelDb)
{
    // The cap keeps a positive level inside the word's range: +6 dB would be a ratio of about
    // 1.995 and becomes 1, while -20 dB gives 0.1.
    const float amplitude = std::min(float(std::pow(10.0, double(levelDb) / 20.0)), 1.0f);
    return finiteTruncation(double(amplitude * FullScaleWord));
}

// A unit fraction as a full-scale word; 0 for a value that is not finite.
int32_t fractionWord(double fraction)
{
    return finiteTruncation(double(float(fraction) * FullScaleWord));
}

// Samples in the duration: duration / (1000 / fs) in single precision, truncated.
long long durationSamples(float durationMs, int samplerate)
{
    // 500 ms at 48000 Hz make about 24000 samples. A rate of 0 makes the divisor infinite and the
    // result 0.
    return finiteTruncation(double(durationMs / (1000.0f / float(samplerate))));
}

// The channels' steps of one file, with the running sample count of the next line.
class IdentConversion
{
public:
    IdentConversion(int samplerate, int* counts, BlitsGenStep (*steps)[BlitsGenMaxSteps], int channelCount,
                    float levelOffsetDb)
        : m_samplerate(samplerate)
        , m_counts(counts)
        , m_steps(steps)
        , m_channelCount(channelCount)
        , m_levelOffsetDb(levelOffsetDb)
    {
    }

    void addLine(const QString& line);
    bool isFull() const
    {
        // The 49th step of a single channel is enough to end the conversion for all of them.
        return std::any_of(m_counts, m_counts + m_channelCount, [](int count) { return count > StepLimit; });
    }
    void addEndSteps();

private:
    void addChannelStep(int channel, const QString& level, const QString& second);
    void append(int channel, const BlitsGenStep& step);
    BlitsGenStep levelStep(int32_t type, const QString& level) const;
    BlitsGenStep toneStep(const QString& level, const QString& frequency) const;
    // Start times count from 1, so a section after 24000 samples starts at 24001.
    int32_t startTime() const { return int32_t(m_runningCount + 1); }

    const int m_samplerate;
    int* const m_counts;
    BlitsGenStep (*const m_steps)[BlitsGenMaxSteps];
    const int m_channelCount;
    const float m_levelOffsetDb;
    // Kept below INT_MAX, so that every start time is an int, and at 0 or above.
    long long m_runningCount = 0;
};

// The first count fields of the line split at tabs, empty fields counted; a long line
// of tabs costs no more.
QStringList leadingFields(const QString& line, int count)
{
    QStringList fields;
    qsizetype from = 0;
    while (fields.size() < count) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
        // Without a further tab the length -1 takes the rest of the line, and the loop ends after
        // this field.
        fields << line.mid(from, tab < 0 ? -1 : tab - from);
        if (tab < 0)
            break;
        from = tab + 1;
    }
    return fields;
}

void IdentConversion::addLine(const QString& line)
{
    // Two channels need five fields: the duration, then level and second text at 1 and 2 and at 3
    // and 4. Trimming also removes trailing tabs, so the last channels' fields may be missing; an
    // incomplete pair is handled as empty.
    const QStringList fields = leadingFields(line.trimmed(), 2 * m_channelCount + 1);
    const float durationMs = parseFloat(stripCsv(fields.first()));
    for (int channel = 0; channel < m_channelCount; ++channel) {
        const int levelField = 2 * channel + 1;
        const bool present = fields.size() > levelField + 1;
        addChannelStep(channel, present ? stripCsv(fields[levelField]) : QString(),
                       present ? stripCsv(fields[levelField + 1]) : QString());
    }
    // Moves on only after the steps are added, so they start where their section starts. The lower
    // bound stops a negative duration from taking the position below 0.
    m_runningCount = std::clamp(m_runningCount + durationSamples(durationMs, m_samplerate), 0LL,
                                (long long)INT_MAX - 1);
}

void IdentConversion::addChannelStep(int channel, const QString& level, const QString& second)
{
    if (level.isEmpty() || second.isEmpty()) {
        const int count = m_counts[channel];
        // An empty section needs a step only to end a sound: a channel that has not started gets
        // none, and consecutive empty sections share one silence step.
        if (count > 0 && m_steps[channel][count - 1].type != BlitsGenStep::Silence)
            append(channel, {startTime(), BlitsGenStep::Silence, 0, 0, 0});
        return;
    }
    // No new step means that the channel's previous step carries on through this section. A "*"
    // whose second field is empty has already been handled as silence above.
    if (level == QLatin1String("*"))
        return;
    // Only a leading digit marks a frequency. Other text, even ".5", is looked up as a channel
    // name.
    if (second.at(0) >= QLatin1Char('0') && second.at(0) <= QLatin1Char('9')) {
        append(channel, toneStep(level, second));
        return;
    }
    BlitsGenStep step = levelStep(BlitsGenStep::NamedChannel, level);
    // For this step type phaseCos holds a channel index, not a cosine.
    step.phaseCos = channelIndex(second);
    append(channel, step);
}

BlitsGenStep IdentConversion::levelStep(int32_t type, const QString& level) const
{
    BlitsGenStep step;
    step.start = startTime();
    step.type = type;
    // The offset is added in dB before the conversion, so the full-scale cap applies to the
    // shifted level: -18 dB with an offset of -2 dB gives the ratio 0.1.
    step.amplitude = amplitudeWord(parseFloat(level) + m_levelOffsetDb);
    return step;
}

// The phase step is 360 f / fs degrees; its cosine and sine are taken of that angle.
BlitsGenStep IdentConversion::toneStep(const QString& level, const QString& frequency) const
{
    BlitsGenStep step = levelStep(BlitsGenStep::Tone, level);
    // 1000 Hz at 48000 Hz gives 7.5 degrees per sample.
    const float phaseStepDegrees = 360.0f * parseFloat(frequency) / float(m_samplerate);
    const double radians = double(phaseStepDegrees) * M_PI / 180.0;
    step.phaseCos = fractionWord(std::cos(radians));
    step.phaseSin = fractionWord(std::sin(radians));
    return step;
}

void IdentConversion::append(int channel, const BlitsGenStep& step)
{
    // The limit ends the conversion before a table fills; the slots stay inside anyway.
    if (m_counts[channel] >= BlitsGenMaxSteps - 1)
        return;
    m_steps[channel][m_counts[channel]++] = step;
}

void IdentConversion::addEndSteps()
{
    // Writes without a bounds check: append leaves the last slot of each table free for this step.
    for (int channel = 0; channel < m_channelCount; ++channel)
        m_steps[channel][m_counts[channel]++] = {startTime(), BlitsGenStep::End, 0, 0, 0};
}

} // namespace

bool convertIdent(const QString& path, int samplerate, int* counts, BlitsGenStep (*steps)[BlitsGenMaxSteps],
                  int channelCount, float levelOffsetDb)
{
    // Cleared before the file is opened, so that a failure leaves empty tables; append also uses
    // the counts as write positions.
    std::fill(counts, counts + channelCount, 0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug("failed to open CSV file: %s", qPrintable(path));
        return false;
    }
    // A file that ends within its header still converts: each channel then holds only an end step
    // at time 1.
    for (int i = 0; i < HeaderLines && !file.atEnd(); ++i)
        file.readLine();
    IdentConversion conversion(samplerate, counts, steps, channelCount, levelOffsetDb);
    while (!file.atEnd()) {
        conversion.addLine(QString::fromUtf8(file.readLine()));
        // Checked after a whole line, which adds at most one step per channel, so no count exceeds
        // 49 here. The remaining lines are dropped, but the tables still get their end steps and
        // the result is true.
        if (conversion.isFull()) {
            qDebug("too many channel steps");
            break;
        }
    }
    conversion.addEndSteps();
    return true;
}

QString stripCsv(const QString& text)
{
    QString field = text.trimmed();
    const auto isQuote = [](QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); };
    if (!field.isEmpty() && isQuote(field.front()))
        field.remove(0, 1);
    // Checked for emptiness again, because a field of one lone quote has nothing left after the
    // first removal.
    if (!field.isEmpty() && isQuote(field.back()))
        field.chop(1);
    return field.trimmed();
}

float parseFloat(const QString& text)
{
    QByteArray number = text.trimmed().toLatin1();
    if (number.isEmpty())
        return 0.0f;
    // "1,5" reads as 1.5. Parsing stops at the first character that does not fit, so "997 Hz"
    // reads as 997.
    number.replace(',', '.');
    // "%f" takes a leading plus sign, from_chars does not.
    const int skip = number.startsWith('+') && number.size() > 1 && number.at(1) != '-' ? 1 : 0;
    float value = 0.0f;
    const char* first = number.constData() + skip;
    const std::from_chars_result result = std::from_chars(first, number.constData() + number.size(), value);
    // from_chars accepts "inf" and "nan" without an error, hence the separate test for a finite
    // value.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        qDebug("unreadable number: %s", qPrintable(text));
        return 0.0f;
    }
    return value;
}
