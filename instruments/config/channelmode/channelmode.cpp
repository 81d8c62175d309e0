/*
 * Supplies the defaults and the label-based helpers on which the concrete modes rest. A derived
 * mode provides its label table through getChannelCount and getLogicalChannelLabel;
 * getChannelIndex searches it, and combinations and downmix gains take their positions from that
 * search. The order of the table therefore decides where a gain word or mask bit lands. The
 * defaults describe a surround mode without track layouts, combinations or downmix entries.
 */
#include "config/channelmode/channelmode.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/tracklayout.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>

int downmixDbToGain(float db)
{
    // Because g is squared, a step of 10 dB changes the word by a factor of ten: 0 dB gives
    // 1048576 and -10 dB about 104857.
    const float g = std::pow(10.0f, db / 20.0f);
    return saturatedTruncation(float(kDownmixUnityGain) * g * g);
}

ChannelMode::ChannelMode()
{
}

ChannelMode::~ChannelMode()
{
}

bool ChannelMode::isUserDefinedChannelCountPossible()
{
    return false;
}

bool ChannelMode::isSingle()
{
    return false;
}

bool ChannelMode::isSurround()
{
    return true;
}

bool ChannelMode::isStereo()
{
    return false;
}

bool ChannelMode::isMultichannel()
{
    return false;
}

QList<TrackLayout*> ChannelMode::getPossibleTrackLayouts()
{
    return {};
}

void ChannelMode::setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix)
{
    Q_UNUSED(centreGain);
    Q_UNUSED(surroundGain);
    Q_UNUSED(matrix);
}

bool ChannelMode::isVectorscope4ChannelAllowed()
{
    return false;
}

// Asks the virtual predicates, so a mode that turns isSurround off and leaves isStereo off loses
// this permission too.
bool ChannelMode::isSsaAllowed()
{
    return isSurround() || isStereo();
}

bool ChannelMode::isMulticorrelatorLfeAllowed()
{
    return false;
}

QList<ChannelCombination> ChannelMode::getVectorscopeChannelCombinations() const
{
    return {};
}

QList<ChannelCombination> ChannelMode::getRtaChannelCombinations(AudioGroup* group) const
{
    Q_UNUSED(group);
    return {};
}

int ChannelMode::getGainReductionBarCount(AudioGroup* group)
{
    Q_UNUSED(group);
    return 1;
}

int ChannelMode::getMcDspMode()
{
    return 0;
}

QString ChannelMode::getMulticorrelatorLabel()
{
    return QCoreApplication::translate("Instrument", "Multicorrelator");
}

bool ChannelMode::isLoudnessChannelWeightingsButtonAllowed()
{
    return true;
}

int ChannelMode::getChannelIndex(const QString& label) const
{
    TRACE_FUNCTION();
    const int count = getChannelCount();
    for (int index = 0; index < count; ++index) {
        if (label == QLatin1String(getLogicalChannelLabel(index)))
            return index;
    }
    std::printf("warning: logical channel not found: %s\n", label.toUtf8().constData());
    // 0 is also the index of the first channel, so the result alone does not show a miss.
    return 0;
}

QStringList ChannelMode::getLogicalChannelLabels() const
{
    TRACE_FUNCTION();
    QStringList labels;
    const int count = getChannelCount();
    for (int index = 0; index < count; ++index)
        labels.append(QString::fromLatin1(getLogicalChannelLabel(index)));
    return labels;
}

void ChannelMode::setupMonoDownmix(MonoDownmixGains& gains, LoudnessType* standard)
{
    TRACE_FUNCTION();
    const int count = getChannelCount();
    // A null standard counts as zero weightings, so a mode with channels returns below before the
    // pointer is dereferenced.
    const qsizetype weightingCount = standard ? standard->getChannelWeightings()->size() : 0;
    if (weightingCount < count) {
        std::printf("---- ChannelMode::setupMonoDownmix warning: weightings.size(): %i\n", int(weightingCount));
        return;
    }
    const QList<float>& weightings = *standard->getChannelWeightings();
    const float offset = standard->getChannelWeightingOffset();
    for (int channel = 0; channel < count; ++channel) {
        // Weightings are read by position and must follow the order of the mode's label table. The
        // offset is added in dB before the conversion, so an offset of -1 and a weighting of 1.5
        // give 0.5 dB; a single mode ignores both.
        const float db = isSingle() ? 0.0f : offset + weightings.at(channel);
        const int index = getChannelIndex(QString::fromLatin1(getLogicalChannelLabel(channel)));
        // A channel beyond the fixed array is skipped, and the remaining channels still get their
        // gains.
        if (index >= int(gains.size())) {
            std::printf("warning: no downmix gain for channel %i\n", index);
            continue;
        }
        gains[size_t(index)] = downmixDbToGain(db);
    }
}

void ChannelMode::save(XmlNode* element)
{
    Q_UNUSED(element);
}

void ChannelMode::load(const XmlNode* element)
{
    Q_UNUSED(element);
}

// The combination keeps a pointer to this mode, so the mode has to live longer. The order of the
// labels becomes the order of the combination's channels.
ChannelCombination ChannelMode::makeCombination(const char* name, std::initializer_list<const char*> labels) const
{
    ChannelCombination combination(this, QString::fromLatin1(name));
    for (const char* label : labels)
        combination.addChannel(label);
    return combination;
}

void ChannelMode::setLeftGain(DownmixMatrix& matrix, const char* label, int gain) const
{
    // Left words sit in the even slots, so channel 2 uses slot 4. The label must be in the mode's
    // table, because a miss yields index 0 and so addresses slot 0.
    const size_t slot = size_t(2 * getChannelIndex(QString::fromLatin1(label)));
    if (slot < matrix.size())
        matrix[slot] = gain;
}

void ChannelMode::setRightGain(DownmixMatrix& matrix, const char* label, int gain) const
{
    // Right words sit in the odd slots, so channel 2 uses slot 5; the label must be in the table
    // here as well.
    const size_t slot = size_t(2 * getChannelIndex(QString::fromLatin1(label)) + 1);
    if (slot < matrix.size())
        matrix[slot] = gain;
}

QList<TrackLayout*> ChannelMode::findTrackLayouts(std::initializer_list<const char*> names)
{
    TRACE_FUNCTION();
    QList<TrackLayout*> layouts;
    for (const char* name : names) {
        TrackLayout* layout = TrackLayout::getByName(QString::fromLatin1(name));
        // Null results are dropped, so the list holds usable pointers in the order of the names.
        if (layout)
            layouts.append(layout);
    }
    return layouts;
}
