#pragma once

#include "scriptedhardwaredevice.h"
#include "infoelement.h"
#include "listedgroup.h"
#include "viewinstrument.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "datamodel/attribute.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "instrumentview/instrumentview.h"
#include "menubase/controlbar.h"
#include "menubase/event.h"
#include "view/framebuffer.h"
#include "view/virtualfb.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ScreenTest {

// What the test instruments did, in order.
inline QStringList& log()
{
    static QStringList entries;
    return entries;
}

// Runs the function when the frame loop processes it.
class FunctionEvent : public Event
{
public:
    explicit FunctionEvent(std::function<void()> function)
        : function(std::move(function))
    {
    }
    void process() override { function(); }

private:
    std::function<void()> function;
};

inline EventPtr loggingEvent(const QString& text)
{
    return std::make_shared<FunctionEvent>([text] { log().append(text); });
}

// A test instrument that writes into the test's log.
class LoggedInstrument : public ViewInstrument
{
public:
    LoggedInstrument(const QString& className, InstrumentGroup* group, int x0, int y0, int width, int height)
        : ViewInstrument(className, group, x0, y0, width, height, &ScreenTest::log())
    {
    }
};

// The info instrument's stand-in, writing into the test's log.
class LoggedInfoElement : public InfoElement
{
public:
    LoggedInfoElement(int x0, int y0, int width, int height)
        : InfoElement(x0, y0, width, height, &ScreenTest::log())
    {
    }
};

// The application object with its fields in reach and the control bars allowed at will.
class ScreenApp : public Instruments
{
public:
    ScreenApp()
        : Instruments(nullptr, TestSupport::steppedClock)
    {
    }
    bool controlbarPossible() override { return barsPossible; }
    void setInfoInstrument(Instrument* info) { InfoInstrumentAccess::set(*this, info); }
    int showCountdown() const { return controlbarShowCountdown; }
    int queuedEvents()
    {
        const std::lock_guard<std::recursive_mutex> locker(eventMutex);
        return int(eventQueue.size() + delayedEventQueue.size() + inputEventQueue.size());
    }

    bool barsPossible = false;
};

inline Attribute* globalSetting(const QString& name)
{
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == name)
            return attribute;
    }
    return nullptr;
}

inline void setGlobalSetting(const QString& name, const QString& value)
{
    if (Attribute* attribute = globalSetting(name))
        attribute->initByString(value);
}

inline void setAttribute(Data& data, const QString& name, int value)
{
    for (Attribute* attribute : data.getAttributes()) {
        if (attribute->getName() == name)
            attribute->initByString(QString::number(value));
    }
}

// Tables, settings, prototypes and boards, once per process.
inline void prepareOnce()
{
    static bool prepared = false;
    QStandardPaths::setTestModeEnabled(true);
    // Again after a stop of the application released the tables.
    initDefines();
    if (!prepared) {
        if (g_globalConfig->getAttributes().isEmpty())
            g_globalConfig->init(false);
        g_boardController.init();
        prepared = true;
    }
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
    setGlobalSetting(QStringLiteral("ControlbarMode"), QStringLiteral("ControlbarModeTemp"));
    setGlobalSetting(QStringLiteral("GroupTitleMode"), QStringLiteral("GroupTitleModeTemp"));
}

