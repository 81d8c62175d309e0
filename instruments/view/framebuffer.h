#pragma once

#include "view/tagpitch.h"

#include <cstdint>
#include <vector>

// The three screen buffers. All drawing writes g_fb; g_fb3 is the frame shown.
extern uint32_t* g_fb;
extern uint32_t* g_fb2;
extern uint32_t* g_fb3;
// Fixed first pixels of buffers 0, 1 and 2: tell which buffer a pointer is.
extern uint32_t* g_fb_org;
extern uint32_t* g_fb2_org;
extern uint32_t* g_fb3_org;
extern uint32_t* g_physical_fb;
extern uint32_t* g_physical_fb2;
extern uint32_t* g_physical_fb3;
// First pixel of the VRAM pool.
extern uint32_t* g_physical_fb4;
// Which fixed buffer g_fb is (0 to 2); views keep one cache per buffer.
extern int g_framebufferIndex;
// Bytes of one screen.
extern int g_screen_size;
// Start of user memory behind three screens in the controller's layout; kept, not read.
extern int g_vram_user_start;
extern int g_screen_vertical_offset;
// Pitch record of the physical screen.
extern tagPitch m_defaultPitch;

void updateFramebufferIndex();

// The number of the buffer being drawn (g_framebufferIndex).
int getFramebufferIndex();

// The VRAM allocator: a pointer bump over the pool, released all at once by a reset.
class FrameBuffer
{
public:
    // n pixels of the pool; null when they do not fit.
    uint32_t* allocate(int n);
    void resetAllocation();
    // Bytes handed out since the last reset.
    int allocated() const;
    // Rotates the three screen buffers after a finished frame.
    void swapFramebuffer();

    // Pixels from p to the end of the block of screen or pool memory that holds it,
    // or -1 for memory the engine does not know. The drawing operations bound
    // surfaces given by a bare pitch with it, so that a block copy cannot run into the
    // next surface of the pool, where the address sanitizer sees nothing.
    long long extentFrom(const uint32_t* p) const;

    // The owner of the pool memory announces it after reserving it and before
    // freeing it; a detached pool in use leaves nothing to hand out.
    void attachPool(uint32_t* pool, long long pixels);
    void detachPool(uint32_t* pool, long long pixels);

private:
    uint32_t* m_current = nullptr;
    uint32_t* m_end = nullptr;
    // Start of every block handed out since the reset, in rising order.
    std::vector<const uint32_t*> m_blocks;
};

extern FrameBuffer g_FrameBuffer;
