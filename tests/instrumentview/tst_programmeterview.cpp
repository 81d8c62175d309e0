#include "instrumentviewtest.h"
#include "programmetertest.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/schemecolor.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/programmeterview.h"
#include "menubase/action.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QTest>

#include <memory>

using namespace ProgramMeterTest;

// The programme meter's view: the blocks it builds for each arrangement, the spot
// correlator, the buttons bound to the meter's actions and the settling passes.
class TestProgramMeterView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { finish(); }
    void init();
    void cleanup();
    void barsByArrangement_data();
    void barsByArrangement();
    void spotCorrelatorStates_data();
    void spotCorrelatorStates();
    void buttonsActOnTheStrips();
    void gainReleaseStartsTheSettlingPasses();
    void trueAndFalseGainBindings();
    void noStandardGivesAnEmptyView();
    void impossibleLayoutIsTooSmall();
    void destroyedViewIsForgotten();

private:
    // Takes a view from the screen's root and deletes it, before its meter goes.
    struct ViewRemover
    {
        void operator()(ProgramMeterView* view) const
        {
            if (g_mainWidget)
                g_mainWidget->removeAndNotDeleteChild(view);
            delete view;
        }
    };
    using ViewPtr = std::unique_ptr<ProgramMeterView, ViewRemover>;

    // The meter's view over the screen but a 10-pixel margin, or over the rectangle.
    static ViewPtr makeView(ProgramMeterInstrument* meter, QRect rect = QRect())
    {
        if (rect.isNull())
            rect = QRect(10, 10, g_screen_x_res - 20, g_screen_y_res - 20);
        return ViewPtr(
            static_cast<ProgramMeterView*>(meter->createView(rect.x(), rect.y(), rect.width(), rect.height())));
    }

    std::unique_ptr<VirtualFb> m_fb;
    std::unique_ptr<Widget> m_root;
    std::unique_ptr<Instruments> m_instruments;
};

void TestProgramMeterView::initTestCase()
{
    prepare();
    initColorPalettes();
}

void TestProgramMeterView::init()
{
    // A new pool, as every rebuild of the screen starts with.
    clearBarGraphicsCache();
    InstrumentViewTest::makeScreen(m_fb, 0, 0xff000000u);
    m_root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
    g_mainWidget = m_root.get();
    m_instruments = std::make_unique<Instruments>();
    g_instruments = m_instruments.get();
}

void TestProgramMeterView::cleanup()
{
    g_mainWidget = nullptr;
    m_root.reset();
    g_instruments = nullptr;
    m_instruments.reset();
    m_fb.reset();
}

void TestProgramMeterView::barsByArrangement_data()
{
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<QString>("loudnessBars");
    QTest::addColumn<int>("strips");
    QTest::addColumn<int>("barsPerStrip");
    QTest::addColumn<int>("scales");
    QTest::newRow("0 PPM bar with loudness spot") << int(BarStylePpmBar) << "11" << 2 << 2 << 1;
    QTest::newRow("0 PPM bar alone") << int(BarStylePpmBar) << "00" << 2 << 1 << 1;
    QTest::newRow("1 loudness + PPM spots") << int(BarStyleLoudBar2xSpot) << "11" << 2 << 3 << 2;
    QTest::newRow("2 loudness + U-type PPM") << int(BarStyleLoudBar2xBar) << "11" << 2 << 3 << 2;
    QTest::newRow("3 dual") << int(BarStyleDual) << "11" << 2 << 2 << 2;
    QTest::newRow("3 dual, PPM only") << int(BarStyleDual) << "00" << 2 << 1 << 1;
    QTest::newRow("4 split") << int(BarStyleTwoBlocksHorizontal) << "11" << 4 << 1 << 2;
    QTest::newRow("5 split") << int(BarStyleTwoBlocksVertical) << "11" << 4 << 1 << 2;
    QTest::newRow("5 split, PPM only") << int(BarStyleTwoBlocksVertical) << "00" << 2 << 1 << 1;
    QTest::newRow("7 draws as dual") << 7 << "11" << 2 << 2 << 2;
}

