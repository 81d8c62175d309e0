#pragma once

#include "loudnessviewtest.h"
#include "scriptedprograms.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrumentview/multicorrelatorview.h"
#include "instrumentview/ssamcbaseview.h"
#include "view/vramsprite.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

// Screens with the correlator views.
namespace CorrelatorViewTest {

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

// Correlation words.
constexpr int MinusOne = 0x800000;
constexpr int MinusHalf = 0xC00000;
constexpr int PlusOne256th = 0x008000;
constexpr int PlusHalf = 0x400000;
constexpr int PlusOne = 0x7FFFFF;

// On the SDI variant, whose inputs give a 7.1 group all its eight channels.
inline void prepare()
{
    LoudnessViewTest::prepare();
    if (!g_globalConfig->isOv5Sdi()) {
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
    }
}

// A group of the channel mode (none for an empty name) on the SDI inputs.
inline std::unique_ptr<AudioGroup> makeWideGroup(const QString& mode)
{
    auto group = std::make_unique<AudioGroup>();
    group->setDomain(g_boardController.getDomainByName(QStringLiteral("sdi")));
    if (!mode.isEmpty())
        group->setChannelMode(g_configManager.getChannelModeByName(mode));
    return group;
}

// A correlator in a group of the channel mode (none for an empty name), its words
// scripted: the correlator group 0's program for the multichannel and LFE words, the
// level program's correlator 0 for the stereo word.
struct CorrelatorScene
{
    explicit CorrelatorScene(const QString& mode, bool horizontal = true)
        : group(makeWideGroup(mode))
    {
        correlator = new MulticorrelatorInstrument(group.get());
        group->addInstrument(correlator);
        correlator->setBarOrientation(horizontal ? BarOrientationHorizontal : BarOrientationVertical);
        correlator->setMcInfo(&correlatorProgram, 0);
        correlator->setPpmDsp(&levelProgram);
        correlator->setStereoCorrelatorIndex(0);
    }
    void setWord(int n, int word) { correlatorProgram.setWord(CorrelationPosition, n, word); }
    void setLfeWord(int channel, int word) { correlatorProgram.setWord(LfePosition, channel, word); }
    void setStereoWord(int word) { levelProgram.setWord(PpmRxPpmCorr, 0, word); }
    // The instrument's view, repainted as the frame loop does before its first pass.
    ViewPtr<MulticorrelatorView> view(int x, int y, int width, int height) const
    {
        ViewPtr<MulticorrelatorView> made(
            dynamic_cast<MulticorrelatorView*>(correlator->createView(x, y, width, height)));
        if (made)
            made->repaint();
        return made;
    }

    static constexpr int CorrelationPosition = 2;
    static constexpr int LfePosition = 4;

    ScriptedCorrelatorProgram correlatorProgram;
    ScriptedLevelProgram levelProgram;
    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    MulticorrelatorInstrument* correlator = nullptr;
};

// Whether every pixel of the symbol's sprite that is not its key shows on the screen
// with the sprite centred on (x, y).
inline bool showsSpeaker(SsaMcBaseView& view, int rotation, int x, int y)
{
    VramSprite* sprite = view.getSpeaker(rotation);
    if (!sprite || !sprite->getVram())
        return false;
    const int left = x - sprite->getWidth() / 2;
    const int top = y - sprite->getHeight() / 2;
    int ink = 0;
    for (int row = 0; row < sprite->getHeight(); ++row) {
        for (int column = 0; column < sprite->getWidth(); ++column) {
            const uint32_t pixel = sprite->getPixel(column, row);
            if (pixel == sprite->getKey())
                continue;
            ++ink;
            if (InstrumentViewTest::screenPixel(left + column, top + row) != pixel)
                return false;
        }
    }
    return ink > 0;
}

// Whether the rectangle is filled with the colour and no other pixel of the area has it.
inline bool showsOnlyRect(const QRect& area, const QRect& rect, uint32_t colour)
{
    const int size = rect.width() * rect.height();
    return InstrumentViewTest::countScreen(rect, colour) == size
        && InstrumentViewTest::countScreen(area, colour) == size;
}

inline uint32_t scheme(SchemeColor role)
{
    return getSM502SchemeColor(role);
}

} // namespace CorrelatorViewTest
