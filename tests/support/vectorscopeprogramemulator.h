#pragma once

#include <QPointF>

#include <functional>
#include <vector>

class ScriptedHardwareDevice;

// Stands in for the vectorscope programs on their core: takes the channel gains and
// control words the host sent and turns the program's input channels into point words
// as the view decodes them. A scope's inputs A and B are the sums of the DSP channels
// weighted by their gain words (0x400000 counts as one); the point follows the
// goniometer convention: mono (A = B) straight up, side (A = -B) across, A alone on
// the upper-left diagonal, B alone on the upper-right one, full scale at the radius
// the control words give (word 5 over 2^24 - 1, times 2048 pixels). The automatic gain
// control is left out: the scale stays fixed. In the dual program the two scopes'
// words alternate, the first scope's on the even words.
class VectorscopeProgramEmulator
{
public:
    // The value of DSP channel slot at the sample, in full scale (-1 ... 1).
    using Input = std::function<double(int slot, long long sample)>;

    // The last configuration sent to the program on that chip and core; false when
    // none was sent. The program is dual when the second scope's blocks were sent.
    bool configure(const ScriptedHardwareDevice& device, int chip, int core);
    bool isDual() const { return m_dual; }
    void setInput(Input input) { m_input = std::move(input); }

    // The words of that many samples: one per sample, two in the dual program.
    std::vector<int> nextWords(int samples);

    // The scale radius of a scope (0 or 1) in pixels.
    double scalePixels(int scope) const;
    // Where a sample of the scope lands, in pixels from the centre, screen y down.
    QPointF position(int scope, long long sample) const;
    // The word of a position in pixels from the centre (screen y down) on trace A or B;
    // y is kept to a quarter pixel and x to a pixel (half a pixel), since the two fields
    // share bits 6 to 11 and bit 0 names the trace.
    static int pointWord(double xPixels, double yPixels, bool traceB);

private:
    struct Scope
    {
        std::vector<int> gains;
        std::vector<int> control;
    };
    // The scope's two inputs at the sample.
    QPointF inputs(int scope, long long sample) const;

    Scope m_scopes[2];
    bool m_dual = false;
    Input m_input;
    long long m_sample = 0;
};
