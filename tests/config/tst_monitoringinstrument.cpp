/*
 * Checks the monitoring instrument: how level, mute, dim and the configured reference turn into
 * its pair of downmix gains, how the level is capped, and which actions, sizes and icons it has.
 * initTest() first brings the shared g_globalConfig into a known state. A typical test then adds
 * an instrument to a measuring group, drives its setters and reads the result back through
 * getters. Configuration values are written before the instrument is added, since a new one starts
 * at the configured power-on level.
 */
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "testregistry.h"

#include "instrument/barinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/monitoringinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "menubase/action.h"
#include "utility/fastxml.h"

#include <QImage>
#include <QTest>

#include <cmath>

namespace MonitoringInstrumentTest {

using namespace LoudnessInstrumentTest;

// Q_OBJECT is used inside a .cpp here, so the .moc include on the last line is needed for the
// class to link. Qt Test runs the private slots as tests and takes a slot ending in _data as the
// row source of the test with the same name. initTest() and cleanupTest() are not slots and so are
// not run as tests.
class TestMonitoringInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void gains_data();
    void gains();
    void powerOnLevelIsCapped_data();
    void powerOnLevelIsCapped();
    void setLevelCapsAtTheMaximum();
    void muteClearsDim();
    void onlyMuteAndDim();
    void allowedOnTheSdiVariant();
    void sizesAndLayout();
    void foundByTheConfiguration();
    void iconsExist_data();
    void iconsExist();

private:
    void initTest() override;
    void cleanupTest() override;
};

void TestMonitoringInstrument::initTest()
{
    // Power-on and maximum are equal, so a new instrument starts at 78 and any higher request is
    // cut back to 78.
    g_globalConfig->getMonitoringPowerOnSplAttribute()->setValue(78.0f);
    g_globalConfig->getMonitoringMaximumSplLevelAttribute()->setValue(78.0f);
    // With a reference of 0 the second gain lies 3.5 below the first. A test that needs another
    // reference writes it itself.
    g_globalConfig->getMonitoringOutReferenceAttribute()->setValue(0.0f);
    // Dimming adds this to both gains: level 70 gives -8, dimmed -28.
    g_globalConfig->getMonitoringDimLevelAttribute()->setValue(-20.0f);
    // A group takes a monitoring instrument on the SDI variant only.
    g_globalConfig->setOv5Sdi(true);
}

// g_globalConfig outlives the test, so the variant flag is taken back here. Otherwise tests that
// run later would start with the SDI variant on.
void TestMonitoringInstrument::cleanupTest()
{
    g_globalConfig->setOv5Sdi(false);
}

// The rows follow one sum. The first gain is level - 78, less 20 when dimmed; the second is the
// first less 3.5 and less the reference. For 70 dimmed with reference 2 that is 70 - 78 - 20 = -28
// and -28 - 3.5 - 2 = -33.5. QFETCH finds a column by name and type, so a change here has to be
// made in gains() too.
void TestMonitoringInstrument::gains_data()
{
    QTest::addColumn<float>("level");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("dim");
    QTest::addColumn<float>("reference");
    QTest::addColumn<float>("first");
    QTest::addColumn<float>("second");
    QTest::newRow("78, nothing on") << 78.0f << false << false << 0.0f << 0.0f << -3.5f;
    QTest::newRow("70 dimmed, reference 2") << 70.0f << false << true << 2.0f << -28.0f << -33.5f;
    // Mute replaces the sum with a fixed -999 in both gains, so neither the level nor the
    // reference shows any more.
    QTest::newRow("muted") << 70.0f << true << false << 2.0f << -999.0f << -999.0f;
    // Mute wins over dim: the dimmed sum would be -20 and -19.5.
    QTest::newRow("muted and dimmed") << 78.0f << true << true << -4.0f << -999.0f << -999.0f;
}

void TestMonitoringInstrument::gains()
{
    QFETCH(float, level);
    QFETCH(bool, mute);
    QFETCH(bool, dim);
    QFETCH(float, reference);
    QFETCH(float, first);
    QFETCH(float, second);
    // Replaces the 0 from initTest() and has to be in place before the gains are read.
    g_globalConfig->getMonitoringOutReferenceAttribute()->setValue(reference);
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* monitoring = addInstrument<MonitoringInstrument>(group);
    monitoring->setLevel(level, true);
    monitoring->setMute(mute);
    monitoring->setDim(dim);
    const std::pair<float, float> gains = monitoring->getDownmixGains();
    QCOMPARE(gains.first, first);
    QCOMPARE(gains.second, second);
}

