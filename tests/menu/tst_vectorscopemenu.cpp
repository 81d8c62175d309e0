#include "analyserpagetest.h"
#include "instrumentpagetest.h"
#include "testregistry.h"

#include "instrument/vectorscopeinstrument.h"
#include "menu/vectorscopemenu.h"
#include "menubase/menupages.h"

#include <QTest>

namespace VectorscopeMenuTest {

using AnalyserPageTest::Buttons;
using AnalyserPageTest::lines;
using Harness = TestSupport::MenuTestHarness;
using InstrumentPageTest::cellLabels;
using InstrumentPageTest::fieldCaption;

struct Scene : AnalyserPageTest::Scene<VectorscopeInstrument>
{
    explicit Scene(const QString& mode = QStringLiteral("stereo"))
        : AnalyserPageTest::Scene<VectorscopeInstrument>(QStringLiteral("VectorscopeInstrument"), mode)
    {
    }
};

// The vectorscope's settings page, opened through the scope as the configurator opens
// it, over a scope of the preset.
class TestVectorscopeMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void secondRowFollowsTheGroup_data();
    void secondRowFollowsTheGroup();
    void coloursListSignalThenGrid();
    void closingRebuildsWithTheEditedSettings();
};

void TestVectorscopeMenu::secondRowFollowsTheGroup_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("secondRow");
    QTest::newRow("stereo") << "stereo" << "Grid | (empty) | (empty)";
    QTest::newRow("5.1") << "5.1" << "Input | Channel Mode | (empty)";
    QTest::newRow("3.1") << "3.1" << "Input | (empty) | (empty)";
    QTest::newRow("no channel mode") << "" << "(empty) | (empty) | (empty)";
}

// AGC, grid line and colours; under "Initial Instrument Settings" what the group offers,
// filled to three cells; the keys. Title and help name.
void TestVectorscopeMenu::secondRowFollowsTheGroup()
{
    QFETCH(QString, mode);
    QFETCH(QString, secondRow);
    Scene scene(mode);
    auto* page = dynamic_cast<VectorscopeMenu*>(scene.open());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("Vectorscope"));
    QCOMPARE(page->getHelpName(), QStringLiteral("VectorscopeMenu"));
    QUILLON_COMPARE_TEXT(cellLabels(Harness::pageText()),
             lines({"Vectorscope", "AGC | Grid Line | Colors", "# Initial Instrument Settings", secondRow, "# Keys",
                                "Configure | (empty) | (empty)", Buttons}));
}

void TestVectorscopeMenu::coloursListSignalThenGrid()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tap(QStringLiteral("Colors")));
    const QString colours = Harness::detailText();
    const qsizetype signal = colours.indexOf(QStringLiteral("Signal"));
    QVERIFY2(signal >= 0 && signal < colours.indexOf(QStringLiteral("Grid")), qPrintable(colours));
}

// The walk's edits on a 5.1 group: AGC slow and 4-channel mode; Save closes the menu and
// the rebuilt screen's model, made from the saved element, carries both.
void TestVectorscopeMenu::closingRebuildsWithTheEditedSettings()
{
    Scene scene(QStringLiteral("5.1"));
    scene.open();
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("AGC"))));
    QVERIFY(scene.tap(QStringLiteral("slow")));
    QVERIFY(scene.tap(fieldCaption(QStringLiteral("Channel Mode"))));
    QVERIFY(scene.tap(QStringLiteral("4 Channel")));
    AudioGroup* rebuilt = scene.saveAndRebuild();
    QVERIFY(rebuilt);
    QCOMPARE(scene.savedText(QStringLiteral("Agc")), QStringLiteral("VectorscopeAgcSlow"));
    QCOMPARE(scene.savedText(QStringLiteral("ChannelMode")), QStringLiteral("VectorscopeChannelMode4"));
    const std::unique_ptr<VectorscopeInstrument> model = scene.rebuiltModel(rebuilt);
    QCOMPARE(model->getAgc(), VectorscopeAgcSlow);
    QCOMPARE(model->getChannelMode(), VectorscopeChannelMode4);
}

QUILLON_TEST(TestVectorscopeMenu)

} // namespace VectorscopeMenuTest

#include "tst_vectorscopemenu.moc"
