/*
 * Rotates three screen buffers and hands out surfaces from a fourth memory area, the pool, by
 * moving a pointer forward. resetAllocation has to run after g_physical_fb4 and m_defaultPitch are
 * set, because until then allocate has nothing to give. Blocks aren't freed singly: a reset or the
 * detaching of the pool drops them all. Their start addresses are kept in ascending order, from
 * which extentFrom works out how much room is left behind a pointer.
 */
#include "framebuffer.h"

#include "application/debug.h"
#include "view/virtualfb.h"

#include <algorithm>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_VRAM_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_VRAM_POISON 1
#endif
#endif
#ifdef QUILLON_VRAM_POISON
#include <sanitizer/asan_interface.h>
#endif

uint32_t* g_fb = nullptr;
uint32_t* g_fb2 = nullptr;
uint32_t* g_fb3 = nullptr;
uint32_t* g_fb_org = nullptr;
uint32_t* g_fb2_org = nullptr;
uint32_t* g_fb3_org = nullptr;
uint32_t* g_physical_fb = nullptr;
uint32_t* g_physical_fb2 = nullptr;
uint32_t* g_physical_fb3 = nullptr;
uint32_t* g_physical_fb4 = nullptr;
int g_framebufferIndex = 0;
int g_screen_size = 0;
int g_vram_user_start = 0;
int g_screen_vertical_offset = 0;
tagPitch m_defaultPitch;

FrameBuffer g_FrameBuffer;

namespace {

long long screenPixels()
{
    return (long long)m_defaultPitch.pitch * m_defaultPitch.height;
}

// The pool is 16 x g_screen_size bytes: 16 screens of pixels.
long long poolPixels()
{
    return (long long)g_screen_size * 4;
}

// Under the address sanitizer the part of the pool not handed out is poisoned, so a
// write past the last surface is reported like a heap overflow.
void poison(const uint32_t* from, long long pixels)
{
#ifdef QUILLON_VRAM_POISON
    if (from && pixels > 0)
        ASAN_POISON_MEMORY_REGION(from, size_t(pixels) * sizeof(uint32_t));
#else
    (void)from;
    (void)pixels;
#endif
}

void unpoison(const uint32_t* from, long long pixels)
{
#ifdef QUILLON_VRAM_POISON
    if (from && pixels > 0)
        ASAN_UNPOISON_MEMORY_REGION(from, size_t(pixels) * sizeof(uint32_t));
#else
    (void)from;
    (void)pixels;
#endif
}

bool inside(const uint32_t* p, const uint32_t* base, long long pixels)
{
    return base && p >= base && p < base + pixels;
}

} // namespace

// Must follow each change of g_fb, since getFramebufferIndex returns the stored value; a pointer
// that matches neither of the first two buffers counts as index 2.
void updateFramebufferIndex()
{
    if (g_fb == g_fb_org)
        g_framebufferIndex = 0;
    else if (g_fb == g_fb2_org)
        g_framebufferIndex = 1;
    else
        g_framebufferIndex = 2;
}

int getFramebufferIndex()
{
    return g_framebufferIndex;
}

// n counts pixels, whereas allocated() reports bytes. A request that is negative or too large
// returns null and leaves the pool as it was.
uint32_t* FrameBuffer::allocate(int n)
{
    TRACE_FUNCTION();
    if (n < 0) {
        printf("fb::allocate: wrong size\n");
        return nullptr;
    }
    const long long remaining = m_current && m_end ? m_end - m_current : 0;
    if (n > remaining) {
        printf("fb::allocate: no memory available\n");
        return nullptr;
    }
    uint32_t* block = m_current;
    // Returns the current position, which is null before the first reset, and records no block.
    if (n == 0)
        return block;
    unpoison(block, n);
    m_blocks.push_back(block);
    m_current += n;
    return block;
}

void FrameBuffer::resetAllocation()
{
    TRACE_FUNCTION();
    // Surfaces handed out earlier become stale here, because the next allocate starts again at the
    // beginning of the pool.
    m_blocks.clear();
    m_current = g_physical_fb4;
    // Surfaces come from the first three screens of the pool only, while the poisoning below
    // covers all of it.
    m_end = m_current ? m_current + 3 * screenPixels() : nullptr;
    poison(m_current, poolPixels());
}

int FrameBuffer::allocated() const
{
    if (!m_current || !g_physical_fb4)
        return 0;
    return int((m_current - g_physical_fb4) * 4);
}

void FrameBuffer::swapFramebuffer()
{
    TRACE_FUNCTION();
    if (g_FrameBufferOverlay)
        g_FrameBufferOverlay->update();
    // The roles move round by one: buffers 0, 1, 2 become 1, 2, 0, so the finished buffer is drawn
    // to again two swaps later. The pointers rotate even without an overlay; only the flip is left
    // out.
    uint32_t* finished = g_fb;
    g_fb = g_fb2;
    g_fb2 = g_fb3;
    g_fb3 = finished;
    updateFramebufferIndex();
    if (!g_FrameBufferOverlay)
        return;
    int spareIndex = 2;
    if (g_fb2 == g_fb_org)
        spareIndex = 0;
    else if (g_fb2 == g_fb2_org)
        spareIndex = 1;
    g_FrameBufferOverlay->flipDisplayBuffers(0, spareIndex, false);
}

// Gives the pixels from p to the end of its screen or block, 0 for pool memory not handed out, and
// -1 for a pointer outside them all.
long long FrameBuffer::extentFrom(const uint32_t* p) const
{
    if (!p)
        return -1;
    const long long screen = screenPixels();
    for (const uint32_t* base : {g_physical_fb, g_physical_fb2, g_physical_fb3}) {
        if (inside(p, base, screen))
            return base + screen - p;
    }
    if (!inside(p, g_physical_fb4, poolPixels()))
        return -1;
    if (m_blocks.empty() || p < m_blocks.front() || p >= m_current)
        return 0;
    // Blocks adjoin, so the next block's start is the end of this one. With blocks at 0 and 1000
    // and m_current at 1500, p at 400 has 600 pixels left and p at 1200 has 300.
    auto next = std::upper_bound(m_blocks.begin(), m_blocks.end(), p);
    const uint32_t* blockEnd = next == m_blocks.end() ? m_current : *next;
    return blockEnd - p;
}

void FrameBuffer::attachPool(uint32_t* pool, long long pixels)
{
    poison(pool, pixels);
}

void FrameBuffer::detachPool(uint32_t* pool, long long pixels)
{
    // Lifted for whichever pool is passed, so its memory can be released or reused; the allocation
    // state is cleared only if it is the current pool.
    unpoison(pool, pixels);
    if (pool != g_physical_fb4)
        return;
    g_physical_fb4 = nullptr;
    m_blocks.clear();
    m_current = nullptr;
    m_end = nullptr;
}
