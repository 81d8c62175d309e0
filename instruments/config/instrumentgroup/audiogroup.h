#pragma once

#include "config/instrumentgroup/instrumentgroup.h"

#include <QString>

class ChannelMode;
class LoudnessType;

// An instrument group that measures one audio input. Declares what the channel modes
// and the preset manager ask of the group.
class AudioGroup : public InstrumentGroup
{
public:
    AudioGroup();
    ~AudioGroup() override;

    // The number of channels the group measures.
    int getChannelCount() const;
    // The user's label of a channel; empty outside the channel count.
    QString getUserChannelLabel(int channel) const;

    // A prototype of the preset manager, which outlives every group; null until set.
    ChannelMode* getChannelMode() const { return m_channelMode; }
    void setChannelMode(ChannelMode* mode) { m_channelMode = mode; }
    // The group's own measurement standard; null until set.
    LoudnessType* getLoudnessType() const { return m_loudnessType; }
    // Takes ownership and deletes the standard the group had.
    void setLoudnessType(LoudnessType* standard);
    // Whether the channel mode is the timecode mode; false without a mode.
    virtual bool isTimecode();

private:
    ChannelMode* m_channelMode = nullptr;
    LoudnessType* m_loudnessType = nullptr;
};
