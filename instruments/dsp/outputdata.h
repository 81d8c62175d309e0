#pragma once

#include "dsp/slidingsum.h"
#include "instrumentview/numericpeakhold.h"

class Scale;

// One measured value that the DSP layer hands to instruments and views: a bar value
// (a 24-bit fraction of the bar, 0x7FFFFF at the top of the scale) and a numeric level
// word. Every object registers itself with the DSP controller, which owns it until
// the next configuration. update runs on the GUI thread, updateAsync on the
// instruments' update thread under the hardware-update lock; no lock of its own.
class OutputData
{
public:
    OutputData();
    // Leaves the controller's list.
    virtual ~OutputData();
    OutputData(const OutputData&) = delete;
    OutputData& operator=(const OutputData&) = delete;

    virtual int getData() = 0;
    virtual int getDataNum() = 0;
    virtual void update() {}
    virtual void updateAsync() {}

    // A window of n values (replacing any previous one), empty and summing to 0.
    void initSamples(int n);
    // A window of n values that keeps the newest values and their sum.
    void resizeSamples(int n);
    // Adds v. A full window drops its oldest value again, so once n values have come
    // the sum covers the n - 1 most recent. Without a window nothing is dropped.
    void updateSamples(long long v);
    // Sum 0 and the window emptied; the capacity stays.
    void resetSamples();
    long long getSampleSum() const { return m_samples.getSum(); }

    // Feeds the current numeric level word into the peak hold.
    void updatePeakHold();
    void setPeakHoldTime(PeakholdFallbackTime time) { m_peakHold.setPeakHoldTime(time); }
    void resetPeakHold() { m_peakHold.reset(); }
    const NumericPeakHold& getPeakHold() const { return m_peakHold; }

    // The bar value of a level computed on the host: 0x7FFFFF at the top of the scale,
    // the position taken on a bar of 32767 and widened to 24 bits. 0 without a scale.
    static int barValueOfDb(const Scale* scale, float db);

private:
    SlidingSum<long long> m_samples;
    NumericPeakHold m_peakHold;
};
