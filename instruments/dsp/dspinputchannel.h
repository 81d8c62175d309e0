#pragma once

// One audio channel fed into a DSP program, at a fixed channel index of that program.
class DspInputChannel
{
public:
    explicit DspInputChannel(int dspChannelIndex = 0) : m_dspChannelIndex(dspChannelIndex) {}
    virtual ~DspInputChannel() {}

    int getDspChannelIndex() const { return m_dspChannelIndex; }

private:
    int m_dspChannelIndex;
};
