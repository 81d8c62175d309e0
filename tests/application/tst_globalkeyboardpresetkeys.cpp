#include "globalkeys.h"
#include "instrumentsupdatethreadaccess.h"
#include "screenfixture.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/threads.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menubase/globalaction.h"

#include <QTest>

#include <future>
#include <mutex>

namespace GlobalKeyboardPresetKeysTest {

using namespace ScreenTest;

// Whether another thread finds each lock free at the moment of the call.
struct LockState
{
    bool paintFree = false;
    bool updateFree = false;
    long long updatePasses = -1;
};

std::recursive_mutex* updateMutex()
{
    return g_hardwareUpdateMutex;
}

LockState lockStateSeenFromOtherThread(const InstrumentsUpdateThread* thread)
{
    return std::async(std::launch::async, [thread] {
               LockState state;
               state.paintFree = g_sm502Mutex.try_lock();
               if (state.paintFree)
                   g_sm502Mutex.unlock();
               state.updateFree = updateMutex()->try_lock();
               if (state.updateFree)
                   updateMutex()->unlock();
               if (thread)
                   state.updatePasses = InstrumentsUpdateThreadAccess::updatePassCount(*thread);
               return state;
           })
        .get();
}

// What the probes saw: when the old preset's instruments went (inside the load) and
// when the rebuild started the DSP programs again (at its end).
struct Sightings
{
    const InstrumentsUpdateThread* thread = nullptr;
    QList<LockState> atLoad;
    QList<LockState> atRebuildEnd;
};

Sightings& sightings()
{
    static Sightings seen;
    return seen;
}

// An instrument of the old preset that looks at the locks as the load deletes it.
class LoadProbe : public StubInstrument
{
public:
    explicit LoadProbe(InstrumentGroup* group)
        : StubInstrument(QStringLiteral("LoadProbe"), group)
    {
    }
    ~LoadProbe() override
    {
        if (armed)
            sightings().atLoad.append(lockStateSeenFromOtherThread(sightings().thread));
    }
    bool armed = false;
};

// The device's calls that switch the DSP's vertical sync back on, at the end of the
// rebuild, look at the locks too.
class ProbingDevice : public ScriptedHardwareDevice
{
public:
    void dspEnableVSync() override
    {
        ScriptedHardwareDevice::dspEnableVSync();
        if (armed)
            sightings().atRebuildEnd.append(lockStateSeenFromOtherThread(sightings().thread));
    }
    bool armed = false;
};

} // namespace GlobalKeyboardPresetKeysTest

// Global keys that load a preset: the load and the screen rebuild run inside the
// frame's event pass under both locks, and nothing of the old keyboard is used after.
class TestGlobalKeyboardPresetKeys : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cleanupTestCase() { g_configManager.terminate(); }
    void presetKeyLoadsItsPresetInsideTheFrame_data();
    void presetKeyLoadsItsPresetInsideTheFrame();
    void loadHoldsBothLocksAndKeepsTheUpdateThreadOut();
    void badPresetNamesAreHarmless_data();
    void badPresetNamesAreHarmless();

private:
    // Writes the preset "NEXT": a keyboard whose first key is called "ARRIVED".
    void writeNextPreset();
    // The current preset: a keyboard whose sixth key loads the named preset and answers
    // remote input 0, beside a probe instrument.
    std::shared_ptr<GlobalAction> buildPresetWithKey(const QString& preset);
    GlobalKeyboardInstrument* currentKeyboard();
};

void TestGlobalKeyboardPresetKeys::cleanup()
{
    GlobalKeyboardPresetKeysTest::sightings() = {};
    GlobalKeyboardPresetKeysTest::prepareOnce();
}

void TestGlobalKeyboardPresetKeys::writeNextPreset()
{
    auto* group = new NonAudioGroup;
    group->setObjectName(QStringLiteral("KEYS"));
    auto* keyboard = new GlobalKeyboardInstrument(group);
    keyboard->getKey(0)->setName(QStringLiteral("ARRIVED"));
    group->addInstrument(keyboard);
    g_configManager.addInstrumentGroup(group);
    g_configManager.createNewPresetName();
    g_configManager.setPresetName(QStringLiteral("NEXT"));
    QVERIFY(g_configManager.save());
    g_configManager.deleteInstrumentGroups();
}

std::shared_ptr<GlobalAction> TestGlobalKeyboardPresetKeys::buildPresetWithKey(const QString& preset)
{
    auto* group = new ListedGroup<NonAudioGroup>({"GlobalKeyboardInstrument", "LoadProbe"});
    group->setObjectName(QStringLiteral("KEYS"));
    g_configManager.addInstrumentGroup(group);
    auto* keyboard = new GlobalKeyboardInstrument(group);
    group->addInstrument(keyboard);
    group->addInstrument(new GlobalKeyboardPresetKeysTest::LoadProbe(group));
    keyboard->getKey(0)->setRemotePin(RemotePinOff);
    std::shared_ptr<GlobalAction> key =
        TestSupport::setUpGlobalKey(keyboard, 5, QStringLiteral("NEXT KEY"), KeyFunctionPreset, RemotePin2);
    key->getPresetAttribute()->setValue(preset);
    key->setGlobalButtonVisible(true);
    g_configManager.setPresetName(QStringLiteral("FIRST"));
    return key;
}

