#pragma once

#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "instrumentviewtest.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/schemecolor.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/instrumentview.h"
#include "utility/scalemanager.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QString>

#include <memory>

// Screens with the loudness sum, SPL sum, loudness-range and monitoring views.
namespace LoudnessViewTest {

// The product's scales.
inline QString productScaleFolder()
{
    return QStringLiteral(QUILLON_TEST_DATA "/../../../resources/vantrelfs/scale/");
}

// Tables, settings, boards, prototypes, the product's scales and the 10-pixel font.
inline void prepare()
{
    InstrumentViewTest::prepareOnce();
    static bool boards = false;
    if (!boards) {
        g_boardController.init();
        g_scaleManager.loadScales(productScaleFolder());
        boards = true;
    }
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
    initColorPalettes();
}

// A screen of the format (0 horizontal, 1 vertical) with a root widget and the frame
// loop's event queues; a new video-memory pool, as every rebuild of the screen starts.
class Screen
{
public:
    explicit Screen(int format)
    {
        clearBarGraphicsCache();
        InstrumentViewTest::makeScreen(fb, format, 0xff000000u);
        root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
        g_mainWidget = root.get();
        instruments = std::make_unique<Instruments>();
        g_instruments = instruments.get();
    }
    ~Screen()
    {
        g_mainWidget = nullptr;
        root.reset();
        g_instruments = nullptr;
        instruments.reset();
        fb.reset();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

private:
    std::unique_ptr<VirtualFb> fb;
    std::unique_ptr<Widget> root;
    std::unique_ptr<Instruments> instruments;
};

// An instrument of class T in a group of the channel mode with the standard (none for
// an empty name), set up on fresh DSP programs as the screen's rebuild does; the
// simulation stays on. The device goes before the group.
template <class T>
struct Configured
{
    explicit Configured(const QString& standard = QStringLiteral("EBU"), const QString& mode = QStringLiteral("stereo"))
        : group(AudioGroupFixture::makeGroup(mode, true, standard))
    {
        instrument = new T(group.get());
        group->addInstrument(instrument);
    }
    // Builds the DSP configuration for the current settings.
    void setup()
    {
        g_dspController.startConfig();
        g_dspController.setupAudioGroup(group.get());
        instrument->setupDsp();
    }

    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    T* instrument = nullptr;
};

// Takes a view from the screen's root and deletes it.
struct ViewRemover
{
    void operator()(InstrumentView* view) const
    {
        if (g_mainWidget)
            g_mainWidget->removeAndNotDeleteChild(view);
        delete view;
    }
};

template <class V>
using ViewPtr = std::unique_ptr<V, ViewRemover>;

// The instrument's view, null when it is of another class.
template <class V>
ViewPtr<V> makeView(Instrument* instrument, int x, int y, int width, int height)
{
    return ViewPtr<V>(dynamic_cast<V*>(instrument->createView(x, y, width, height)));
}

// Every pass once, in the order of a frame after a rebuild.
inline void paintAll(Widget& view)
{
    view.paintUpdate();
    view.paintStaticBackground();
    view.paintStaticForeground();
    view.paintDynamic();
    view.paintFast();
}

} // namespace LoudnessViewTest
