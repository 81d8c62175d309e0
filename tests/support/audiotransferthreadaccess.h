#pragma once

class AudioTransferThread;
class DemoDataThread;

// The tests' steps through the feeder's loop on the calling thread, and its demo data.
// Only for a feeder whose own thread is not running.
class AudioTransferThreadAccess
{
public:
    // What run() does before its first pass: tone tables, channel status, ring.
    static void prepare(AudioTransferThread& feeder);
    // One pass of run()'s loop.
    static void runPass(AudioTransferThread& feeder);
    static DemoDataThread* demoDataA(const AudioTransferThread& feeder);
    static DemoDataThread* demoDataB(const AudioTransferThread& feeder);
};