// The starting level is the lower of power-on and maximum, where minus infinity on either side
// means off.
void TestMonitoringInstrument::powerOnLevelIsCapped_data()
{
    QTest::addColumn<float>("powerOn");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<float>("level");
    const float off = -std::numeric_limits<float>::infinity();
    QTest::newRow("84 under a maximum of 78") << 84.0f << 78.0f << 78.0f;
    QTest::newRow("60 under a maximum of 78") << 60.0f << 78.0f << 60.0f;
    // A plain minimum of 84 and minus infinity would turn the output off. A maximum that is off
    // has to count as no limit, so 84 stays.
    QTest::newRow("maximum off caps nothing") << 84.0f << off << 84.0f;
    QTest::newRow("power-on off") << off << 78.0f << off;
}

void TestMonitoringInstrument::powerOnLevelIsCapped()
{
    QFETCH(float, powerOn);
    QFETCH(float, maximum);
    QFETCH(float, level);
    g_globalConfig->getMonitoringPowerOnSplAttribute()->setValue(powerOn);
    g_globalConfig->getMonitoringMaximumSplLevelAttribute()->setValue(maximum);
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* monitoring = addInstrument<MonitoringInstrument>(group);
    QCOMPARE(monitoring->getLevel(), level);
    QVERIFY(!monitoring->isDim());
    QVERIFY(!monitoring->isMute());
    monitoring->setupDsp();
    const std::pair<float, float> gains = monitoring->getDownmixGains();
    // An off level has to come through setupDsp() as minus infinity in both gains. The -999 that
    // stands for mute is finite and would fail here, which keeps the two states apart.
    if (std::isinf(level)) {
        QVERIFY(std::isinf(gains.first) && gains.first < 0);
        QVERIFY(std::isinf(gains.second) && gains.second < 0);
    }
}

// 90 is cut to 78, so the first gain is 0 and not 12, and the second is 0 - 3.5 - 1.5 = -5.
void TestMonitoringInstrument::setLevelCapsAtTheMaximum()
{
    g_globalConfig->getMonitoringOutReferenceAttribute()->setValue(1.5f);
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* monitoring = addInstrument<MonitoringInstrument>(group);
    monitoring->setLevel(90.0f, true);
    QCOMPARE(monitoring->getLevel(), 78.0f);
    QCOMPARE(monitoring->getDownmixGains().first, 0.0f);
    QCOMPARE(monitoring->getDownmixGains().second, -5.0f);
}

// While mute is on, updateLevelForDimMute() drops a dim request, both the state and the button.
// Dim does not come back when mute ends: the first gain is then 70 - 78 = -8, where a remembered
// dim would give -28.
void TestMonitoringInstrument::muteClearsDim()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* monitoring = addInstrument<MonitoringInstrument>(group);
    monitoring->setLevel(70.0f, false);
    monitoring->setMute(true);
    monitoring->updateLevelForDimMute();
    // Button and state are set separately, so the checks below can tell whether both were cleared.
    monitoring->getDimAction()->setSelected(true);
    monitoring->setDim(true);
    monitoring->updateLevelForDimMute();
    QVERIFY(!monitoring->isDim());
    QVERIFY(!monitoring->getDimAction()->isSelected());
    QCOMPARE(monitoring->getDownmixGains().first, -999.0f);
    monitoring->setMute(false);
    monitoring->updateLevelForDimMute();
    QCOMPARE(monitoring->getDownmixGains().first, -8.0f);
    QCOMPARE(monitoring->getDownmixGains().second, -11.5f);
}

// Compares the action list in memory with the one written to XML, then loads the saved text into a
// second instrument. Saving that copy has to give the same text, so a setting that is written but
// not read back shows up if it differs from the default.
void TestMonitoringInstrument::onlyMuteAndDim()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* monitoring = addInstrument<MonitoringInstrument>(group);
    QCOMPARE(actionNames(monitoring->getAllActions()), (QStringList{"Mute", "Dim"}));
    // The root node is owned here; the nodes looked up below it are plain pointers into that tree
    // and must not outlive it.
    std::unique_ptr<XmlNode> root(xmlCreateRoot(monitoring->className()));
    monitoring->save(root.get());
    QStringList saved;
    for (XmlNode* action : xmlGetNodes(xmlGetNode(root.get(), QStringLiteral("Actions")), QStringLiteral("Action")))
        saved << xmlGetText(action, QStringLiteral("Name"));
    QCOMPARE(saved, (QStringList{"Mute", "Dim"}));
    const QString text = savedText(monitoring);
    auto* copy = addInstrument<MonitoringInstrument>(group);
    loadText(copy, text);
    QCOMPARE(savedText(copy), text);
}

