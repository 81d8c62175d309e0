// The timecode reading of the timecode group: clock, VITC or LTC digits, checked and
// followed by the group's timecode state.
#include "config/instrumentgroup/audiogroup.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "dsp/ppmdsp.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaretypes.h"

#include <QDateTime>

namespace {

// LTC word 0 when no timecode is present.
constexpr int NoLtcWord = 0xAFAFAF;

} // namespace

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
    case TimecodeTypeVitc: {
        if (!g_cyclone)
            return false;
        unsigned char buffer[TimecodeSize] = {};
        g_cyclone->getTimecode(buffer);
        digits = TimecodeDigits::fromVitc(buffer);
        return true;
    }
    case TimecodeTypeLtc: {
        zeroIsInvalid = true;
        if (!m_ppmDsp)
            return false;
        const int hoursWord = m_ppmDsp->getData(PpmRxTimecodeReader, 0);
        if (hoursWord == NoLtcWord)
            return false;
        digits = TimecodeDigits::fromLtc(hoursWord, m_ppmDsp->getData(PpmRxTimecodeReader, 1),
                                         m_ppmDsp->getData(PpmRxTimecodeReader, 2));
        return true;
    }
    }
    return false;
}
