#pragma once

#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "instrumentviewtest.h"

#include "config/configmanager.h"
#include "config/schemecolor.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrument.h"
#include "instrument/loudnessinstrument.h"
#include "utility/scalemanager.h"

#include <QByteArray>
#include <QList>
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
    return TestSupport::sourcePath("resources/vantrelfs/scale/");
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

// A loudness range and an integrated loudness that the test sets, attached to the
// group's loudness list in place of the measured ones while the object lives. The
// instrument is attached anew both ways; its group must be set up.
class FixedReadings
{
public:
    explicit FixedReadings(LoudnessInstrument* instrument)
        : instrument(instrument)
        , group(instrument->getAudioGroup())
        , measured(group->getLoudnessOutputDatas())
    {
        QList<OutputData*> fixed = measured;
        while (fixed.size() <= RangePosition)
            fixed.append(nullptr);
        fixed[IntegratedPosition] = &integrated;
        fixed[RangePosition] = &range;
        group->setLoudnessOutputDatas(fixed);
        instrument->setupDsp();
    }
    ~FixedReadings()
    {
        group->setLoudnessOutputDatas(measured);
        instrument->setupDsp();
    }
    FixedReadings(const FixedReadings&) = delete;
    FixedReadings& operator=(const FixedReadings&) = delete;

    // The range in LU and its text.
    void setRange(float lu, const QByteArray& text = QByteArray())
    {
        range.lu = lu;
        range.text = text;
    }
    // In the standard's scale units.
    void setIntegrated(float level) { integrated.level = level; }

private:
    static constexpr int IntegratedPosition = 2;
    static constexpr int RangePosition = 3;

    struct Range : LraOutputData
    {
        Range() : LraOutputData(nullptr, nullptr) {}
        float getDb() override { return lu; }
        const char* getText() override { return text.constData(); }
        float lu = 0.0f;
        QByteArray text;
    };
    struct Integrated : IntegratedOutputData
    {
        Integrated() : IntegratedOutputData(nullptr, nullptr, nullptr) {}
        float getIntegrated() override { return level; }
        float level = 0.0f;
    };

    LoudnessInstrument* instrument;
    AudioGroup* group;
    QList<OutputData*> measured;
    Range range;
    Integrated integrated;
};

} // namespace LoudnessViewTest
