#include "config/loudnesstype/loudnesstype.h"

#include "application/debug.h"

LoudnessType::LoudnessType(AudioGroup* group)
    : m_group(group)
{
    FunctionTracer tracer("config/loudnesstype/loudnesstype.cpp", "LoudnessType");
    m_channelWeightings.init(this, QStringLiteral("ChannelWeightings"));
}

LoudnessType::~LoudnessType()
{
}
