#pragma once

#include "dsp/outputdata.h"

#include <mutex>

// A maximum of a loudness measurement: the loudest numeric level word since the last
// reset, compared in level order. It has no bar value. The GUI thread updates, starts,
// stops and reads it; the loudness log store's thread may restore it with
// resetWithValue at any time.
class MaxOutputData : public OutputData
{
public:
    MaxOutputData();

    int getData() override { return 0; }
    // The held word.
    int getDataNum() override;
    void update() override = 0;
    virtual void start();
    // A stopped maximum keeps its word.
    virtual void stop();
    // The running flag stays.
    virtual void reset();
    virtual bool isRunning();
    // Holds the word of a level in dB.
    virtual void resetWithValue(float db);

    // The louder of two numeric level words.
    static int louder(int a, int b);

protected:
    // Holds the word when it is louder than the held one.
    void hold(int word);

    // Guards m_held and the words a derived maximum shows.
    mutable std::mutex m_mutex;
    int m_held = 0;

private:
    bool m_running = true;
};
