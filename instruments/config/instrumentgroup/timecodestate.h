#pragma once

#include <QtGlobal>

// What the timecode group keeps of its readings: the last valid timecode and frame
// count, and a status that tells the other groups whether timecode runs, has just
// started, stopped or jumped. After a loss of timecode, a jump of more than a second is
// rejected for a few readings. GUI thread only.
class TimecodeState
{
public:
    enum Status {
        StatusInvalid = 0,
        StatusRunning = 1,
        StatusStarted = 2,
        StatusStopped = 3,
        StatusJumped = 4,
    };
    // Readings rejected or counted down after a loss of timecode.
    static constexpr int JumpCountdown = 6;

    // One reading: valid with its packed digits and frame count, or invalid.
    void read(bool valid, quint64 packedDigits, int frames, float frameRate);
    // Frame count and previous frame count back to 0.
    void resetFrames();

    // 0 while the last reading was not valid.
    quint64 getTimecode() const { return m_timecode; }
    // -1 while the last reading was not valid.
    int getFrames() const { return m_frames; }
    int getStatus() const { return m_status; }

private:
    void loseTimecode();
    // Whether a jump is taken; a rejected one counts the countdown down.
    bool acceptJump();
    void updateStatus(bool accepted, bool jumped, float frameRate);

    quint64 m_timecode = 0;
    int m_frames = 0;
    int m_previousFrames = 0;
    int m_jumpCountdown = JumpCountdown;
    int m_repeatCount = 0;
    int m_status = StatusInvalid;
};
