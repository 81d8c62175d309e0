// The timecode reading of the timecode group: clock, VITC or LTC digits, checked and
// followed by the group's timecode state.
#include "config/instrumentgroup/audiogroup.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "config/instrumentgroup/timecodesource.h"

#include <QDateTime>

void AudioGroup::readTimecode()
{
    TRACE_FUNCTION();
    TimecodeDigits digits;
    bool zeroIsInvalid = false;
    bool valid = readTimecodeDigits(digits, zeroIsInvalid) && digits.isPlausible();
    const int frames = valid ? digits.frameCount(m_timecodeFramerateFps) : -1;
    if (zeroIsInvalid && frames == 0)
        valid = false;
    m_timecodeState.read(valid, digits.pack(), frames, m_timecodeFramerateFps);
}

// LTC reads 00:00:00:00 as no timecode; VITC and the clock do not.
bool AudioGroup::readTimecodeDigits(TimecodeDigits& digits, bool& zeroIsInvalid)
{
    TRACE_FUNCTION();
    if (g_globalConfig && g_globalConfig->isDemo()) {
        const QTime time = QDateTime::fromMSecsSinceEpoch(currentMs(), Qt::UTC).time();
        digits = TimecodeDigits::fromTime(time, m_timecodeFramerateFps);
        return true;
    }
    switch (getTimecodeType()) {
    case TimecodeTypeVitc:
        return TimecodeSource::readVitc(digits);
    case TimecodeTypeLtc:
        zeroIsInvalid = true;
        return TimecodeSource::readLtc(m_ppmDsp, digits);
    }
    return false;
}