GlobalKeyboardInstrument* TestGlobalKeyboardPresetKeys::currentKeyboard()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (Instrument* found = group->getInstrumentByClassName(QStringLiteral("GlobalKeyboardInstrument")))
            return dynamic_cast<GlobalKeyboardInstrument*>(found);
    }
    return nullptr;
}

void TestGlobalKeyboardPresetKeys::presetKeyLoadsItsPresetInsideTheFrame_data()
{
    QTest::addColumn<QString>("press");
    QTest::newRow("press") << "press";
    QTest::newRow("press and release in the same frame") << "press and release";
    QTest::newRow("remote input") << "remote";
}

// The press posts the key's events; the frame that runs them loads the preset and
// rebuilds the screen, and the release queued behind is dropped with the old keyboard.
void TestGlobalKeyboardPresetKeys::presetKeyLoadsItsPresetInsideTheFrame()
{
    QFETCH(QString, press);
    GlobalKeyboardPresetKeysTest::Screen screen(800, 480);
    writeNextPreset();
    std::shared_ptr<GlobalAction> key = buildPresetWithKey(QStringLiteral("NEXT"));
    screen.app->initInstrumentView(false, false, false);
    screen.frame();
    GlobalKeyboardInstrument* before = currentKeyboard();
    QVERIFY(before);
    if (press == QLatin1String("remote")) {
        g_configManager.onGpioFallingEdge(0);
        g_configManager.onGpioRisingEdge(0);
    } else {
        key->onMousePressed();
        if (press == QLatin1String("press and release"))
            key->onMouseReleased();
    }
    key.reset();
    screen.frame();
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("NEXT"));
    GlobalKeyboardInstrument* after = currentKeyboard();
    QVERIFY(after);
    QCOMPARE(after->getKey(0)->getName(), QStringLiteral("ARRIVED"));
    QCOMPARE(after->getKey(5)->getKeyFunction(), KeyFunctionOff);
    QCOMPARE(screen.app->queuedEvents(), 0);
    screen.frames(2);
}

void TestGlobalKeyboardPresetKeys::loadHoldsBothLocksAndKeepsTheUpdateThreadOut()
{
    using namespace GlobalKeyboardPresetKeysTest;
    Screen screen(800, 480);
    ProbingDevice device;
    HardwareDevice* previous = HardwareDevice::install(&device);
    writeNextPreset();
    std::shared_ptr<GlobalAction> key = buildPresetWithKey(QStringLiteral("NEXT"));
    screen.app->initInstrumentView(false, false, false);
    auto* container = new tagThreadContainer;
    sightings().thread = container->instrumentsUpdateThread;
    for (Instrument* instrument : g_configManager.getInstrumentGroups().first()->getInstrumentList()) {
        if (auto* probe = dynamic_cast<LoadProbe*>(instrument))
            probe->armed = true;
    }
    device.armed = true;
    key->onMousePressed();
    screen.frame();
    device.armed = false;
    // The update thread takes its lock for every pass: it is stopped first, so that what
    // the probe sees is what the load left.
    delete container;
    const LockState afterwards = lockStateSeenFromOtherThread(nullptr);
    HardwareDevice::install(previous);

    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("NEXT"));
    QCOMPARE(sightings().atLoad.size(), 1);
    QVERIFY(!sightings().atRebuildEnd.isEmpty());
    const LockState atLoad = sightings().atLoad.first();
    QVERIFY(!atLoad.paintFree);
    QVERIFY(!atLoad.updateFree);
    for (const LockState& atEnd : sightings().atRebuildEnd) {
        QVERIFY(!atEnd.paintFree);
        QVERIFY(!atEnd.updateFree);
        QCOMPARE(atEnd.updatePasses, atLoad.updatePasses);
    }
    QVERIFY(afterwards.paintFree);
    QVERIFY(afterwards.updateFree);
}

void TestGlobalKeyboardPresetKeys::badPresetNamesAreHarmless_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("presetsOnDisk");
    QTest::newRow("empty, no presets") << "" << false;
    QTest::newRow("empty, a preset on disk") << "" << true;
    QTest::newRow("unknown") << "NOSUCH" << true;
    QTest::newRow("path characters") << "../../etc/x" << true;
    QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('P')) << true;
}

// What loads is the preset manager's rule; the frame goes on with a screen either way.
void TestGlobalKeyboardPresetKeys::badPresetNamesAreHarmless()
{
    QFETCH(QString, preset);
    QFETCH(bool, presetsOnDisk);
    GlobalKeyboardPresetKeysTest::Screen screen(800, 480);
    if (presetsOnDisk)
        writeNextPreset();
    std::shared_ptr<GlobalAction> key = buildPresetWithKey(preset);
    screen.app->initInstrumentView(false, false, false);
    key->onMousePressed();
    key->onMouseReleased();
    screen.frames(3);
    QVERIFY(g_mainWidget);
    QCOMPARE(screen.app->queuedEvents(), 0);
}

QUILLON_TEST(TestGlobalKeyboardPresetKeys)
#include "tst_globalkeyboardpresetkeys.moc"
