/*
 * Checks the recalculation instrument by itself and as a member of an audio group. Tests that
 * depend on channel mode or loudness standard build a group through makeGroup, while the size
 * tests pass no group and set a raster cell size instead. The group test also goes through the
 * global DSP controller, which answers whether a radar or a recalculation instrument still fits.
 * Saving is checked by comparing XML text with that of a stub instrument of the same class name.
 */
#include "audiogroupfixture.h"
#include "instrumenttest.h"
#include "metertables.h"
#include "testregistry.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "instrument/recalcinstrument.h"
#include "menu/recalcmenu.h"
#include "utility/fastxml.h"

#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace RecalcInstrumentTest {

using Group = ListedGroup<AudioGroup>;
using InstrumentTest::RasterScope;

// Used as the instrument's expected class name and help name, as the entry in the group's list and
// as the XML root name, so both saved trees start alike.
const QString ClassName = QStringLiteral("RecalcInstrument");

// Only the channel mode and the loudness standard vary between tests; the "digital" setting stays
// fixed. The caller owns the group and has to keep it alive as long as instruments made with it
// are in use.
std::unique_ptr<Group> makeGroup(const QString& mode, const QString& standard)
{
    return AudioGroupFixture::makeListedGroup({{ClassName}, mode, QStringLiteral("digital"), standard});
}

// Turns a tree into text so that two trees can be compared in one step, with a readable difference
// on failure. Callers keep ownership of the root.
QString savedText(XmlNode* root)
{
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root);
    return text;
}

// Overrides the minimum height only: the default must follow it.
class TallerRecalc : public RecalcInstrument
{
public:
    using RecalcInstrument::RecalcInstrument;
    // 123 is neither half of the 60 pixel cell used below nor zero, so a default height of 123 can
    // come only from this override.
    int getMinPixelHeight() override { return 123; }
};

// The recalculation instrument's fixed answers, sizes, offer test, pages and views, and
// the group's link to it that keeps the radar out.
class TestRecalcInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Redirects the standard paths to Qt's test locations. It has to come before code that
        // asks for a path, or the tests could touch the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        MeterTables::prepare();
    }
    void cleanupTestCase() { g_configManager.terminate(); }
    void fixedAnswers();
    void sizesFollowTheFirstRasterCell_data();
    void sizesFollowTheFirstRasterCell();
    void defaultHeightIsTheVirtualMinimum();
    void allowedForLoudnessStandardsThatSum_data();
    void allowedForLoudnessStandardsThatSum();
    void groupFindsItAndRefusesTheRadar();
    void savesOnlyWhatEveryInstrumentSaves();
};

void TestRecalcInstrument::fixedAnswers()
{
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("stereo"), QStringLiteral("EBU"));
    auto* recalc = new RecalcInstrument(group.get());
    group->addInstrument(recalc);
    QCOMPARE(recalc->className(), ClassName);
    QCOMPARE(recalc->getLabel(), QStringLiteral("Loud. Recal."));
    QCOMPARE(recalc->getInstrumentRotation(), InstrumentRotationNone);
    QCOMPARE(recalc->getHelpName(), ClassName);
    QVERIFY(recalc->getAllActions().empty());
    // The caller owns the page that createMenu returns, hence the unique_ptr. The cast gives null
    // for a page of another type, which fails the check.
    std::unique_ptr<MenuScreen> page(recalc->createMenu());
    QVERIFY(dynamic_cast<RecalcMenu*>(page.get()));
}

void TestRecalcInstrument::sizesFollowTheFirstRasterCell_data()
{
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("defaultWidth");
    // One cell wide, half a cell high, five cells wide by default: 80 x 60 gives 80, 60 / 2 = 30
    // and 5 * 80 = 400. With 81 x 61 the half of 61 is cut to 30, and the default width is 405.
    QTest::newRow("landscape cells") << 80 << 60 << 80 << 30 << 400;
    QTest::newRow("odd height truncates") << 81 << 61 << 81 << 30 << 405;
    QTest::newRow("no cells") << 0 << 0 << 0 << 0 << 0;
}

