/*
 * Owns the pixel memory behind the global frame buffer pointers and paints one of its three
 * screens into a Qt widget. Init allocates or reuses the screens and the pool, fills the screens
 * with the background colour and publishes their addresses; flipDisplayBuffers selects the screen
 * that paintEvent shows. Each paint also advances the fade and the slide by one step, with
 * g_ForceRefresh telling others that more steps follow. The free functions at the end forward to
 * the live overlay and cope with there being none.
 */
#include "virtualfb.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "client/ovlibmode.h"
#include "view/fakescreenshot.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cstdio>
#include <cstring>

VirtualFb* g_FrameBufferOverlay = nullptr;
std::mutex g_PaintLock;
std::atomic<bool> g_ForceRefresh{false};
QPointer<QWidget> g_VirtualFbMainWidget;

namespace {

// Video memory that a frame-buffer widget gave back. Like the meter's own it outlives the
// widget that shows it: the next widget of the same size takes it over instead of mapping
// and touching some thirty megabytes afresh.
struct SpareVideoMemory
{
    // Size the three screens were allocated for; they are reused only on an exact match.
    QSize screenSize;
    std::unique_ptr<uint32_t[]> screens[3];
    long long poolPixels = 0;
    std::unique_ptr<uint32_t[]> pool;
};

SpareVideoMemory& spareVideoMemory()
{
    static SpareVideoMemory spare;
    return spare;
}

// Fills by doubling copies, at the speed of memcpy; a loop of single stores is checked
// store by store in sanitizer builds.
void fillPixels(uint32_t* pixels, size_t count, uint32_t value)
{
    if (count == 0)
        return;
    pixels[0] = value;
    // The filled part is the source of the next copy, so it doubles each round: for 10 pixels it
    // grows 1, 2, 4, 8, and the last chunk is cut to 2. Source and target never overlap.
    for (size_t filled = 1; filled < count;) {
        const size_t chunk = std::min(filled, count - filled);
        std::memcpy(pixels + filled, pixels, chunk * sizeof(uint32_t));
        filled += chunk;
    }
}

} // namespace

VirtualFb::VirtualFb(QWidget* parent)
    : QWidget(parent)
{
    TRACE_FUNCTION();
}

VirtualFb::~VirtualFb()
{
    TRACE_FUNCTION();
    releaseBuffers();
    releasePool();
    if (g_FrameBufferOverlay == this)
        g_FrameBufferOverlay = nullptr;
}

// Clears the global pointers into this widget's screens before the memory moves to the spare
// store. Pointers to another widget's memory survive, except the three draw pointers, which are
// always reset.
void VirtualFb::releaseBuffers()
{
    uint32_t** globals[] = {&g_fb, &g_fb2, &g_fb3, &g_fb_org, &g_fb2_org, &g_fb3_org,
                            &g_physical_fb, &g_physical_fb2, &g_physical_fb3};
    for (int i = 0; i < 3; ++i) {
        delete m_images[i];
        m_images[i] = nullptr;
        for (uint32_t** global : globals) {
            if (m_memory[i] && *global == m_memory[i].get())
                *global = nullptr;
        }
    }
    // m_screenSize must still describe the old buffers here, so Init calls this before it stores
    // the new size.
    if (m_memory[0]) {
        SpareVideoMemory& spare = spareVideoMemory();
        spare.screenSize = m_screenSize;
        for (int i = 0; i < 3; ++i)
            spare.screens[i] = std::move(m_memory[i]);
    }
    g_fb = nullptr;
    g_fb2 = nullptr;
    g_fb3 = nullptr;
}

void VirtualFb::releasePool()
{
    if (!m_pool)
        return;
    // Detach while m_pool still holds the address; after the move below it would be null.
    g_FrameBuffer.detachPool(m_pool.get(), m_poolPixels);
    SpareVideoMemory& spare = spareVideoMemory();
    spare.poolPixels = m_poolPixels;
    spare.pool = std::move(m_pool);
    m_poolPixels = 0;
}

