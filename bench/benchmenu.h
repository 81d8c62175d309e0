#pragma once
// The menu frame that benchmarks build and paint pages in.

#include "hardware/hardware.h"
#include "menubase/menuframe.h"

#include <memory>

namespace BenchPlatform {

// A landscape menu frame of 800 x 480 with its window, as the menu shows pages; the
// frame global points at it while it lives.
struct BenchMenu
{
    BenchMenu()
    {
        g_graphics_width = 800;
        g_graphics_height = 480;
        g_screen_rotate = 0;
        g_virtual_screen_rotate = 0;
        frame = std::make_unique<MenuFrame>();
        g_menuFrame = frame.get();
        frame->init();
    }
    ~BenchMenu()
    {
        g_menuFrame = nullptr;
        frame.reset();
    }
    BenchMenu(const BenchMenu&) = delete;
    BenchMenu& operator=(const BenchMenu&) = delete;

    std::unique_ptr<MenuFrame> frame;
};

} // namespace BenchPlatform
