#pragma once

#include "config/defines.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace ViewTest {

// The global settings with their defaults: background colour and brightness.
inline void initSettingsOnce()
{
    static bool built = false;
    if (!built) {
        initDefines();
        built = true;
    }
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
}

// Fills the whole physical screen with one colour.
inline void clearScreen(uint32_t colour)
{
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, colour);
}

// A screen of the given format with its frame-buffer widget, buffers and an empty pool.
inline std::unique_ptr<VirtualFb> makeScreen(int format)
{
    g_iHardwareConfiguration = format;
    initHardware();
    deClearClipRectangle();
    auto fb = std::make_unique<VirtualFb>(nullptr);
    fb->setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
    fb->Init();
    g_FrameBuffer.resetAllocation();
    return fb;
}

// Deep copy of the draw buffer in its stored layout.
inline QImage storedDrawBuffer()
{
    return QImage(reinterpret_cast<const uchar*>(g_fb), g_physical_screen_x_res, g_physical_screen_y_res,
                  g_physical_screen_x_res * 4, QImage::Format_ARGB32)
        .copy();
}

inline uint32_t stored(int x, int y)
{
    return g_fb[y * g_physical_screen_x_res + x];
}

// Deterministic generator for the random scenes and arguments.
class Random
{
public:
    explicit Random(uint32_t seed)
        : m_state(seed ? seed : 1)
    {
    }
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int range(int low, int high) { return low + int(next() % uint32_t(high - low + 1)); }

private:
    uint32_t m_state;
};

} // namespace ViewTest
