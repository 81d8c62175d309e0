#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// Shows the finished frame buffer in the host's window: scaled or slid into place,
// faded in after a preset load and dimmed by the display brightness.
class VirtualFb : public QWidget
{
    Q_OBJECT

public:
    enum enStretchMode {
        StretchScaled = 0,
        StretchLeft = 1,
        StretchRight = 2,
    };

    explicit VirtualFb(QWidget* parent);
    ~VirtualFb() override;

    // Creates the three screen buffers and the VRAM pool at the widget's size.
    bool Init();
    void InitFrameBufferColor(QImage* image);
    // Points g_fb (0), g_fb2 (1) or g_fb3 (2) at the image's pixels.
    bool UpdateGlobalPointer(int which, QImage* image);
    void flipDisplayBuffers(int handle, int index, bool wait);

    QSize getDestinationSize() const { return m_destinationSize; }
    void setDestinationSize(const QSize& size) { m_destinationSize = size; }
    void SetVirtualStretchProperty(enStretchMode mode) { m_stretchMode = int(mode); }
    void StartFadeIn() { m_fadeLevel = 0; }

    QSizeF GetStretchFactors() const;
    QPoint ConvertFromStretchedCoordinates(const QPoint& point) const;
    QPoint ConvertToStretchedCoordinates(const QPoint& point) const;

    // The buffer that paintEvent shows; its pixels are written through the raw
    // buffer pointers, so anything kept from it must be a deep copy.
    const QImage* shownImage() const { return m_shown ? *m_shown : nullptr; }
    int slideOffset() const { return m_slideOffset; }
    int fadeLevel() const { return m_fadeLevel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void releaseBuffers();
    void releasePool();

    // The images only wrap the memory below read-only, so a write through a QImage
    // detaches into a copy instead of moving the pixels that g_fb points at.
    QImage* m_images[3] = {nullptr, nullptr, nullptr};
    QImage** m_shown = &m_images[0];
    QSize m_screenSize;
    QSize m_destinationSize;
    int m_stretchMode = StretchScaled;
    int m_slideOffset = 0;
    int m_fadeLevel = 100;
    int m_fadeStep = 10;

    std::unique_ptr<uint32_t[]> m_memory[3];
    std::unique_ptr<uint32_t[]> m_pool;
    long long m_poolPixels = 0;
};

// The one live frame-buffer widget; null before the first Init.
extern VirtualFb* g_FrameBufferOverlay;
// Keeps painting and reparenting of the overlay apart; nothing but
// g_FakeScreenshotMutex, while a paint serves a screenshot, is taken while it is held.
extern std::mutex g_PaintLock;
// Set while a fade-in or slide runs; the vertical-sync wait then returns at once. Written
// on the GUI thread, read by the instruments-update thread without a lock.
extern std::atomic<bool> g_ForceRefresh;
// The host widget that holds the frame-buffer widget; cleared when the host deletes it.
extern QPointer<QWidget> g_VirtualFbMainWidget;

void SetVirtualStretchProperty(VirtualFb::enStretchMode mode);
void SetVirtualDestinationSize(const QSize& size);
void StartFadeIn();
void flipDisplayBuffers(int handle, int index, bool wait);
void SetParentWidgetForVirtualFB(QWidget* parent);
QSizeF GetStretchFactors();
QPoint ConvertToStretchedCoordinates(const QPoint& point);
QPoint ConvertFromStretchedCoordinates(const QPoint& point);
void ForceVirtualFbRepaint();
