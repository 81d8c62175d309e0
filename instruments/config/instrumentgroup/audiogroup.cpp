#include "config/instrumentgroup/audiogroup.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/loudnesstype/loudnesstype.h"

namespace {

const int kTimecodeChannelModeType = 8;

} // namespace

AudioGroup::AudioGroup()
{
}

AudioGroup::~AudioGroup()
{
    FunctionTracer tracer("config/instrumentgroup/audiogroup.cpp", "~AudioGroup");
    delete m_loudnessType;
}

// A group without domain indices measures no channel and so has no labels.
int AudioGroup::getChannelCount() const
{
    return 0;
}

QString AudioGroup::getUserChannelLabel(int channel) const
{
    Q_UNUSED(channel);
    return QString();
}

void AudioGroup::setLoudnessType(LoudnessType* standard)
{
    FunctionTracer tracer("config/instrumentgroup/audiogroup.cpp", "setLoudnessType");
    if (standard == m_loudnessType)
        return;
    delete m_loudnessType;
    m_loudnessType = standard;
}

bool AudioGroup::isTimecode()
{
    FunctionTracer tracer("config/instrumentgroup/audiogroup.cpp", "isTimecode");
    return m_channelMode && m_channelMode->getChannelModeType() == kTimecodeChannelModeType;
}
