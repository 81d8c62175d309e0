#pragma once

#include "cachedmovingcoilfaces.h"
#include "instrumentviewtest.h"
#include "programmetertest.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/movingcoilview.h"
#include "utility/scalemanager.h"
#include "view/framebuffer.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

namespace MovingCoilViewTest {

// The product's scales, as the build stages them.
inline QString productScaleFolder()
{
    return TestSupport::buildPath("Resources/vantrelfs/scale/");
}

using CachedFaces = CachedMovingCoilFaces;

// A moving coil of a group ("stereo" or "single") placed on fresh programs, as the
// screen's rebuild does; the result words are set by hand, so the simulation is off.
struct ConfiguredCoil
{
    ConfiguredCoil(const QString& groupMode, MovingCoilMode mode, MovingCoilArrangement arrangement,
                   MovingCoilType type = MovingCoilTypeLR)
        : group(ProgramMeterTest::makeGroup(groupMode, true))
    {
        coil = new MovingCoilInstrument(group.get());
        group->addInstrument(coil);
        coil->getMovingCoilModeAttribute()->setValue(mode);
        coil->setMovingCoilArrangement(arrangement);
        coil->setMovingCoilType(type);
        g_dspController.startConfig();
        g_dspController.setupAudioGroup(group.get());
        coil->setupDsp();
        g_DemoModus = 0;
    }
    ~ConfiguredCoil() { g_DemoModus = demoModus; }
    ConfiguredCoil(const ConfiguredCoil&) = delete;
    ConfiguredCoil& operator=(const ConfiguredCoil&) = delete;

    // The needle word of a programme channel (0 or 1 in the PPM modes).
    void setBal(int channel, int word) const { setPpm(PpmRxBal, channel, word); }
    void setNum(int channel, int word) const { setPpm(PpmRxBalNum, channel, word); }
    void setSumDiff(int command, int channel, int word) const
    {
        SplDsp* program = g_dspController.getCurrentSplDsp();
        if (program)
            program->getDataPointer()[g_splCommands[command].offset + coil->getSplDspIndex(channel)] = word;
    }

    void setPpm(int command, int channel, int word) const
    {
        PpmDsp* program = g_dspController.getCurrentPpmDsp();
        if (program)
            program->getDataPointer()[g_ppmCommands[command].offset + coil->getPpmDspIndex(channel)] = word;
    }

    const int demoModus = g_DemoModus;
    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    MovingCoilInstrument* coil = nullptr;
};

inline uint32_t* bufferMemory(int index)
{
    return index == 0 ? g_fb_org : index == 1 ? g_fb2_org : g_fb3_org;
}

// One frame of the frame loop into the buffer: a full repaint while the view's count
// asks for one, then the dynamic and frame-buffer passes.
inline void runFrame(Widget& view, int buffer)
{
    g_fb = bufferMemory(buffer);
    updateFramebufferIndex();
    if (view.getUpdateCounter() > 0)
        std::fill_n(g_fb, size_t(g_physical_screen_x_res) * size_t(g_physical_screen_y_res),
                    getSM502SchemeColor(SchemeColor0));
    view.paintUpdateRecursive();
    view.paintDynamicRecursive();
    view.paintDynamicFramebufferRecursive();
}

// The stored pixels of a buffer.
inline QImage bufferImage(int buffer)
{
    return QImage(reinterpret_cast<const uchar*>(bufferMemory(buffer)), g_physical_screen_x_res,
                  g_physical_screen_y_res, g_physical_screen_x_res * 4, QImage::Format_ARGB32)
        .copy();
}

} // namespace MovingCoilViewTest
