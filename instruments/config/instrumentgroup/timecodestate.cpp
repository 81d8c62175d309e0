/*
 * Follows the readings one by one and derives the status from how far the frame count has moved. A
 * reading is lost, repeated or moved on; a move of more than one second is a jump, which may be
 * refused while the countdown runs. The status is updated last, because it depends on the
 * countdown and repeat count left by the earlier steps.
 */
#include "config/instrumentgroup/timecodestate.h"

namespace {

// Identical readings in a row after which timecode counts as stopped.
constexpr int StoppedRepeats = 4;

} // namespace

void TimecodeState::read(bool valid, quint64 packedDigits, int frames, float frameRate)
{
    bool accepted = valid;
    bool jumped = false;
    if (!valid) {
        loseTimecode();
    } else if (frames == m_previousFrames) {
        m_frames = frames;
        ++m_repeatCount;
    } else {
        m_frames = frames;
        m_repeatCount = 0;
        m_timecode = packedDigits;
        // At 25 frames per second, going from frame 100 to 125 is still a normal step, while 126
        // is a jump; backwards the same limit holds.
        const float step = float(m_frames - m_previousFrames);
        jumped = step > frameRate || step < -frameRate;
        if (jumped)
            accepted = acceptJump();
    }
    updateStatus(accepted, jumped, frameRate);
    // A lost or refused reading has cleared m_timecode, so the next step is still measured from
    // the last accepted frame count.
    if (m_timecode != 0)
        m_previousFrames = m_frames;
}

void TimecodeState::resetFrames()
{
    m_frames = 0;
    m_previousFrames = 0;
}

void TimecodeState::loseTimecode()
{
    if (m_timecode != 0)
        m_previousFrames = m_frames;
    m_timecode = 0;
    m_frames = -1;
    m_jumpCountdown = JumpCountdown;
}

bool TimecodeState::acceptJump()
{
    // The first frame of the day is always believed.
    if (m_jumpCountdown == 0 || m_frames == 1)
        return true;
    // With the countdown at 6, six jumps are refused and the seventh is believed, unless a loss or
    // stop restarts it.
    --m_jumpCountdown;
    m_timecode = 0;
    m_frames = -1;
    return false;
}

void TimecodeState::updateStatus(bool accepted, bool jumped, float frameRate)
{
    if (!accepted) {
        m_status = StatusInvalid;
    } else if (jumped) {
        m_status = StatusJumped;
    } else if (m_repeatCount == StoppedRepeats) {
        m_status = StatusStopped;
        // Set one below the limit, so that the next identical reading reaches it again and the
        // status stays stopped.
        m_repeatCount = StoppedRepeats - 1;
        m_jumpCountdown = JumpCountdown;
    } else if (m_status == StatusInvalid || m_status == StatusStopped) {
        // The countdown stops at 0, so a run that has used it up is believed at once.
        if (m_jumpCountdown > 0)
            --m_jumpCountdown;
        // Within the first second of the day a start is reported without waiting for the
        // countdown. The next normal reading turns it into running.
        if (m_jumpCountdown == 0 || float(m_frames) <= frameRate)
            m_status = StatusStarted;
    } else {
        m_status = StatusRunning;
    }
}