void TestRecalcInstrument::sizesFollowTheFirstRasterCell()
{
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(int, minWidth);
    QFETCH(int, minHeight);
    QFETCH(int, defaultWidth);
    const RasterScope raster(cellWidth, cellHeight);
    RecalcInstrument recalc(nullptr);
    QCOMPARE(recalc.getMinPixelWidth(), minWidth);
    QCOMPARE(recalc.getMinPixelHeight(), minHeight);
    QCOMPARE(recalc.getDefaultPixelWidth(), defaultWidth);
    QCOMPARE(recalc.getDefaultPixelHeight(), minHeight);
}

void TestRecalcInstrument::defaultHeightIsTheVirtualMinimum()
{
    const RasterScope raster(80, 60);
    TallerRecalc recalc(nullptr);
    QCOMPARE(recalc.getDefaultPixelHeight(), 123);
    // Replaces the 80 x 60 cells with none while the first scope is still alive, so the zeros
    // below show that sizes are worked out at the time of the call.
    const RasterScope none;
    RecalcInstrument plain(nullptr);
    QCOMPARE(plain.getDefaultPixelHeight(), 0);
    QCOMPARE(plain.getDefaultPixelWidth(), 0);
}

void TestRecalcInstrument::allowedForLoudnessStandardsThatSum_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("allowed");
    // Both conditions must hold: a loudness standard and a mode other than "multi". EBU passes
    // with single and stereo but not with multi, and stereo fails with SPL or without a standard.
    QTest::newRow("stereo EBU") << "stereo" << "EBU" << true;
    QTest::newRow("5.1 ITU") << "5.1" << "ITU_BS_1771" << true;
    QTest::newRow("single EBU") << "single" << "EBU" << true;
    QTest::newRow("multi-channel EBU") << "multi" << "EBU" << false;
    QTest::newRow("stereo SPL") << "stereo" << "SPL" << false;
    QTest::newRow("stereo, no standard") << "stereo" << "" << false;
}

void TestRecalcInstrument::allowedForLoudnessStandardsThatSum()
{
    QFETCH(QString, mode);
    QFETCH(QString, standard);
    QFETCH(bool, allowed);
    std::unique_ptr<Group> group = makeGroup(mode, standard);
    QCOMPARE(RecalcInstrument::isAllowed(group.get(), group->getLoudnessType()), allowed);
    // A missing group is a plain "no", so isAllowed can be called before a group exists.
    QVERIFY(!RecalcInstrument::isAllowed(nullptr, nullptr));
}

// Without the instrument the radar fits the group; with it, the group names it and the
// radar is refused, whatever the start mode.
void TestRecalcInstrument::groupFindsItAndRefusesTheRadar()
{
    g_dspController.startConfig();
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("stereo"), QStringLiteral("EBU"));
    QVERIFY(!group->getRecalcInstrument());
    // The same question is asked again after addInstrument. Nothing else changes in between, so
    // the new refusal is due to the added instrument.
    QVERIFY(g_dspController.isRadarInstrumentPossible(group.get()));
    auto* recalc = new RecalcInstrument(group.get());
    group->addInstrument(recalc);
    QCOMPARE(group->getRecalcInstrument(), recalc);
    QVERIFY(!g_dspController.isRadarInstrumentPossible(group.get()));
    // The instrument already in the group does not rule out its own kind; the radar alone is
    // refused.
    QVERIFY(g_dspController.isRecalcInstrumentPossible(group.get()));
}

void TestRecalcInstrument::savesOnlyWhatEveryInstrumentSaves()
{
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("stereo"), QStringLiteral("EBU"));
    RecalcInstrument recalc(group.get());
    // Has the same class name and group as the real instrument, so the two texts can differ only
    // in what RecalcInstrument itself saves. Giving it a setting of its own in the file will fail
    // this test.
    StubInstrument plain(ClassName, group.get());
    std::unique_ptr<XmlNode> saved(xmlCreateRoot(ClassName));
    std::unique_ptr<XmlNode> expected(xmlCreateRoot(ClassName));
    recalc.save(saved.get());
    plain.save(expected.get());
    QCOMPARE(savedText(saved.get()), savedText(expected.get()));
}

QUILLON_TEST(TestRecalcInstrument)

} // namespace RecalcInstrumentTest

#include "tst_recalcinstrument.moc"
