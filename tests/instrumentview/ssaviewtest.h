#pragma once

#include "correlatorviewtest.h"

#include "instrument/ssainstrument.h"
#include "instrumentview/ssaview.h"

#include <QRect>
#include <QString>

#include <memory>

// Screens with the surround sound analyser's view.
namespace SsaViewTest {

using CorrelatorViewTest::scheme;
using InstrumentViewTest::ViewPtr;

// Result blocks of correlator group 0.
constexpr int CorrelationBlock = 2;
constexpr int SpreadBlock = 3;
constexpr int LfeFlagBlock = 5;

// The linear level v of a word, as the view weighs it, and the smallest word giving it.
inline int linearOf(int word)
{
    return int((static_cast<long long>(word & 0xFFFFFF) * 153) >> 10);
}
inline int wordForLinear(int level)
{
    return int((static_cast<long long>(level) * 1024 + 152) / 153);
}

// An analyser in a group of the channel mode (none for an empty name) on the SDI
// inputs, its level words scripted on the loudness program at channel 0 and its
// correlator words on correlator group 0.
struct SsaScene
{
    explicit SsaScene(const QString& mode)
        : group(CorrelatorViewTest::makeWideGroup(mode))
    {
        ssa = new SsaInstrument(group.get());
        group->addInstrument(ssa);
        ssa->setMcInfo(&correlatorProgram, 0);
        ssa->setSplInfo(&loudnessProgram, 0);
    }
    // The level word a channel's arm and its linear level read.
    void setLevel(int channel, int word) { loudnessProgram.setWord(SplRxSsaNum, channel, word); }
    void setLinear(int channel, int word) { loudnessProgram.setWord(SplRxSsaLinBin, channel, word); }
    void setCorrelation(int k, int word) { correlatorProgram.setWord(CorrelationBlock, k, word); }
    void setSpread(int k, int word) { correlatorProgram.setWord(SpreadBlock, k, word); }
    void setLfeFlag(int k, int word) { correlatorProgram.setWord(LfeFlagBlock, k, word); }
    // The instrument's view, repainted as the frame loop does before its first pass.
    ViewPtr<SsaView> view(const QRect& rect) const
    {
        ViewPtr<SsaView> made(
            dynamic_cast<SsaView*>(ssa->createView(rect.x(), rect.y(), rect.width(), rect.height())));
        if (made)
            made->repaint();
        return made;
    }

    ScriptedCorrelatorProgram correlatorProgram;
    ScriptedLoudnessProgram loudnessProgram;
    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    SsaInstrument* ssa = nullptr;
};

// The background, then the dynamic layer, frames times.
inline void paintFrames(SsaView& view, int frames)
{
    for (int i = 0; i < frames; ++i) {
        view.paintStaticBackground();
        view.paintDynamic();
    }
}

} // namespace SsaViewTest
