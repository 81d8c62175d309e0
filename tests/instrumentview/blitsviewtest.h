#pragma once

#include "audiogroupfixture.h"
#include "blitsscript.h"
#include "blitstest.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "instrumentviewtest.h"

#include "config/schemecolor.h"
#include "instrument/blitsinstrument.h"
#include "instrumentview/blitsanalysisdata.h"
#include "instrumentview/blitsview.h"
#include "view/fastfont.h"

#include <QRect>

#include <cmath>
#include <functional>

// What the line-up view's tests share: the meter's tables and fonts, an analyser on a
// program of its own, scripted sequences and the frames of the frame loop.
namespace BlitsViewTest {

using namespace BlitsTest;

// The meter's 480 x 272 screen, horizontal and turned.
const int Formats[] = {5, 4};

inline void prepare()
{
    InstrumentViewTest::prepareOnce();
    BlitsTest::prepare();
    initColorPalettes();
    if (!g_font14)
        g_font14 = new FastFont(14);
}

// The level word of a level in dBFS.
inline int levelWord(double db)
{
    return int(std::lround(8388607.0 * std::pow(10.0, db / 20.0)));
}

// The settings of an analyser before its program is set up.
struct Settings
{
    bool generator = false;
    bool analyser = false;
    bool overview = true;
    bool report = true;
    float levelTolerance = 0.5f;
    float delayTolerance = 0.0f;
    QString domain = QStringLiteral("digital");
};

} // namespace BlitsViewTest

Q_DECLARE_METATYPE(BlitsViewTest::Settings)

namespace BlitsViewTest {

// A device, an analyser of a 5.1 group with the settings and, unless left out, its
// program on a free core.
class Rig
{
public:
    explicit Rig(const Settings& settings = Settings(), bool program = true, int samplerate = Samplerate)
    {
        installed.device.setSamplerate(samplerate);
        AudioGroup* group = AudioGroupFixture::addListedGroup(
            {{QStringLiteral("BlitsInstrument")}, QStringLiteral("5.1"), settings.domain});
        analyser = new ForcedBlits(group);
        group->addInstrument(analyser);
        analyser->getBlitsGeneratorModeAttribute()->setValue(settings.generator ? BlitsRepeat : Off);
        analyser->getBlitsAnalyzerEnabledAttribute()->setValue(settings.analyser);
        analyser->getOverviewEnabledAttribute()->setValue(settings.overview);
        analyser->getDetailedEnabledAttribute()->setValue(settings.report);
        analyser->getLevelToleranceAttribute()->setValue(settings.levelTolerance);
        analyser->getDelayToleranceAttribute()->setValue(settings.delayTolerance);
        if (program)
            runConfigurationPassWithFreeCores();
    }
    ~Rig() { g_configManager.deleteInstrumentGroups(); }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    InstalledDevice installed;
    ForcedBlits* analyser = nullptr;
};

// The snapshot taken at the frame that completes the script's sequence, after 100 ms of
// silence; not finished when none completes.
inline BlitsAnalysisData completedSnapshot(Rig& rig, const Script& script, int samplerate = Samplerate)
{
    BlitsAnalysisData snapshot;
    ScriptedFrames frames(rig.installed.device, rig.analyser, samplerate);
    frames.setFrame([&] {
        rig.analyser->updateBlits();
        if (!rig.analyser->getNewSequence())
            return;
        snapshot = BlitsAnalysisData(rig.analyser);
        snapshot.setFinished(true);
        rig.analyser->reset();
    });
    frames.play(Script{silence(100)} + script);
    return snapshot;
}

// A whole sequence: position p found on input wiring[p] (-1: never found), then 300 ms
// of 2 kHz with the onsets, level words and inverted channels given (silent channels
// are left out of the 2 kHz), then 100 ms of silence.
inline Script sequence(const QList<int>& wiring, const QList<int>& onsets, const QList<int>& levels,
                       int inverted = 0, int silent = 0)
{
    Step tone{Step::TwoKhz, 300, 0x3f & ~silent, 0, onsets, -1, levels, inverted};
    return sequenceBursts(wiring) + Script{tone, silence(100)};
}

const QList<int> Straight{0, 1, 2, 3, 4, 5};
const QList<int> SameOnsets{0, 0, 0, 0, 0, 0};

inline QList<int> levels(double db)
{
    return QList<int>(BlitsInstrument::Channels, levelWord(db));
}

// One frame of the frame loop for the view: the static passes that are due, then the
// dynamic ones.
inline void frame(Widget& view)
{
    view.paintUpdateRecursive();
    view.paintUpdateFramebufferRecursive();
    view.paintStaticBackgroundRecursive();
    view.paintDynamicRecursive();
    view.paintDynamicFramebufferRecursive();
    view.paintFastRecursive();
    view.paintStaticForegroundRecursive();
}

using ViewPtr = InstrumentViewTest::ViewPtr<BlitsView>;

inline ViewPtr makeView(BlitsInstrument* analyser, const QRect& rect)
{
    return ViewPtr(new BlitsView(rect.x(), rect.y(), rect.width(), rect.height(), analyser));
}

// Plays the script to the view, one frame of the view per program frame.
inline void playToView(Rig& rig, BlitsView& view, const Script& script, int samplerate = Samplerate)
{
    ScriptedFrames frames(rig.installed.device, rig.analyser, samplerate);
    frames.setFrame([&view] { frame(view); });
    frames.play(script);
}

} // namespace BlitsViewTest