void TestMonitoringInstrument::allowedOnTheSdiVariant()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    // The group was added while the variant was on. The same group gives both answers below, so
    // the flag is looked at on each call and not kept from when the group was made.
    g_globalConfig->setOv5Sdi(false);
    QVERIFY(!MonitoringInstrument::isAllowed(group, group->getLoudnessType()));
    QVERIFY(!group->getInstrumentClassNames().contains(QStringLiteral("MonitoringInstrument")));
    g_globalConfig->setOv5Sdi(true);
    // On the SDI variant neither the group nor the loudness type is needed for the answer, so null
    // is accepted for both.
    QVERIFY(MonitoringInstrument::isAllowed(nullptr, nullptr));
    QVERIFY(group->getInstrumentClassNames().contains(QStringLiteral("MonitoringInstrument")));
}

void TestMonitoringInstrument::sizesAndLayout()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* monitoring = addInstrument<MonitoringInstrument>(group);
    QCOMPARE(monitoring->getMinPixelWidth(), 59);
    QCOMPARE(monitoring->getMinPixelHeight(), 104);
    // The sizes above are those of a new instrument, before an orientation is set. Turning the bar
    // does not merely swap them: 59 x 104 becomes 134 x 59.
    monitoring->setBarOrientation(BarOrientationHorizontal);
    QCOMPARE(monitoring->getMinPixelWidth(), 134);
    QCOMPARE(monitoring->getMinPixelHeight(), 59);
    monitoring->initBarInstrumentDimension(0, 0, 300, 60);
    QCOMPARE(monitoring->getBarInstrumentDimension()->getBarCount(), 1);
    QCOMPARE(monitoring->getBarInstrumentDimension()->getNumericType(), NumericTypeSpl);
    QVERIFY(monitoring->getScale());
    QCOMPARE(QString::fromLatin1(monitoring->getMonitoringText()), QString());
}

void TestMonitoringInstrument::foundByTheConfiguration()
{
    // Holds only when no earlier test has left a monitoring instrument in the global
    // configuration.
    QVERIFY(!g_configManager.getMonitoringInstrument());
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* first = addInstrument<MonitoringInstrument>(group);
    QCOMPARE(g_configManager.getMonitoringInstrument(), first);
}

void TestMonitoringInstrument::iconsExist_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("loudness range") << "LraInstrument" << true;
    QTest::newRow("SPL sum") << "SplSumInstrument" << false;
    QTest::newRow("monitoring") << "MonitoringInstrument" << true;
}

// Both forms of each instrument, and of its button block where it has actions.
void TestMonitoringInstrument::iconsExist()
{
    QFETCH(QString, className);
    QFETCH(bool, buttons);
    const QString folder = TestSupport::buildPath("Resources/vantrelfs/instruments/");
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QStringLiteral("SPL"));
    // The instrument is not added to the group, so the unique_ptr is its owner and deletes it.
    std::unique_ptr<Instrument> instrument(Instrument::createByType(className, group));
    auto* bars = dynamic_cast<BarInstrument*>(instrument.get());
    QVERIFY(bars);
    for (BarOrientation orientation : {BarOrientationVertical, BarOrientationHorizontal}) {
        bars->setBarOrientation(orientation);
        // The button block has a rotation of its own, which is set to match the bar before its
        // icon name is asked for.
        InstrumentBase* block = bars->getButtonsConfig();
        block->setInstrumentRotation(orientation == BarOrientationHorizontal ? InstrumentRotationHorizontal
                                                                             : InstrumentRotationVertical);
        QVERIFY2(!QImage(folder + bars->getIconFilename()).isNull(), qPrintable(bars->getIconFilename()));
        if (buttons)
            QVERIFY2(!QImage(folder + block->getIconFilename()).isNull(), qPrintable(block->getIconFilename()));
    }
}

QUILLON_TEST(TestMonitoringInstrument)

} // namespace MonitoringInstrumentTest

#include "tst_monitoringinstrument.moc"
