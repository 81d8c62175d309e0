#include "analyserpagetest.h"
#include "testregistry.h"

#include "instrument/ssainstrument.h"
#include "instrumentview/ssaview.h"
#include "menu/ssamenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menupages.h"
#include "menubase/radiobuttonlist.h"

#include <QTest>

#include <memory>

namespace SsaMenuTest {

using AnalyserPageTest::Buttons;
using AnalyserPageTest::lines;
using Harness = TestSupport::MenuTestHarness;

struct Scene : AnalyserPageTest::Scene<SsaInstrument>
{
    explicit Scene(const QString& mode = QStringLiteral("5.1"))
        : AnalyserPageTest::Scene<SsaInstrument>(QStringLiteral("SsaInstrument"), mode)
    {
    }
    // Opens the page's field at that place of its radio list.
    void tapField(int index)
    {
        const QPoint centre = Harness::centreOf(page()->getLocalToolbarList()->getButton(index));
        menu.tap(centre.x(), centre.y());
        menu.step(3);
    }
    // Presses the choice of the open field with that caption.
    bool tapChoice(const QString& caption)
    {
        MenuButton* choice = findButton(page()->getDetailContent(), caption);
        if (!choice)
            return false;
        const QPoint centre = Harness::centreOf(choice);
        menu.tap(centre.x(), centre.y());
        menu.step(3);
        return true;
    }
    MenuScreen* page() const { return menu.frame()->getActiveMenuScreen(); }
    static MenuButton* findButton(Widget* widget, const QString& caption)
    {
        auto* button = dynamic_cast<MenuButton*>(widget);
        if (button && button->getText() == caption)
            return button;
        for (int i = 0; widget && i < widget->getChildCount(); ++i) {
            if (MenuButton* found = findButton(widget->getChild(i), caption))
                return found;
        }
        return nullptr;
    }
};

// The surround sound analyser's settings page, opened through the analyser as the
// configurator opens it, over an analyser of the preset.
class TestSsaMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void newAnalyserShowsItsDefaults_data();
    void newAnalyserShowsItsDefaults();
    void scaleOffersClassicAndLoudness();
    void psiOffHidesThePhantomSourcesAtTheNextFrame();
    void closingRebuildsWithTheEditedSettings();
};

void TestSsaMenu::newAnalyserShowsItsDefaults_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("5.1") << "5.1";
    QTest::newRow("stereo") << "stereo";
    QTest::newRow("no channel mode") << "";
}

// Under "Initial Instrument Settings": Classic, PSI, DMI and the correlator on, the LFE
// phase off, then the labelled keys row. Title and help name.
void TestSsaMenu::newAnalyserShowsItsDefaults()
{
    QFETCH(QString, mode);
    Scene scene(mode);
    auto* page = dynamic_cast<SsaMenu*>(scene.open());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("SSA"));
    QCOMPARE(page->getHelpName(), QStringLiteral("SsaMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines({"SSA", "# Initial Instrument Settings", "Scale = Classic", "PSI = on", "DMI = on",
                                "Correlator = on", "LFE Phase = off", "#", "Keys = Configure", Buttons}));
}

// The two scales; Loudness is the analyser's scale at once.
void TestSsaMenu::scaleOffersClassicAndLoudness()
{
    Scene scene;
    scene.open();
    scene.tapField(0);
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Selection: Scale\n[Classic] | Loudness\n"));
    QVERIFY(scene.tapChoice(QStringLiteral("Loudness")));
    QCOMPARE(scene.instrument->getScale(), SsaScaleLoudness);
}

// A view made before the page: its next frame with PSI switched off here draws no
// phantom sources, the same view, not rebuilt.
void TestSsaMenu::psiOffHidesThePhantomSourcesAtTheNextFrame()
{
    Scene scene;
    const std::unique_ptr<InstrumentView> made(scene.instrument->createView(0, 0, 240, 240));
    auto* view = dynamic_cast<SsaView*>(made.get());
    QVERIFY(view);
    view->repaint();
    view->paintDynamic();
    QVERIFY(view->isPsiShown());
    scene.open();
    scene.tapField(1);
    QVERIFY(scene.tapChoice(QStringLiteral("off")));
    QVERIFY(!scene.instrument->isPsiEnabled());
    QVERIFY2(Harness::pageText().contains(QStringLiteral("PSI = [off]")), qPrintable(Harness::pageText()));
    view->repaint();
    view->paintDynamic();
    QVERIFY(!view->isPsiShown());
}

// The sandbox's walk: Loudness and the LFE phase on; Save closes the menu and the
// rebuilt screen's model, made from the saved element, carries both.
void TestSsaMenu::closingRebuildsWithTheEditedSettings()
{
    Scene scene;
    scene.open();
    scene.tapField(0);
    QVERIFY(scene.tapChoice(QStringLiteral("Loudness")));
    scene.tapField(4);
    QVERIFY(scene.tapChoice(QStringLiteral("on")));
    AudioGroup* rebuilt = scene.saveAndRebuild();
    QVERIFY(rebuilt);
    QCOMPARE(scene.savedText(QStringLiteral("Scale")), QStringLiteral("SsaScaleLoudness"));
    QCOMPARE(scene.savedText(QStringLiteral("LfePhaseEnabled")), QStringLiteral("1"));
    const std::unique_ptr<SsaInstrument> model = scene.rebuiltModel(rebuilt);
    QCOMPARE(model->getScale(), SsaScaleLoudness);
    QVERIFY(model->isLfePhaseEnabled());
}

QUILLON_TEST(TestSsaMenu)

} // namespace SsaMenuTest

#include "tst_ssamenu.moc"
