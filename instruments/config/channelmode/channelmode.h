#pragma once

#include "config/channelmode/channelcombination.h"
#include "utility/namedobject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>

class AudioGroup;
class LoudnessType;
class TrackLayout;
class XmlNode;

// The most logical channels a channel mode has.
constexpr int kMaxLogicalChannels = 8;

// Downmix words count 1048576 (2^20) as gain 1.0.
constexpr int kDownmixUnityGain = 1048576;

// One gain word per logical channel, at the channel's index.
using MonoDownmixGains = std::array<int, kMaxLogicalChannels>;

// Two gain words per logical channel: into the left output at 2 x index, into the
// right output at 2 x index + 1.
using DownmixMatrix = std::array<int, 2 * kMaxLogicalChannels>;

// The downmix word of a level: trunc(1048576 x g x g) with g = 10^(db / 20).
int downmixDbToGain(float db);

// The channel layout of an audio group. Modes are stateless prototypes owned by the
// preset manager; a group refers to one by its object name.
// The label at `index` of a mode's fixed label table, or "" outside it.
template <int N>
const char* labelAt(const char* const (&labels)[N], int index)
{
    return index >= 0 && index < N ? labels[index] : "";
}

class ChannelMode : public NamedObject
{
public:
    ChannelMode();
    ~ChannelMode() override;

    virtual bool isUserDefinedChannelCountPossible();
    virtual const char* getLabel() = 0;
    virtual int getChannelModeType() = 0;
    virtual int getChannelCount() const = 0;
    // Empty text for an index outside the mode.
    virtual const char* getLogicalChannelLabel(int index) const = 0;
    virtual bool isSingle();
    virtual bool isSurround();
    virtual bool isStereo();
    virtual bool isMultichannel();
    // The channel orders the programme meter may use; layouts that do not exist are left out.
    virtual QList<TrackLayout*> getPossibleTrackLayouts();
    // Writes the mode's entries of the two-channel downmix and leaves the others alone.
    virtual void setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix);
    virtual bool isVectorscope4ChannelAllowed();
    virtual bool isSsaAllowed();
    virtual bool isMulticorrelatorLfeAllowed();
    virtual QList<ChannelCombination> getVectorscopeChannelCombinations() const;
    virtual QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const;
    virtual int getGainReductionBarCount(AudioGroup* group);
    // The multichannel mode code of the DSP programs.
    virtual int getMcDspMode();
    virtual QString getMulticorrelatorLabel();
    virtual bool isLoudnessChannelWeightingsButtonAllowed();

    // The first channel with exactly that label; 0, with a warning, when none has it.
    int getChannelIndex(const QString& label) const;
    QStringList getLogicalChannelLabels() const;
    // One gain word per channel from the standard's channel weightings and offset.
    // Too few weightings leave the gains as they are.
    void setupMonoDownmix(MonoDownmixGains& gains, LoudnessType* standard);

    // A group stores only the mode's name, so there is nothing to write or read.
    void save(XmlNode* element);
    void load(const XmlNode* element);

protected:
    // Helpers that let the modes list their tables by channel label.
    ChannelCombination makeCombination(const char* name, std::initializer_list<const char*> labels) const;
    void setLeftGain(DownmixMatrix& matrix, const char* label, int gain) const;
    void setRightGain(DownmixMatrix& matrix, const char* label, int gain) const;
    static QList<TrackLayout*> findTrackLayouts(std::initializer_list<const char*> names);
};