bool VirtualFb::Init()
{
    TRACE_FUNCTION();
    // The new overlay is registered before the old one is deleted, so the old destructor finds
    // another widget there and leaves the pointer alone. The deletion also puts the old memory in
    // the spare store, ready for the reuse below.
    VirtualFb* previous = g_FrameBufferOverlay;
    g_FrameBufferOverlay = this;
    if (previous && previous != this)
        delete previous;

    const int w = std::max(frameGeometry().width(), 0);
    const int h = std::max(frameGeometry().height(), 0);
    releaseBuffers();
    releasePool();
    SpareVideoMemory& spare = spareVideoMemory();
    m_screenSize = QSize(w, h);
    const bool reuseScreens = spare.screens[0] && spare.screenSize == m_screenSize;
    uint32_t** targets[] = {&g_fb, &g_fb2, &g_fb3};
    for (int i = 0; i < 3; ++i) {
        if (reuseScreens)
            m_memory[i] = std::move(spare.screens[i]);
        else
            m_memory[i].reset(new uint32_t[size_t(w) * size_t(h)]);
        // Frees a spare screen of the wrong size; after a move there is nothing left to free.
        spare.screens[i].reset();
        m_images[i] = new QImage(reinterpret_cast<const uchar*>(m_memory[i].get()), w, h, w * 4,
                                 QImage::Format_ARGB32);
        InitFrameBufferColor(m_images[i]);
        *targets[i] = m_memory[i].get();
    }
    printf("yres %d , xres %d , yres_virt %d , xres_virt %d \n", h, w, h, w);

    g_physical_screen_x_res = w;
    g_physical_screen_y_res = h;
    m_defaultPitch = tagPitch(w, h);
    // Size in bytes at four per pixel: 800 by 480 gives 1,536,000, and g_vram_user_start lies
    // three such screens in, at 4,608,000.
    g_screen_size = w * h * 4;
    m_destinationSize = QSize(w, h);
    printf("g_screensize : %d \n", g_screen_size);

    g_vram_user_start = 3 * g_screen_size;
    g_physical_fb = m_memory[0].get();
    g_physical_fb2 = m_memory[1].get();
    g_physical_fb3 = m_memory[2].get();

    // The pool is counted in pixels and holds sixteen screens: 800 by 480 gives 6,144,000 pixels.
    // The long long factor keeps the product from being computed as int.
    m_poolPixels = 16LL * w * h;
    if (spare.pool && spare.poolPixels == m_poolPixels)
        m_pool = std::move(spare.pool);
    else
        m_pool.reset(new uint32_t[size_t(m_poolPixels)]);
    spare.pool.reset();
    g_physical_fb4 = m_pool.get();
    g_FrameBuffer.attachPool(m_pool.get(), m_poolPixels);
    for (const uint32_t* base : {g_physical_fb, g_physical_fb2, g_physical_fb3, g_physical_fb4})
        printf("Base : %p \n", static_cast<const void*>(base));

    g_screen_vertical_offset = 0;
    g_fb = g_fb_org = g_physical_fb;
    g_fb2 = g_fb2_org = g_physical_fb2;
    g_fb3 = g_fb3_org = g_physical_fb3;
    updateFramebufferIndex();
    printf("connected\n");
    return true;
}

void VirtualFb::InitFrameBufferColor(QImage* image)
{
    TRACE_FUNCTION();
    if (!image || image->isNull())
        return;
    const uint32_t background = getSM502SchemeColor(SchemeColor0);
    // The widget's own images are filled through m_memory, because a painter would detach the
    // read-only wrapper and colour a copy. Other images take the painter path below.
    for (int i = 0; i < 3; ++i) {
        if (image == m_images[i]) {
            fillPixels(m_memory[i].get(), size_t(image->width()) * size_t(image->height()), background);
            return;
        }
    }
    QPainter painter(image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image->rect(), QColor::fromRgba(background));
}

