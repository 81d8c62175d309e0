#pragma once

class Dsp;

// One audio input of the meter fed into one input channel of one DSP program. Each
// channel registers with the DSP controller, which owns it, routes it at boot and
// deletes it at the next configuration. GUI thread only.
class DspInputChannel
{
public:
    // On the SDI variant the DSP routing memory follows the FPGA's first 64 targets.
    static constexpr int RoutingTargetBase = 64;

    // inputSource is the FPGA routing source of the audio input; dspChannelIndex the
    // program input channel; channelIndex the channel's place in its group or
    // instrument. The program is not owned and may be null.
    DspInputChannel(Dsp* program, int inputSource, int dspChannelIndex, int channelIndex);
    // Leaves the controller's list; program and group are not touched.
    virtual ~DspInputChannel();
    DspInputChannel(const DspInputChannel&) = delete;
    DspInputChannel& operator=(const DspInputChannel&) = delete;

    Dsp* getDsp() const { return m_program; }
    int getInputSource() const { return m_inputSource; }
    int getDspChannelIndex() const { return m_dspChannelIndex; }
    int getChannelIndex() const { return m_channelIndex; }

    // Writes the channel's entry into the FPGA routing table; without a program or an
    // FPGA object nothing is routed.
    void route();

private:
    Dsp* m_program;
    int m_inputSource;
    int m_dspChannelIndex;
    int m_channelIndex;
};
