#pragma once

#include "dsptest.h"
#include "scriptedprograms.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "instrument/iradarinstrument.h"
#include "utility/scale.h"

#include <QHash>
#include <QList>

#include <memory>

// A loudness radar whose descriptor values the test sets; 0 for the others.
class FakeRadar : public IRadarInstrument
{
public:
    float getDescriptorValue(RadarDescriptor descriptor) override { return values.value(descriptor, 0.0f); }

    QHash<int, float> values;
};

// An audio group on a loudness and a level program whose result words the test writes,
// with one loudness-program channel value per group channel (data index = channel) and
// the group's momentary sum on internal channel 16. The output data the test builds are
// deleted with it.
class LoudnessFixture
{
public:
    static constexpr int MomentaryChannel = 16;

    explicit LoudnessFixture(const QString& modeName = QStringLiteral("stereo"), bool digital = true,
                             const QString& standardName = QStringLiteral("EBU"))
        : group(DspTest::makeGroup(modeName, digital, standardName))
        , spl(new ScriptedSplDsp)
        , ppm(new ScriptedPpmDsp)
    {
        group->setSplDsp(spl.get());
        group->setPpmDsp(ppm.get());
        LoudnessType* standard = group->getLoudnessType();
        for (int c = 0; c < group->getChannelCount(); ++c) {
            auto* channel = new SplOutputData(spl.get(), SplRxSpl, SplRxSplNum, c, c, standard, nullptr);
            group->addSplOutputData(channel);
            channels << channel;
        }
        momentary = new SplOutputData(spl.get(), SplRxSpl, SplRxSplNum, MomentaryChannel, -1, standard, nullptr);
    }

    ~LoudnessFixture()
    {
        g_dspController.startConfig();
    }

    LoudnessFixture(const LoudnessFixture&) = delete;
    LoudnessFixture& operator=(const LoudnessFixture&) = delete;

    LoudnessLoudnessType* type() const { return dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType()); }
    void setWeightings(const QList<float>& weightings)
    {
        static_cast<QList<float>&>(*type()->getChannelWeightings()) = weightings;
    }
    static Scale* scale() { return g_scaleManager.getScale(QStringLiteral("Dig60")); }

    // Words of the newest result frame.
    static void setWord(Dsp& program, const DspCommand* table, int command, int index, int word)
    {
        setFrameWord(program, table, g_dspController.getItemIndex(), command, index, word);
    }
    void setBlockCount(int count) { setWord(*spl, g_splCommands, SplRxEbuSamples, 0, count); }
    // The channel's summed block energy in its two 24-bit halves.
    void setEnergy(int channel, long long energy)
    {
        setWord(*spl, g_splCommands, SplRxEbuSamples, 2 * channel + 1, int(energy >> 24));
        setWord(*spl, g_splCommands, SplRxEbuSamples, 2 * channel + 2, int(energy & 0xffffff));
    }
    void setMomentaryWord(int word) { setWord(*spl, g_splCommands, SplRxSplNum, MomentaryChannel, word); }
    void setBlockWord(int word) { setWord(*spl, g_splCommands, SplRxItuSplBinRadar, MomentaryChannel, word); }
    void setTruePeak(int channel, int word) { setWord(*ppm, g_ppmCommands, PpmRxTruePeakNum, channel, word); }

    // Frames of the same block words, the energy on the first channel; each frame
    // updates the members in order.
    void feed(const QList<OutputData*>& members, int blocks, long long energy, int frames)
    {
        for (int f = 0; f < frames; ++f) {
            setBlockCount(blocks);
            setEnergy(0, energy);
            for (OutputData* member : members)
                member->update();
        }
    }

    std::unique_ptr<AudioGroup> group;
    std::unique_ptr<SplDsp> spl;
    std::unique_ptr<PpmDsp> ppm;
    QList<SplOutputData*> channels;
    SplOutputData* momentary = nullptr;
};