bool VirtualFb::UpdateGlobalPointer(int which, QImage* image)
{
    TRACE_FUNCTION();
    uint32_t** targets[] = {&g_fb, &g_fb2, &g_fb3};
    // An index outside 0 to 2 changes nothing and returns false, while a null image sets the
    // chosen pointer to null and returns true.
    if (which < 0 || which > 2)
        return false;
    uint32_t* pixels = nullptr;
    if (image) {
        // Own images resolve to m_memory, since bits() on the read-only wrapper would return the
        // address of a copy.
        for (int i = 0; i < 3; ++i) {
            if (image == m_images[i])
                pixels = m_memory[i].get();
        }
        // A foreign image is detached now, so its pixels stay where they are.
        if (!pixels && !image->isNull())
            pixels = reinterpret_cast<uint32_t*>(image->bits());
    }
    *targets[which] = pixels;
    return true;
}

void VirtualFb::flipDisplayBuffers(int handle, int index, bool wait)
{
    // Shows the screen after the given index, wrapping round: 0 shows image 1, 2 shows image 0,
    // and the added 3 keeps negative indexes in range, so -1 shows image 0. It stores the slot's
    // address, so it stays valid when Init replaces the images.
    m_shown = &m_images[((index % 3) + 3 + 1) % 3];
}

QSizeF VirtualFb::GetStretchFactors() const
{
    const QImage* shown = shownImage();
    if (!shown || m_destinationSize.isEmpty())
        return QSizeF();
    // Image pixels per destination pixel: an 800 wide image shown 400 wide gives 2.0. Without an
    // image or a destination area the result is an invalid size.
    return QSizeF(double(shown->width()) / m_destinationSize.width(),
                  double(shown->height()) / m_destinationSize.height());
}

QPoint VirtualFb::ConvertToStretchedCoordinates(const QPoint& point) const
{
    const QImage* shown = shownImage();
    if (!shown || m_destinationSize.isEmpty() || m_stretchMode == StretchLeft)
        return point;
    const double W = shown->width();
    const double H = shown->height();
    const double w = m_destinationSize.width();
    const double h = m_destinationSize.height();
    QPointF result(point);
    // The right-hand slide hides the first W - w columns, so with W 800 and w 500 a point at x 10
    // maps to 310. The scaled mode multiplies by the ratio instead.
    if (m_stretchMode == StretchRight)
        result = QPointF(point.x() + (W - w), point.y());
    else
        result = QPointF(point.x() * W / w, point.y() * H / h);
    // Rotation value 2 turns the point by half a turn about the image centre.
    if (g_screen_rotate == 2)
        result = QPointF(W - result.x(), H - result.y());
    return result.toPoint();
}

QPoint VirtualFb::ConvertFromStretchedCoordinates(const QPoint& point) const
{
    const QImage* shown = shownImage();
    if (!shown || m_destinationSize.isEmpty() || m_stretchMode == StretchLeft)
        return point;
    const double W = shown->width();
    const double H = shown->height();
    const double w = m_destinationSize.width();
    const double h = m_destinationSize.height();
    if (m_stretchMode == StretchRight)
        return QPointF(point.x() - (W - w), point.y()).toPoint();
    return QPointF(point.x() / W * w, point.y() / H * h).toPoint();
}

