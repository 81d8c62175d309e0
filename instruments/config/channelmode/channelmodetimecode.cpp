/*
 * Describes the timecode input with constant answers; channel combinations are not overridden here
 * and come from the base class.
 */
#include "config/channelmode/channelmodetimecode.h"

#include "application/debug.h"

ChannelModeTimecode::ChannelModeTimecode()
{
    TRACE_FUNCTION();
    // Capitalised, unlike "single" and "stereo", which matters because the lookup by name is
    // case-sensitive.
    setObjectName(QStringLiteral("Timecode"));
}

const char* ChannelModeTimecode::getLabel()
{
    return "Timecode";
}

int ChannelModeTimecode::getChannelModeType()
{
    return Type;
}

int ChannelModeTimecode::getChannelCount() const
{
    return 1;
}

const char* ChannelModeTimecode::getLogicalChannelLabel(int index) const
{
    Q_UNUSED(index);
    return "Timecode";
}

bool ChannelModeTimecode::isSingle()
{
    return true;
}

bool ChannelModeTimecode::isSurround()
{
    return false;
}