// A drawing area of the given size with its raster (32 x 18, or 18 x 32 when tall), the
// frame buffers, a scripted device, the FPGA object and the application object on a
// stepped clock; everything changed is put back when it goes.
class Screen
{
public:
    Screen(int width, int height, bool tall = false)
        : previousDevice(HardwareDevice::install(&device))
    {
        prepareOnce();
        TestSupport::clockMicroseconds = 0;
        g_ForceUpdate = 0;
        g_screen_rotate = 0;
        g_virtual_screen_rotate = tall ? 1 : 0;
        g_screen_x_res = g_graphics_width = width;
        g_screen_y_res = g_graphics_height = height;
        g_rasterXCount = tall ? 18 : 32;
        g_rasterYCount = tall ? 32 : 18;
        g_rasterPixelWidth = widths.data();
        g_rasterPixelHeight = heights.data();
        overlay.setGeometry(0, 0, width, height);
        overlay.Init();
        g_FrameBuffer.resetAllocation();
        if (!g_cyclone) {
            g_cyclone = new Cyclone;
            ownCyclone = true;
        }
        app = std::make_unique<ScreenApp>();
        log().clear();
    }
    ~Screen()
    {
        app->removeWidgets();
        app.reset();
        g_configManager.deleteInstrumentGroups();
        if (ownCyclone) {
            delete g_cyclone;
            g_cyclone = nullptr;
        }
        HardwareDevice::install(previousDevice);
        g_screen_x_res = saved.screenX;
        g_screen_y_res = saved.screenY;
        g_screen_rotate = saved.rotation;
        g_virtual_screen_rotate = saved.virtualRotation;
        g_graphics_width = saved.graphicsWidth;
        g_graphics_height = saved.graphicsHeight;
        g_rasterXCount = saved.xCount;
        g_rasterYCount = saved.yCount;
        g_rasterPixelWidth = saved.widths;
        g_rasterPixelHeight = saved.heights;
        prepareOnce();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // One frame as the frame loop runs it: paint, per-frame pass, swap.
    void frame()
    {
        const std::lock_guard<std::recursive_mutex> locker(g_sm502Mutex);
        if (!app->isMenuVisible())
            app->paintInstruments();
        app->onVSync();
        g_FrameBuffer.swapFramebuffer();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // The last finished frame as stored; null before the first.
    QImage lastFrame() const
    {
        if (!g_fb3)
            return QImage();
        return QImage(reinterpret_cast<const uchar*>(g_fb3), g_physical_screen_x_res, g_physical_screen_y_res,
                      g_physical_screen_x_res * 4, QImage::Format_ARGB32)
            .copy();
    }

    // The last finished frame saved as <build>/test-artifacts/screen/<name>.png.
    QString saveScreenshot(const QString& name) const
    {
        const QString folder = TestSupport::buildPath("test-artifacts/screen");
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        const QImage image = lastFrame();
        if (image.isNull() || !QDir().mkpath(folder) || !image.save(path, "PNG"))
            return QString();
        return path;
    }

    ScriptedHardwareDevice device;
    std::unique_ptr<ScreenApp> app;
    TestSupport::TemporaryWorkFolder folder;

private:
    struct Saved
    {
        int screenX = g_screen_x_res;
        int screenY = g_screen_y_res;
        int rotation = g_screen_rotate;
        int virtualRotation = g_virtual_screen_rotate;
        int graphicsWidth = g_graphics_width;
        int graphicsHeight = g_graphics_height;
        int xCount = g_rasterXCount;
        int yCount = g_rasterYCount;
        int* widths = g_rasterPixelWidth;
        int* heights = g_rasterPixelHeight;
    };
    Saved saved;
    HardwareDevice* previousDevice;
    std::vector<int> widths = std::vector<int>(32);
    std::vector<int> heights = std::vector<int>(32);
    VirtualFb overlay{nullptr};
    bool ownCyclone = false;
};

// The columns width, height and tall with a wide and a tall screen.
inline void addOrientationRows()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("tall");
    QTest::newRow("landscape") << 800 << 480 << false;
    QTest::newRow("portrait") << 480 << 800 << true;
}

// Two meters of an audio group "Main" and a clock of the group "Status", filling the
// raster of a wide or a tall screen.
inline void buildMetersAndClock(bool tall)
{
    auto* main = new ListedGroup<AudioGroup>({"MeterA", "MeterB"});
    main->setObjectName(QStringLiteral("Main"));
    main->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    main->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    g_configManager.addInstrumentGroup(main);
    auto* status = new ListedGroup<NonAudioGroup>({"Clock"});
    status->setObjectName(QStringLiteral("Status"));
    g_configManager.addInstrumentGroup(status);
    if (tall) {
        main->addInstrument(new LoggedInstrument(QStringLiteral("MeterA"), main, 0, 0, 9, 20));
        main->addInstrument(new LoggedInstrument(QStringLiteral("MeterB"), main, 9, 0, 9, 20));
        status->addInstrument(new LoggedInstrument(QStringLiteral("Clock"), status, 0, 20, 18, 12));
    } else {
        main->addInstrument(new LoggedInstrument(QStringLiteral("MeterA"), main, 0, 0, 12, 18));
        main->addInstrument(new LoggedInstrument(QStringLiteral("MeterB"), main, 12, 0, 12, 18));
        status->addInstrument(new LoggedInstrument(QStringLiteral("Clock"), status, 24, 0, 8, 18));
    }
}

// "31x25 1x24": runs of equal sizes in order.
inline QString runs(const int* sizes, int count)
{
    QStringList parts;
    for (int i = 0; i < count;) {
        int j = i;
        while (j < count && sizes[j] == sizes[i])
            ++j;
        parts.append(QStringLiteral("%1x%2").arg(j - i).arg(sizes[i]));
        i = j;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace ScreenTest
