#pragma once

#include "datamodel/data.h"
#include "datamodel/floatlistattribute.h"
#include "utility/namedobject.h"

class AudioGroup;

// A loudness measurement standard of one audio group (null for the preset manager's
// prototypes). Declares what the channel modes' downmix set-up reads of it.
class LoudnessType : public NamedObject, public Data
{
public:
    explicit LoudnessType(AudioGroup* group);
    ~LoudnessType() override;

    // Offset in dB applied together with the channel weightings.
    virtual float getChannelWeightingOffset() = 0;

    // The "ChannelWeightings" setting itself: one weight in dB per logical channel,
    // minus infinity for a channel left out of the measurement.
    FloatListAttribute* getChannelWeightings() { return &m_channelWeightings; }
    AudioGroup* getAudioGroup() const { return m_group; }

private:
    FloatListAttribute m_channelWeightings;
    AudioGroup* m_group;
};
