/*
 * Steps a ConfigManager to the next or previous preset of one orientation and checks which name,
 * groups, settings and picture result. init() builds a work folder, a scripted boot environment,
 * known global settings and a new manager whose preset folders start empty; the tests then fill
 * these folders. Without loadNow a step changes name, selected orientation and picture. With it
 * the preset is also loaded or, if it was made for the other screen rotation, the rotation is
 * stored and the device asked to end the process. g_globalConfig outlives each test, so cleanup()
 * gives it back its former folder.
 */
#include "globalconfigfiletest.h"
#include "presetfiletest.h"
#include "presetpicturetest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using GlobalConfigFileTest::ScopedVariable;
using GlobalConfigFileTest::ScriptedEnvironment;
using PresetFileTest::ScreenState;
using PresetPictureTest::ScopedFrameBuffers;

namespace {

enum Step { Next, Previous };

// Orientation 0 leads to the horizontal pair of methods, any other value to the vertical pair, so
// one data row can serve both.
void step(ConfigManager& manager, int orientation, Step direction, bool loadNow)
{
    if (orientation == 0 && direction == Next)
        manager.loadNextHorizontalPreset(loadNow);
    else if (orientation == 0)
        manager.loadPreviousHorizontalPreset(loadNow);
    else if (direction == Next)
        manager.loadNextVertikalPreset(loadNow);
    else
        manager.loadPreviousVertikalPreset(loadNow);
}

} // namespace

// Qt Test handles column values through Qt's meta-type system, which needs this declaration; it
// has to stand outside the namespace and before the first addColumn<Step>().
Q_DECLARE_METATYPE(Step)

class TestPresetStepping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void stepsToTheNeighbour_data();
    void stepsToTheNeighbour();
    void emptyFolderChangesNothing();
    void startupPresetFollowsWhenPowerOffPresetIsUsed_data();
    void startupPresetFollowsWhenPowerOffPresetIsUsed();
    void withoutLoadNowOnlyNameAndPictureChange();
    void suitablePresetLoadsWithNewIdentifier();
    void otherOrientationStoresRotationAndEnds();
    void unreadableEnvironmentDoesNothingFurther();

private:
    QString folder(int orientation) const { return m_manager->getPresetPath(orientation); }
    void putPreset(int orientation, const QString& fileName, const QString& fixtureName);

    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_work;
    std::unique_ptr<ScopedVariable> m_debugVariable;
    std::unique_ptr<ScriptedEnvironment> m_environment;
    std::unique_ptr<ScreenState> m_screen;
    std::unique_ptr<ConfigManager> m_manager;
    QString m_globalConfigFolder;
};

void TestPresetStepping::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    PresetFileTest::setUpRunningMeter();
    m_globalConfigFolder = QFileInfo(g_globalConfig->getGlobalConfigFile()).path();
}

void TestPresetStepping::cleanupTestCase()
{
    g_configManager.terminate();
}

void TestPresetStepping::init()
{
    m_work.reset();
    m_work = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_work->isValid());
    QVERIFY(PresetPictureTest::stageImages(*m_work));
    m_debugVariable = std::make_unique<ScopedVariable>("QOR_PRAVIK_DEBUG", false);
    m_environment = std::make_unique<ScriptedEnvironment>(QStringList{"ethaddr=00:1e:c0:12:34:56"});
    // The tests start on a horizontal, unturned screen. otherOrientationStoresRotationAndEnds()
    // relies on that to make a preset of rotation 1 unsuitable.
    m_screen = std::make_unique<ScreenState>(0, 0, 0);
    // From here on save() and load() concern the settings file in the work folder, so the values
    // below do not reach the file used before.
    g_globalConfig->setGlobalConfigPath(m_work->configurationPath());
    g_globalConfig->setScreenResolution(ScreenResolution9);
    g_globalConfig->setScreenRotate(false);
    g_globalConfig->setUsePowerOffPreset(false);
    g_globalConfig->setStartupPresetName(QString());
    g_globalConfig->getSerialNumberAttribute()->setValue(QStringLiteral("0"));
    // Written and read back, so that the file and the object in memory start equal; later tests
    // compare one or the other.
    QVERIFY(g_globalConfig->save(false));
    g_globalConfig->load();
    m_manager = std::make_unique<ConfigManager>();
    m_manager->init();
    m_manager->setInternalPresetRootPath(m_work->configurationPath() + QLatin1Char('/'));
    QVERIFY(QDir().mkpath(folder(0)));
    QVERIFY(QDir().mkpath(folder(1)));
}