void VirtualFb::paintEvent(QPaintEvent* event)
{
    TRACE_FUNCTION();
    // Nothing is painted until there is a root widget or the menu is visible; the fade and slide
    // do not advance either.
    if (!g_mainWidget && !(g_instruments && g_instruments->isMenuVisible()))
        return;
    const std::lock_guard<std::mutex> locker(g_PaintLock);
    QWidget::paintEvent(event);
    QPainter painter(this);

    int opacityPercent = 100;
    if (OvLibMode::g_OvHostWidget == 0 && g_globalConfig)
        opacityPercent = g_globalConfig->getDisplayBrightness();
    // StartFadeIn sets the level to 0, so the first paint shows 10 percent and the tenth 100; the
    // paint after that ends the forced refresh. While it runs, the fade level replaces the display
    // brightness.
    if (m_fadeLevel <= 99) {
        m_fadeLevel = std::min(m_fadeLevel + m_fadeStep, 100);
        opacityPercent = m_fadeLevel;
        g_ForceRefresh = true;
    } else {
        g_ForceRefresh = false;
    }
    if (opacityPercent <= 99)
        painter.setOpacity(opacityPercent / 100.0);

    const QImage* shown = shownImage();
    if (!shown)
        return;
    const int destinationWidth = m_destinationSize.width();
    if (!m_destinationSize.isNull() && m_destinationSize != shown->size() && m_stretchMode == StretchScaled) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(QPoint(0, 0), m_destinationSize), *shown);
    } else if (m_stretchMode == StretchRight) {
        // The slide moves a tenth of the destination width per paint until the right edge is
        // reached. With an 800 wide image and a 500 wide destination the limit is 300 and the step
        // 50; the sixth paint reaches 300 and the seventh clamps there and ends the forced
        // refresh.
        const int limit = std::max(shown->width() - destinationWidth, 0);
        m_slideOffset += destinationWidth / 10;
        if (m_slideOffset > limit) {
            m_slideOffset = limit;
            g_ForceRefresh = false;
        } else {
            g_ForceRefresh = true;
        }
        painter.drawImage(QPoint(-m_slideOffset, 0), *shown);
    } else {
        // Slides back to the left edge by the same step. A scaled image that already has the
        // destination's size comes here too.
        m_slideOffset = std::max(m_slideOffset - destinationWidth / 10, 0);
        painter.drawImage(QPoint(-m_slideOffset, 0), *shown);
    }

    if (g_pFakeScreenshot) {
        // The request may keep what it gets, so it gets pixels of its own.
        QImage picture = shown->copy();
        g_pFakeScreenshot->saveImage(&picture, nullptr);
        // Tested again so that a request removed during saveImage is not touched.
        if (g_pFakeScreenshot)
            g_pFakeScreenshot->setRendered();
    }
}

void SetVirtualStretchProperty(VirtualFb::enStretchMode mode)
{
    if (g_FrameBufferOverlay)
        g_FrameBufferOverlay->SetVirtualStretchProperty(mode);
}

void SetVirtualDestinationSize(const QSize& size)
{
    if (g_FrameBufferOverlay)
        g_FrameBufferOverlay->setDestinationSize(size);
}

void StartFadeIn()
{
    TRACE_FUNCTION();
    g_ForceRefresh = true;
    if (g_FrameBufferOverlay)
        g_FrameBufferOverlay->StartFadeIn();
}

void flipDisplayBuffers(int handle, int index, bool wait)
{
    if (g_FrameBufferOverlay)
        g_FrameBufferOverlay->flipDisplayBuffers(handle, index, wait);
}

void SetParentWidgetForVirtualFB(QWidget* parent)
{
    TRACE_FUNCTION();
    if (!g_FrameBufferOverlay)
        return;
    const std::lock_guard<std::mutex> locker(g_PaintLock);
    g_FrameBufferOverlay->setParent(parent);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    g_FrameBufferOverlay->show();
}

QSizeF GetStretchFactors()
{
    return g_FrameBufferOverlay ? g_FrameBufferOverlay->GetStretchFactors() : QSizeF();
}

QPoint ConvertToStretchedCoordinates(const QPoint& point)
{
    return g_FrameBufferOverlay ? g_FrameBufferOverlay->ConvertToStretchedCoordinates(point) : point;
}

QPoint ConvertFromStretchedCoordinates(const QPoint& point)
{
    return g_FrameBufferOverlay ? g_FrameBufferOverlay->ConvertFromStretchedCoordinates(point) : point;
}

void ForceVirtualFbRepaint()
{
    // Repaints the host widget at once instead of queueing an update; the QPointer is null once
    // the host is gone.
    TRACE_FUNCTION();
    if (g_VirtualFbMainWidget)
        g_VirtualFbMainWidget->repaint();
}