void TestProgramMeterView::barsByArrangement()
{
    QFETCH(int, arrangement);
    QFETCH(QString, loudnessBars);
    QFETCH(int, strips);
    QFETCH(int, barsPerStrip);
    QFETCH(int, scales);
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setBarStyle(BarStyle(arrangement));
    setBars(meter->getLoudnessBarConfig(), loudnessBars);
    ViewPtr view = makeView(meter);
    QVERIFY(!view->isTooSmall());
    QCOMPARE(int(view->getChannelBarViews().size()), strips);
    for (ChannelBarView* strip : view->getChannelBarViews())
        QCOMPARE(strip->getBarCount(), barsPerStrip);
    QCOMPARE(int(view->getScaleViews().size()), scales);
    view->paintUpdate();
    view->paintDynamic();
    view->paintFast();
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "programmeterview",
                                             QString::fromLatin1(QTest::currentDataTag())));
}

void TestProgramMeterView::spotCorrelatorStates_data()
{
    QTest::addColumn<int>("reading");
    QTest::addColumn<int>("state");
    QTest::newRow("0x80000") << 0x80000 << int(ProgramMeterView::SpotCorrelatorNeutral);
    QTest::newRow("0xF80000") << 0xF80000 << int(ProgramMeterView::SpotCorrelatorNeutral);
    QTest::newRow("0") << 0 << int(ProgramMeterView::SpotCorrelatorNeutral);
    QTest::newRow("0x80001") << 0x80001 << int(ProgramMeterView::SpotCorrelatorPositive);
    QTest::newRow("0x7FFFFF") << 0x7FFFFF << int(ProgramMeterView::SpotCorrelatorPositive);
    QTest::newRow("0x800000") << 0x800000 << int(ProgramMeterView::SpotCorrelatorNegative);
    QTest::newRow("0xF7FFFF") << 0xF7FFFF << int(ProgramMeterView::SpotCorrelatorNegative);
    QTest::newRow("-1 sign-extended") << -1 << int(ProgramMeterView::SpotCorrelatorNeutral);
}

void TestProgramMeterView::spotCorrelatorStates()
{
    QFETCH(int, reading);
    QFETCH(int, state);
    QCOMPARE(int(ProgramMeterView::spotCorrelatorState(reading)), state);
}

void TestProgramMeterView::buttonsActOnTheStrips()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setNumericType(NumericTypePpm);
    ViewPtr view = makeView(meter);
    for (int pass = 0; pass < 180; ++pass)
        view->paintDynamic();
    QCOMPARE(view->getResetCountdown(), 0);
    ChannelBarView* strip = view->getChannelBarViews().front();
    configured.setPpmNumeric(0, numericWordOf(-10.0));
    const QString loud = QString::fromLatin1(strip->getFirstNumLabel());
    configured.setPpmNumeric(0, numericWordOf(-30.0));
    const QString quiet = QString::fromLatin1(strip->getFirstNumLabel());

    meter->getMemoryAction()->onMousePressed();
    g_instruments->processEvents();
    QVERIFY(view->isMemory());
    QCOMPARE(QString::fromLatin1(strip->getFirstNumLabel()), loud);
    meter->getResetMemoryAction()->onMousePressed();
    g_instruments->processEvents();
    QCOMPARE(QString::fromLatin1(strip->getFirstNumLabel()), quiet);
    meter->getMemoryAction()->onMouseReleased();
    g_instruments->processEvents();
    QVERIFY(!view->isMemory());
}

