#pragma once

#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "instrumentviewtest.h"

#include "config/configmanager.h"
#include "config/schemecolor.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrument.h"
#include "utility/scalemanager.h"

#include <QString>

#include <memory>

// Screens with the loudness sum, SPL sum, loudness-range and monitoring views.
namespace LoudnessViewTest {

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

// The product's scales.
inline QString productScaleFolder()
{
    return QStringLiteral(QUILLON_TEST_DATA "/../../../resources/vantrelfs/scale/");
}

// Tables, settings, boards, prototypes, the product's scales and the 10-pixel font; the
// scales anew on every call.
inline void prepare()
{
    InstrumentViewTest::prepareOnce();
    static bool boards = false;
    if (!boards) {
        g_boardController.init();
        boards = true;
    }
    // Other test classes of the program load their own scales.
    g_scaleManager.loadScales(productScaleFolder());
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
    initColorPalettes();
}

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

// The instrument's view, null when it is of another class.
template <class V>
ViewPtr<V> makeView(Instrument* instrument, int x, int y, int width, int height)
{
    return ViewPtr<V>(dynamic_cast<V*>(instrument->createView(x, y, width, height)));
}

} // namespace LoudnessViewTest
