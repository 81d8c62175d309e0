#pragma once

#include "config/instrumentgroup/instrumentgroup.h"

#include <QString>

// An instrument group that measures one audio input. Declares what the channel modes
// ask of the group they serve.
class AudioGroup : public InstrumentGroup
{
public:
    // The number of channels the group measures.
    int getChannelCount() const;
    // The user's label of a channel; empty outside the channel count.
    QString getUserChannelLabel(int channel) const;
};