void TestProgramMeterView::gainReleaseStartsTheSettlingPasses()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    ViewPtr view = makeView(meter);
    QCOMPARE(view->getResetCountdown(), 180);
    for (int pass = 0; pass < 180; ++pass)
        view->paintDynamic();
    meter->getGainAction()->onMousePressed();
    g_instruments->processEvents();
    QVERIFY(view->isGain());
    QVERIFY(meter->isGain());
    QCOMPARE(QString::fromLatin1(meter->getPpmBalNumDisplayValue(0)), QStringLiteral(" "));
    meter->getGainAction()->onMouseReleased();
    g_instruments->processEvents();
    QVERIFY(!view->isGain());
    QVERIFY(!meter->isGain());
    QCOMPARE(view->getResetCountdown(), 180);
    view->paintDynamic();
    QCOMPARE(view->getResetCountdown(), 179);
}

void TestProgramMeterView::trueAndFalseGainBindings()
{
    ConfiguredMeter truePeak(QStringLiteral("stereo"), true, QStringLiteral("TruePeak60-3"));
    const int before = truePeak.meter->getGainAction() ? truePeak.meter->getGainAction()->getPressedCallbackCount() : 0;
    ViewPtr truePeakView = makeView(truePeak.meter);
    if (truePeak.meter->getGainAction())
        QCOMPARE(truePeak.meter->getGainAction()->getPressedCallbackCount(), before);
    ConfiguredMeter digital(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ViewPtr digitalView = makeView(digital.meter);
    QCOMPARE(digital.meter->getGainAction()->getPressedCallbackCount(), 1);
    QCOMPARE(digital.meter->getGainAction()->getReleasedCallbackCount(), 1);
}

void TestProgramMeterView::noStandardGivesAnEmptyView()
{
    std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true, QString());
    auto* meter = new ProgramMeterInstrument(group.get());
    group->addInstrument(meter);
    ViewPtr view = makeView(meter);
    QVERIFY(view->getChannelBarViews().empty());
    QVERIFY(view->getScaleViews().empty());
    for (const std::shared_ptr<Action>& action : meter->getAllActions()) {
        QCOMPARE(action->getPressedCallbackCount(), 0);
        QCOMPARE(action->getReleasedCallbackCount(), 0);
    }
    view->paintUpdate();
    view->paintDynamic();
    view->paintFast();
}

void TestProgramMeterView::impossibleLayoutIsTooSmall()
{
    ConfiguredMeter configured(QStringLiteral("5.1"), true, QStringLiteral("Dig60"));
    TestSupport::StdoutCapture output;
    ViewPtr view = makeView(configured.meter, QRect(10, 10, 30, 20));
    QVERIFY(output.text().contains(QStringLiteral("barInstrumentDimension not possible\n")));
    QVERIFY(view->isTooSmall());
    QVERIFY(view->getChannelBarViews().empty());
    view->paintUpdate();
    view->paintDynamic();
    view->paintFast();
}

void TestProgramMeterView::destroyedViewIsForgotten()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), false, QStringLiteral("Analog20"));
    ProgramMeterInstrument* meter = configured.meter;
    // The gain switch reaches the groups of the preset.
    AudioGroup* group = configured.group.release();
    g_configManager.addInstrumentGroup(group);
    ViewPtr view = makeView(meter);
    QCOMPARE(meter->getProgramMeterView(), view.get());
    group->gainPressed();
    QVERIFY(view->isGain());
    group->gainReleased();
    QVERIFY(!view->isGain());
    // Presses still queued when the view goes.
    meter->getMemoryAction()->onMousePressed();
    meter->getResetMemoryAction()->onMousePressed();
    view.reset();
    QCOMPARE(meter->getProgramMeterView(), nullptr);
    QCOMPARE(meter->getGainAction()->getPressedCallbackCount(), 0);
    QCOMPARE(meter->getMemoryAction()->getReleasedCallbackCount(), 0);
    group->gainPressed();
    meter->getGainAction()->onMousePressed();
    meter->getMemoryAction()->onMouseReleased();
    g_instruments->processEvents();
    group->gainReleased();
    g_configManager.deleteInstrumentGroup(group);
}

QUILLON_TEST(TestProgramMeterView)
#include "tst_programmeterview.moc"