void TestPresetStepping::cleanup()
{
    m_manager->terminate();
    m_manager.reset();
    // otherOrientationStoresRotationAndEnds() leaves this switched on, and g_globalConfig lives on
    // after the test.
    g_globalConfig->setScreenRotate(false);
    g_globalConfig->setGlobalConfigPath(m_globalConfigFolder);
    m_screen.reset();
    m_environment.reset();
    m_debugVariable.reset();
    m_work.reset();
}

void TestPresetStepping::putPreset(int orientation, const QString& fileName, const QString& fixtureName)
{
    // copy() fails if the target exists, so a name can be used once per folder. It also takes over
    // the fixture's permissions, which may forbid writing; the next line gives the owner that
    // right.
    QVERIFY(QFile::copy(PresetFileTest::fixture(fixtureName), folder(orientation) + fileName));
    QVERIFY(QFile::setPermissions(folder(orientation) + fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void TestPresetStepping::stepsToTheNeighbour_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("current");
    QTest::addColumn<Step>("direction");
    QTest::addColumn<QString>("expected");

    const QStringList abc{"A.XML", "B.XML", "C.XML"};
    // The current name is found whatever its case: "b" stands at B.XML, between A and C.
    QTest::newRow("b, next") << abc << "b" << Next << "C";
    QTest::newRow("b, previous") << abc << "b" << Previous << "A";
    QTest::newRow("C, next wraps") << abc << "C" << Next << "A";
    QTest::newRow("A, previous wraps") << abc << "A" << Previous << "C";
    // A name that is not in the folder has no neighbours; both directions then go to the first
    // entry, unlike "A, previous", which wraps to the end.
    QTest::newRow("X, next") << abc << "X" << Next << "A";
    QTest::newRow("X, previous") << abc << "X" << Previous << "A";
    QTest::newRow("no name, next") << abc << "" << Next << "A";
    QTest::newRow("one entry, next") << QStringList{"ONLY.XML"} << "ONLY" << Next << "ONLY";
    QTest::newRow("one entry, previous") << QStringList{"ONLY.XML"} << "ONLY" << Previous << "ONLY";
    QTest::newRow("lower-case file") << QStringList{"a.xml", "B.XML"} << "B" << Next << "A";
    QTest::newRow("pictures and notes are no presets") << QStringList{"A.XML", "A.png", "notes.txt", "B.XML"} << "A"
                                                       << Next << "B";
}

// Both orientations step through their own folder and remember it; the picture of
// the new preset is on screen.
void TestPresetStepping::stepsToTheNeighbour()
{
    QFETCH(QStringList, files);
    QFETCH(QString, current);
    QFETCH(Step, direction);
    QFETCH(QString, expected);
    for (int orientation : {0, 1}) {
        for (const QString& file : files)
            QVERIFY(TestSupport::writeFile(folder(orientation) + file, "<Config/>\n"));
        // The other folder holds other names, which must not take part.
        QVERIFY(TestSupport::writeFile(folder(1 - orientation) + "ZZ.XML", "<Config/>\n"));
        ScopedFrameBuffers buffers(orientation == 0 ? 800 : 480, orientation == 0 ? 480 : 800);
        // Starts on the other orientation, so the check below can tell that the step itself
        // changed it.
        m_manager->setSelectedPresetOrientation(1 - orientation);
        m_manager->setPresetName(current);

        step(*m_manager, orientation, direction, false);

        QCOMPARE(m_manager->getPresetName(), expected);
        QCOMPARE(m_manager->getSelectedPresetOrientation(), orientation);
        QVERIFY(!buffers.untouched());
        // The next round swaps the roles of the folders: ZZ.XML must not remain where the presets
        // are now expected, nor the presets beside the new ZZ.XML.
        QVERIFY(QDir(folder(0)).removeRecursively() && QDir(folder(1)).removeRecursively());
        QVERIFY(QDir().mkpath(folder(0)) && QDir().mkpath(folder(1)));
    }
}

void TestPresetStepping::emptyFolderChangesNothing()
{
    // The vertical folder does hold a preset, and both the power-off setting and loadNow are on,
    // so a step that went wrong would show in the name, the start-up preset or the buffers.
    QVERIFY(TestSupport::writeFile(folder(1) + "V.XML", "<Config/>\n"));
    g_globalConfig->setUsePowerOffPreset(true);
    ScopedFrameBuffers buffers(800, 480);
    m_manager->setPresetName("CURRENT");
    m_manager->setSelectedPresetOrientation(1);

    m_manager->loadNextHorizontalPreset(true);
    m_manager->loadPreviousHorizontalPreset(true);

    QCOMPARE(m_manager->getPresetName(), QString("CURRENT"));
    QCOMPARE(m_manager->getSelectedPresetOrientation(), 1);
    QCOMPARE(g_globalConfig->getStartupPresetName(), QString());
    QVERIFY(buffers.untouched());
}

void TestPresetStepping::startupPresetFollowsWhenPowerOffPresetIsUsed_data()
{
    QTest::addColumn<bool>("usePowerOffPreset");
    QTest::addColumn<QString>("startupPreset");

    // The manager steps from A to B in both rows; the start-up name, empty after init(), may
    // follow just in the first.
    QTest::newRow("on") << true << "B";
    QTest::newRow("off") << false << "";
}

void TestPresetStepping::startupPresetFollowsWhenPowerOffPresetIsUsed()
{
    QFETCH(bool, usePowerOffPreset);
    QFETCH(QString, startupPreset);
    QVERIFY(TestSupport::writeFile(folder(0) + "A.XML", "<Config/>\n"));
    QVERIFY(TestSupport::writeFile(folder(0) + "B.XML", "<Config/>\n"));
    g_globalConfig->setUsePowerOffPreset(usePowerOffPreset);
    ScopedFrameBuffers buffers(800, 480);
    m_manager->setPresetName("A");

    m_manager->loadNextHorizontalPreset(false);

    QCOMPARE(g_globalConfig->getStartupPresetName(), startupPreset);
}

// The groups stay those of the preset loaded before; only the name and the picture
// move on.
void TestPresetStepping::withoutLoadNowOnlyNameAndPictureChange()
{
    putPreset(0, "A.XML", "presetfile_ok.xml");
    putPreset(0, "B.XML", "presetfile_ok.xml");
    m_manager->load("A", true);
    // These are pointers, so the later comparison asks for the very same group objects and not for
    // equal ones. The check for an empty list keeps it from passing with nothing loaded.
    const QList<InstrumentGroup*> groups = m_manager->getInstrumentGroups();
    QVERIFY(!groups.isEmpty());
    const QUuid configId = m_manager->getConfigId();
    ScopedFrameBuffers buffers(800, 480);

    m_manager->loadNextHorizontalPreset(false);

    // The name moves to B while the load name stays at A: the first tells what is selected, the
    // second what is in use.
    QCOMPARE(m_manager->getPresetName(), QString("B"));
    QCOMPARE(m_manager->getInstrumentGroups(), groups);
    QCOMPARE(m_manager->getPresetLoadName(), QString("A"));
    QCOMPARE(m_manager->getPresetState(), 1);
    QCOMPARE(m_manager->getConfigId(), configId);
    const QImage fallback(PresetPictureTest::stagedImagesFolder() + "/horizontal/nopreview.png");
    QCOMPARE(buffers.image(0), PresetPictureTest::shown(PresetPictureTest::withText(fallback, "B", QRect(0, 45, 480, 38),
                                                                                     false, 19),
                                                        false));
    PresetPictureTest::saveScreenshot(buffers.image(0), "withoutLoadNowOnlyNameAndPictureChange", "horizontal");
}

void TestPresetStepping::suitablePresetLoadsWithNewIdentifier()
{
    putPreset(0, "A.XML", "presetfile_ok.xml");
    putPreset(0, "B.XML", "presetfile_ok.xml");
    m_manager->load("A", true);
    const QUuid configId = m_manager->getConfigId();
    ScopedFrameBuffers buffers(800, 480);

    m_manager->loadNextHorizontalPreset(true);

    QCOMPARE(m_manager->getPresetLoadName(), QString("B"));
    QCOMPARE(m_manager->getPresetState(), 1);
    QVERIFY(!m_manager->getConfigId().isNull());
    // Both files are copies of one fixture, so a different identifier cannot come from their
    // content.
    QVERIFY(m_manager->getConfigId() != configId);
    QVERIFY(!m_manager->getInstrumentGroups().isEmpty());
    QVERIFY(!m_environment->device().calls().contains("exitProcess(0)"));
}

// A vertical preset on a horizontal screen: the rotation and the start-up preset are
// stored and the application asked to end, so that it comes back turned. The wait
// picture of the vertical folder is on screen, turned, as the screen is not.
void TestPresetStepping::otherOrientationStoresRotationAndEnds()
{
    putPreset(1, "V.XML", "presetfile_rotation1.xml");
    ScopedFrameBuffers buffers(800, 480);
    m_environment->device().clearCalls();

    m_manager->loadNextVertikalPreset(true);

    QCOMPARE(ScriptedEnvironment::value("rotation"), QString("1"));
    QVERIFY(g_globalConfig->isScreenRotate());
    QCOMPARE(g_globalConfig->getStartupPresetName(), QString("V"));
    // The process is about to end, so the name must be in the file; the object in memory would be
    // lost with it.
    const QByteArray saved = TestSupport::readFile(g_globalConfig->getGlobalConfigFile());
    QVERIFY(saved.contains("<StartupPreset>V</StartupPreset>"));
    QVERIFY(m_environment->device().calls().contains("writeBootEnvironment(0)"));
    // Being the last call shows that the boot environment was written before the end was asked
    // for.
    QCOMPARE(m_environment->device().calls().last(), QString("exitProcess(0)"));
    QCOMPARE(m_manager->getPresetLoadName(), QString());
    QVERIFY(m_manager->getInstrumentGroups().isEmpty());
    const QImage wait(PresetPictureTest::stagedImagesFolder() + "/vertical/pleasewait.png");
    // The vertical picture is drawn from the top left corner of the horizontal buffer; whatever it
    // does not cover must be 0, and what lies beyond the edge is cut off.
    QImage expected(800, 480, QImage::Format_ARGB32);
    expected.fill(0);
    QPainter painter(&expected);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, PresetPictureTest::shown(wait, false));
    painter.end();
    QCOMPARE(buffers.image(2), expected);
}

void TestPresetStepping::unreadableEnvironmentDoesNothingFurther()
{
    putPreset(1, "V.XML", "presetfile_rotation1.xml");
    // The first environment has to be gone before the new one takes over; make_unique would
    // otherwise build the second while the first exists.
    m_environment.reset();
    m_environment = std::make_unique<ScriptedEnvironment>(QStringList(), false);
    const QByteArray settings = TestSupport::readFile(g_globalConfig->getGlobalConfigFile());
    ScopedFrameBuffers buffers(800, 480);

    m_manager->loadNextVertikalPreset(true);

    QVERIFY(!g_globalConfig->isScreenRotate());
    QCOMPARE(g_globalConfig->getStartupPresetName(), QString());
    QCOMPARE(TestSupport::readFile(g_globalConfig->getGlobalConfigFile()), settings);
    QVERIFY(!m_environment->device().calls().contains("exitProcess(0)"));
    QVERIFY(!m_environment->device().calls().contains("writeBootEnvironment(0)"));
    // The step itself took place, so the name has moved on; what is left out is everything that
    // follows from the other rotation.
    QCOMPARE(m_manager->getPresetName(), QString("V"));
}

QUILLON_TEST(TestPresetStepping)
#include "tst_presetstepping.moc"
