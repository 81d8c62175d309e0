/*
 * Rebuilds a scope program's output from the words a scripted device recorded. configure keeps the
 * last gain and control words; nextWords then takes each sample through inputs, position and
 * pointWord. Before a configure that finds control words the scale is 0, so points land at the
 * centre. The sample counter runs on from one nextWords call to the next, and configure does not
 * reset it.
 */
#include "vectorscopeprogramemulator.h"

#include "scriptedhardwaredevice.h"

#include "dsp/vscdsp.h"
#include "dsp/vscdualdsp.h"

#include <algorithm>
#include <cmath>

namespace {

const double ScaleWordFullScale = 16777215.0;
const double ScalePixelsAtFullScale = 2048.0;
const int ScaleWord = 5;

// The last words sent to the command of the program on chip and core; empty when none.
std::vector<int> lastWrite(const std::vector<ScriptedHardwareDevice::DspWrite>& writes, int chip, int core,
                           int command)
{
    for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
        if (it->chip == chip && it->core == core && it->command == command)
            return it->words;
    }
    return {};
}

// The nearest value to target whose parity is odd when odd is set.
int nearestWithParity(double target, bool odd)
{
    const int rounded = int(std::lround(target));
    if ((rounded & 1) == int(odd))
        return rounded;
    // Steps to the neighbour on the target's side: 5.3 with odd unset rounds to 5, then gives 6,
    // while 4.8 gives 4.
    return target >= rounded ? rounded + 1 : rounded - 1;
}

} // namespace

bool VectorscopeProgramEmulator::configure(const ScriptedHardwareDevice& device, int chip, int core)
{
    const std::vector<ScriptedHardwareDevice::DspWrite> writes = device.dspWrites();
    m_scopes[0] = {lastWrite(writes, chip, core, VscDsp::Gain1Command),
                   lastWrite(writes, chip, core, VscDsp::Control1Command)};
    m_scopes[1] = {lastWrite(writes, chip, core, VscDualDsp::Gain2Command),
                   lastWrite(writes, chip, core, VscDualDsp::Control2Command)};
    // One control block for the second scope anywhere in the record makes the program dual.
    m_dual = !m_scopes[1].control.empty();
    return !m_scopes[0].control.empty();
}

double VectorscopeProgramEmulator::scalePixels(int scope) const
{
    const std::vector<int>& control = m_scopes[scope].control;
    if (int(control.size()) <= ScaleWord)
        return 0.0;
    return control[ScaleWord] / ScaleWordFullScale * ScalePixelsAtFullScale;
}

QPointF VectorscopeProgramEmulator::inputs(int scope, long long sample) const
{
    const std::vector<int>& gains = m_scopes[scope].gains;
    double a = 0.0;
    double b = 0.0;
    for (int slot = 0; 2 * slot + 1 < int(gains.size()); ++slot) {
        // Gains lie in pairs, A then B, one pair per slot. A slot with both at zero is skipped, so
        // the input function is not asked for it.
        if (!gains[size_t(2 * slot)] && !gains[size_t(2 * slot + 1)])
            continue;
        const double value = m_input ? m_input(slot, sample) : 0.0;
        a += value * gains[size_t(2 * slot)] / double(VscDsp::UnityGain);
        b += value * gains[size_t(2 * slot + 1)] / double(VscDsp::UnityGain);
    }
    return {a, b};
}

QPointF VectorscopeProgramEmulator::position(int scope, long long sample) const
{
    const QPointF ab = inputs(scope, sample);
    const double s = scalePixels(scope) / std::sqrt(2.0);
    // A alone at 1 gives (-s, -s), whose length is the scale radius; A = B = 1 gives (0, -2s),
    // which lies √2 times as far out.
    return {(ab.y() - ab.x()) * s, -(ab.x() + ab.y()) * s};
}

std::vector<int> VectorscopeProgramEmulator::nextWords(int samples)
{
    std::vector<int> words;
    const int scopes = m_dual ? 2 : 1;
    // A negative count would turn into a huge size here, hence the max; the loop then adds
    // nothing.
    words.reserve(size_t(std::max(samples, 0) * scopes));
    for (int i = 0; i < samples; ++i, ++m_sample) {
        for (int scope = 0; scope < scopes; ++scope) {
            const QPointF p = position(scope, m_sample);
            words.push_back(pointWord(p.x(), p.y(), false));
        }
    }
    return words;
}

int VectorscopeProgramEmulator::pointWord(double xPixels, double yPixels, bool traceB)
{
    // x: 12 bits in half pixels, bit 0 the trace; y: 18 bits in 1/128 pixel whose low six
    // bits are x's bits 6 to 11.
    const int x = std::clamp(nearestWithParity(xPixels * 2.0, traceB), -2048 + int(traceB), 2047 - int(!traceB));
    const int shared = (x >> 6) & 63;
    const double yTarget = yPixels * 128.0 - shared;
    // Rounds in steps of 64 so that the low six bits stay those of x. For x = 100 and y = 1 on
    // trace A, x becomes 200 and shared 3; y becomes 2 * 64 + 3 = 131, and the word 131 * 64 + 8 =
    // 8392.
    int y = int(std::lround(yTarget / 64.0)) * 64 + shared;
    // Both limits have shared as their low six bits, so clamping keeps x intact.
    y = std::clamp(y, -131072 + shared, 131071 - (63 - shared));
    int word = int((unsigned(y) & 0x3FFFFu) << 6) | (x & 0x3F);
    // The filler word is never a point: move y by half a pixel.
    if (word == 4096)
        word += 64 << 6;
    return word;
}
