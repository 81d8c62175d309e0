#include "audiogroupfixture.h"
#include "ssaviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/loudnesstype/loudnesstype.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/vramsprite.h"

#include <QTest>

#include <cmath>

namespace SsaViewTestCases {

using namespace SsaViewTest;
using InstrumentViewTest::countScreen;
using InstrumentViewTest::Screen;
using InstrumentViewTest::screenPixel;

// Screen formats: 0 horizontal, 1 vertical.
const int Formats[] = {5, 4};
const QRect Area(0, 0, 200, 200);
constexpr int Frames = 600;

// The smallest word whose arm is at least length pixels long.
int wordForArm(const SsaView& view, int length)
{
    int low = 1;
    int high = 0x7FFFFF;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (view.armLength(middle) >= length)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The topmost row of the column that has the colour; -1 when none has.
int topmostRow(int x, int top, int bottom, uint32_t colour)
{
    for (int y = top; y <= bottom; ++y) {
        if (screenPixel(x, y) == colour)
            return y;
    }
    return -1;
}

class TestSsaView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CorrelatorViewTest::prepare(); }
    void init()
    {
        InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), QStringLiteral("ColorSchemeDark"));
        g_fps = 60.0f;
    }
    void cleanupTestCase() { g_configManager.terminate(); }

    void pairFlagsByLayout_data();
    void pairFlagsByLayout();
    void scaleByChoiceAndStandard();
    void repaintSizesByScaleAndCorrelator_data();
    void repaintSizesByScaleAndCorrelator();
    void frontEdgeBendsWithCorrelation_data();
    void frontEdgeBendsWithCorrelation();
    void armAtTheTopOfTheScale_data();
    void armAtTheTopOfTheScale();
    void lfeWarning_data();
    void lfeWarning();
    void filterCoefficients_data();
    void filterCoefficients();
    void silenceKeepsTheDominanceFilter();
    void stereoShowsTheFrontOnly();
    void backgroundBeforeTheFirstRepaint();
    void psiBalanceSettles_data();
    void psiBalanceSettles();
    void psiQuietPairDrawsNothing();
    void psiFullSpreadEndsInTails();
    void psiZeroSpreadShowsTheSpot();
    void psiCentrePair();
    void psiThreeOneReadsTheSurroundTwice();
    void markersMoveOutOnceThePsiWasShown();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
    void exhaustedVideoMemory();
    void pictures_data();
    void pictures();
};

void TestSsaView::pairFlagsByLayout_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("flags");
    // Flags 0 to 13, as the layouts have them.
    QTest::newRow("stereo") << "stereo" << "00000000000000";
    QTest::newRow("3.1") << "3.1" << "11100110100000";
    QTest::newRow("5.0") << "5.0" << "11100111100000";
    QTest::newRow("5.1") << "5.1" << "11100111100000";
    QTest::newRow("7.1") << "7.1" << "11111111100000";
    QTest::newRow("7.1 DD") << "7.1dd" << "11111111111111";
    QTest::newRow("single") << "single" << "00000000000000";
    QTest::newRow("multi") << "multi" << "00000000000000";
    QTest::newRow("timecode") << "Timecode" << "00000000000000";
    QTest::newRow("no channel mode") << "" << "00000000000000";
}

void TestSsaView::pairFlagsByLayout()
{
    QFETCH(QString, mode);
    QFETCH(QString, flags);
    Screen screen(Formats[0]);
    SsaScene scene(mode);
    auto view = scene.view(Area);
    QString shown;
    for (int flag = 0; flag < SsaView::PairFlagCount; ++flag)
        shown += view->hasPairFlag(flag) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, flags);
}

// Classic draws on "SSA"; Loudness on the standard's scale, or the scale manager's
// fall-back "Dig60" on a group without a standard. The choice is made once, by the view.
void TestSsaView::scaleByChoiceAndStandard()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    QCOMPARE(scene.view(Area)->getScale()->getName(), QStringLiteral("SSA"));
    scene.ssa->getScaleAttribute()->setValue(SsaScaleLoudness);
    QCOMPARE(scene.view(Area)->getScale()->getName(), QStringLiteral("Dig60"));
    const std::unique_ptr<AudioGroup> group = AudioGroupFixture::makeGroup(QStringLiteral("5.1"), true,
                                                                          QStringLiteral("EBU"));
    auto* ssa = new SsaInstrument(group.get());
    group->addInstrument(ssa);
    ssa->getScaleAttribute()->setValue(SsaScaleLoudness);
    ViewPtr<SsaView> view(static_cast<SsaView*>(ssa->createView(0, 0, 200, 200)));
    const QString standardScale = group->getLoudnessType()->getScaleName();
    QVERIFY(!standardScale.isEmpty());
    QCOMPARE(view->getScale()->getName(), standardScale);
    view.reset();
}

void TestSsaView::repaintSizesByScaleAndCorrelator_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("correlator");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("scaleLength");
    QTest::addColumn<int>("tickHalf");
    QTest::addColumn<int>("lineWidth");
    // 200 x 200: R = 70 (33 % for the 7.1 layouts: 66); 5 % more with the correlator off.
    QTest::newRow("5.1 classic") << "5.1" << 0 << true << 70 << 70 << 2 << 1;
    QTest::newRow("5.1 classic, correlator off") << "5.1" << 0 << false << 73 << 73 << 2 << 1;
    QTest::newRow("5.1 loudness") << "5.1" << 1 << true << 70 << 59 << 2 << 1;
    QTest::newRow("7.1 DD classic") << "7.1dd" << 0 << true << 66 << 66 << 2 << 1;
    QTest::newRow("7.1 loudness, correlator off") << "7.1" << 1 << false << 69 << 58 << 2 << 1;
}

void TestSsaView::repaintSizesByScaleAndCorrelator()
{
    QFETCH(QString, mode);
    QFETCH(int, scale);
    QFETCH(bool, correlator);
    QFETCH(int, radius);
    QFETCH(int, scaleLength);
    QFETCH(int, tickHalf);
    QFETCH(int, lineWidth);
    Screen screen(Formats[0]);
    SsaScene scene(mode);
    scene.ssa->getScaleAttribute()->setValue(SsaScale(scale));
    scene.ssa->setCorrelatorEnabled(correlator);
    auto view = scene.view(Area);
    QCOMPARE(view->getRadius(), radius);
    QCOMPARE(view->getSpeakerDistance(), radius);
    QCOMPARE(view->getScaleLength(), scaleLength);
    QCOMPARE(view->getTickHalfLength(), tickHalf);
    QCOMPARE(view->getPsiLineWidth(), lineWidth);
    QVERIFY(view->getScale());
    QCOMPARE(view->getRingSprite()->getWidth(), 2 * radius);
    QCOMPARE(view->getPsiSpot()->getWidth(), 5);
}

void TestSsaView::frontEdgeBendsWithCorrelation_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("above");
    QTest::newRow("0x7FFFFF") << 0x7FFFFF << 99;
    QTest::newRow("0") << 0 << 80;
    QTest::newRow("0x800000") << 0x800000 << 60;
    QTest::newRow("0x7FFFFF, upper bits set") << int(0xFF7FFFFFu) << 99;
}

// Equal front arms of 80: the edge's middle point lies above the centre by
// (160 + (int(160 c) >> 3)) / 2 ... as the worked numbers give.
void TestSsaView::frontEdgeBendsWithCorrelation()
{
    QFETCH(int, word);
    QFETCH(int, above);
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("stereo"));
    scene.ssa->setPsiEnabled(false);
    scene.ssa->setDmiEnabled(false);
    const QRect area(0, 0, 260, 260);
    auto view = scene.view(area);
    const int arm = wordForArm(*view, 80);
    QCOMPARE(view->armLength(arm), 80);
    scene.setLevel(0, arm);
    scene.setLevel(1, arm);
    scene.setCorrelation(0, word);
    paintFrames(*view, 1);
    const int cx = view->getCentreX();
    const int cy = view->getCentreY();
    QCOMPARE(topmostRow(cx, area.top(), cy, scheme(SchemeColor7)), cy - above);
    QCOMPARE(screenPixel(cx - 40, cy - 40), scheme(SchemeColor6));
    QCOMPARE(screenPixel(cx + 40, cy - 40), scheme(SchemeColor6));
}

void TestSsaView::armAtTheTopOfTheScale_data()
{
    QTest::addColumn<int>("word");
    QTest::newRow("full scale") << 0x7FFFFF;
    QTest::newRow("above full scale") << 0x900000;
    QTest::newRow("upper bits set") << int(0x7F7FFFFF);
}

void TestSsaView::armAtTheTopOfTheScale()
{
    QFETCH(int, word);
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.ssa->setPsiEnabled(false);
    scene.ssa->setDmiEnabled(false);
    scene.ssa->setCorrelatorEnabled(false);
    auto view = scene.view(Area);
    const int length = view->getScaleLength();
    QCOMPARE(view->armLength(word), length);
    scene.setLevel(0, word);
    scene.setLevel(1, 0x100000);
    paintFrames(*view, 1);
    const int cx = view->getCentreX();
    const int cy = view->getCentreY();
    QCOMPARE(screenPixel(cx - length / 2, cy - length / 2), scheme(SchemeColor12));
    const int shorter = view->armLength(0x100000);
    QVERIFY(shorter > 0 && shorter < length);
    QCOMPARE(screenPixel(cx + shorter / 2, cy - shorter / 2), scheme(SchemeColor6));
}

void TestSsaView::lfeWarning_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("shown");
    QTest::newRow("5.1, 32") << "5.1" << 0 << 32 << false;
    QTest::newRow("5.1, 33") << "5.1" << 0 << 33 << true;
    QTest::newRow("5.1, LFE word itself") << "5.1" << 3 << 1000 << false;
    QTest::newRow("5.1, word 6 not read") << "5.1" << 6 << 33 << false;
    QTest::newRow("7.1, word 7") << "7.1" << 7 << 33 << true;
    QTest::newRow("7.1 DD, word 5") << "7.1dd" << 5 << 33 << true;
    QTest::newRow("5.0 has no LFE") << "5.0" << 0 << 33 << false;
    QTest::newRow("upper bits ignored") << "5.1" << 1 << int(0x7F000020) << false;
}

// The warning in opaque red, centred on the line R above the bottom of the circle.
void TestSsaView::lfeWarning()
{
    QFETCH(QString, mode);
    QFETCH(int, word);
    QFETCH(int, flag);
    QFETCH(bool, shown);
    Screen screen(Formats[0]);
    SsaScene scene(mode);
    scene.ssa->setLfePhaseEnabled(true);
    scene.setLfeFlag(word, flag);
    auto view = scene.view(Area);
    paintFrames(*view, 1);
    constexpr uint32_t Red = 0xFFFF0000u;
    const int s = g_font10->getSize();
    const QRect line(0, view->getCentreY() + view->getRadius() - s - 1, Area.width(), s);
    const int ink = countScreen(line, Red);
    QCOMPARE(ink > 0, shown);
    QCOMPARE(countScreen(Area, Red), ink);
    scene.ssa->setLfePhaseEnabled(false);
    paintFrames(*view, 1);
    QCOMPARE(countScreen(Area, Red), 0);
}

void TestSsaView::filterCoefficients_data()
{
    QTest::addColumn<float>("fps");
    QTest::addColumn<bool>("as60");
    QTest::newRow("0") << 0.0f << true;
    QTest::newRow("1") << 1.0f << true;
    QTest::newRow("121") << 121.0f << true;
    QTest::newRow("60") << 60.0f << true;
    QTest::newRow("120") << 120.0f << false;
    QTest::newRow("25") << 25.0f << false;
}

// b = 1 / (K + 1), a = (1 - K) / (K + 1), K = 1 / tan(pi x 0.2 / fs), the same for both filters.
void TestSsaView::filterCoefficients()
{
    QFETCH(float, fps);
    QFETCH(bool, as60);
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    auto view = scene.view(Area);
    const auto coefficients = [](double fs) {
        const float k = float(1.0 / std::tan(3.14159265358979323846 * 0.2 / fs));
        return QPair<float, float>(1.0f / (k + 1.0f), (1.0f - k) / (k + 1.0f));
    };
    g_fps = fps;
    view->calcPositionFilterCoef();
    view->calcDominanzFilterCoef();
    const QPair<float, float> expected = coefficients(as60 ? 60.0 : double(fps));
    QCOMPARE(view->getPositionCoef()[0], expected.first);
    QCOMPARE(view->getPositionCoef()[1], expected.second);
    QCOMPARE(view->getDominanceCoef()[0], expected.first);
    QCOMPARE(view->getDominanceCoef()[1], expected.second);
    // One step from rest: y = b x input, truncated.
    float in = 0.0f;
    float out = 0.0f;
    QCOMPARE(view->runPositonFilter(1000.0f, &in, &out), int(expected.first * 1000.0f));
    QCOMPARE(in, 1000.0f);
}

// Loud channels draw the cross; silence afterwards draws none and the filter keeps the
// state it had.
void TestSsaView::silenceKeepsTheDominanceFilter()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.ssa->setPsiEnabled(false);
    scene.ssa->setCorrelatorEnabled(false);
    for (int channel : {0, 1, 2})
        scene.setLinear(channel, 0x400000);
    auto view = scene.view(Area);
    paintFrames(*view, 50);
    const uint32_t cross = scheme(SchemeColor15);
    QVERIFY(countScreen(Area, cross) > 0);
    const float x = view->getDominanceOut()[0];
    const float y = view->getDominanceOut()[1];
    QVERIFY(y < -1.0f);
    for (int channel : {0, 1, 2})
        scene.setLinear(channel, wordForLinear(199));
    paintFrames(*view, 5);
    QCOMPARE(countScreen(Area, cross), 0);
    QCOMPARE(view->getDominanceOut()[0], x);
    QCOMPARE(view->getDominanceOut()[1], y);
}

// L and R arms, the front edge, the cross, the front PSI and the front correlator: no
// C, rear or side drawing, and no ticks on the C axis.
void TestSsaView::stereoShowsTheFrontOnly()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("stereo"));
    for (int channel = 0; channel < 8; ++channel) {
        scene.setLevel(channel, 0x400000);
        scene.setLinear(channel, 0x400000);
    }
    for (int k = 0; k < 18; ++k)
        scene.setCorrelation(k, 0x400000);
    auto view = scene.view(Area);
    paintFrames(*view, 1);
    const int cx = view->getCentreX();
    const int cy = view->getCentreY();
    const int r = view->getRadius();
    // Nothing below the centre but the square, its ticks and the speakers.
    const QRect lower(cx - r, cy + 12, 2 * r, r - 12);
    for (SchemeColor colour : {SchemeColor6, SchemeColor7, SchemeColor8, SchemeColor15, SchemeColor17})
        QCOMPARE(countScreen(lower, scheme(colour)), 0);
    QCOMPARE(countScreen(QRect(cx - 1, cy - r, 3, r - 12), scheme(SchemeColor6)), 0);
    QVERIFY(countScreen(Area, scheme(SchemeColor7)) > 0);
    QVERIFY(countScreen(Area, scheme(SchemeColor15)) > 0);
    QVERIFY(countScreen(Area, scheme(SchemeColor14)) > 0);
    QVERIFY(countScreen(QRect(cx - r, 0, 2 * r, cy - r), scheme(SchemeColor17)) > 0);
}

// Before the first repaint there is no ring sprite: the square shows the key colour.
void TestSsaView::backgroundBeforeTheFirstRepaint()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    ViewPtr<SsaView> view(static_cast<SsaView*>(scene.ssa->createView(0, 0, 200, 200)));
    QVERIFY(!view->getRingSprite());
    view->paintStaticBackground();
    const int cx = view->getCentreX();
    const int cy = view->getCentreY();
    const int r = view->getRadius();
    QCOMPARE(countScreen(QRect(cx - r, cy - r, 2 * r, 2 * r), scheme(SchemeColor3)), 4 * r * r);
    QCOMPARE(screenPixel(cx - r - 1, cy), scheme(SchemeColor1));
}

void TestSsaView::psiBalanceSettles_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // The settled offset in Rf: (b - a) / max(a + b, 11776).
    QTest::addColumn<float>("share");
    QTest::newRow("equal") << 0x100000 << 0x100000 << 0.0f;
    QTest::newRow("left only") << 0x100000 << 0 << -1.0f;
    QTest::newRow("right only") << 0 << 0x100000 << 1.0f;
    QTest::newRow("sum below 11776") << 0 << 5888 << 0.5f;
    QTest::newRow("one quarter") << 3000 << 1000 << -2000.0f / 11776.0f;
}

// The front pair's filtered offset after it settled, from a start on the other side.
void TestSsaView::psiBalanceSettles()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(float, share);
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    auto view = scene.view(Area);
    scene.setLinear(0, wordForLinear(right));
    scene.setLinear(1, wordForLinear(left));
    paintFrames(*view, 20);
    scene.setLinear(0, wordForLinear(left));
    scene.setLinear(1, wordForLinear(right));
    paintFrames(*view, Frames);
    const float rf = view->getFloatRadius();
    QVERIFY2(std::fabs(view->getPsiFilter(0).prevOut - share * rf) < 0.5f,
             qPrintable(QString::number(view->getPsiFilter(0).prevOut)));
    if (share == 0.0f) {
        // The spot sits on the pair's centre line, D = int(1.1 Rf) above the centre.
        const int y = view->getCentreY() - int(1.1f * rf);
        QCOMPARE(screenPixel(view->getCentreX(), y), scheme(SchemeColor14));
    }
}

// Levels of at most 1500 draw nothing for the pair, while its filter runs.
void TestSsaView::psiQuietPairDrawsNothing()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.ssa->setDmiEnabled(false);
    scene.ssa->setCorrelatorEnabled(false);
    scene.setLinear(1, wordForLinear(1500));
    QCOMPARE(linearOf(wordForLinear(1500)), 1500);
    auto view = scene.view(Area);
    paintFrames(*view, 30);
    QVERIFY(view->getPsiFilter(0).prevOut > 1.0f);
    QVERIFY(view->isPsiShown());
    for (SchemeColor colour : {SchemeColor9, SchemeColor13, SchemeColor14})
        QCOMPARE(countScreen(Area, scheme(colour)), 0);
    scene.setLinear(1, wordForLinear(1501));
    paintFrames(*view, 1);
    QVERIFY(countScreen(Area, scheme(SchemeColor14)) > 0);
}

// Spread 0x7FFFFF: w = int(2 x 69.99999) = 139 on R = 70, colour 12, both halves cut
// to R and tails of (139 - 70) >> 3 = 8 pixels going down and away.
void TestSsaView::psiFullSpreadEndsInTails()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.ssa->setDmiEnabled(false);
    scene.ssa->setCorrelatorEnabled(true);
    scene.setLinear(0, 0x100000);
    scene.setLinear(1, 0x100000);
    scene.setSpread(0, 0x7FFFFF);
    auto view = scene.view(Area);
    QCOMPARE(view->getRadius(), 70);
    paintFrames(*view, 1);
    const int cx = view->getCentreX();
    const int y = view->getCentreY() - 77;
    const uint32_t full = scheme(SchemeColor12);
    QCOMPARE(countScreen(QRect(cx - 70, y, 141, 1), full), 141 - 5);
    QCOMPARE(screenPixel(cx - 71, y), scheme(SchemeColor1));
    QCOMPARE(screenPixel(cx - 70 - 8, y + 8), full);
    QCOMPARE(screenPixel(cx + 70 + 8, y + 8), full);
    QCOMPARE(screenPixel(cx - 70 - 9, y + 9), scheme(SchemeColor1));
    // Outlined above and below in scheme colour 13.
    for (int row : {y - 1, y - 2, y + 1, y + 2})
        QCOMPARE(screenPixel(cx - 40, row), scheme(SchemeColor13));
    QCOMPARE(view->getPsiColor(139), full);
    QCOMPARE(view->getPsiColor(6), scheme(SchemeColor9));
    QCOMPARE(view->getPsiColor(7), scheme(SchemeColor10));
    QCOMPARE(view->getPsiColor(62), scheme(SchemeColor10));
    QCOMPARE(view->getPsiColor(63), scheme(SchemeColor11));
    QCOMPARE(view->getPsiColor(69), scheme(SchemeColor11));
    QCOMPARE(view->getPsiColor(70), full);
}

// A spread of 0 (or below 0) draws a bar of no length in colour 9 under the spot.
void TestSsaView::psiZeroSpreadShowsTheSpot()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.ssa->setDmiEnabled(false);
    scene.setLinear(0, 0x100000);
    scene.setLinear(1, 0x100000);
    scene.setSpread(0, 0xC00000);
    auto view = scene.view(Area);
    paintFrames(*view, 1);
    const int cx = view->getCentreX();
    const int y = view->getCentreY() - 77;
    const QRect line(cx - 70, y - 2, 141, 5);
    QCOMPARE(screenPixel(cx, y), scheme(SchemeColor14));
    for (SchemeColor colour : {SchemeColor10, SchemeColor11, SchemeColor12})
        QCOMPARE(countScreen(line, scheme(colour)), 0);
    // The spot's middle row, its ends blended by the antialiasing.
    const int spotInk = countScreen(QRect(cx - 10, y, 21, 1), scheme(SchemeColor14));
    QVERIFY(spotInk >= 3 && spotInk <= 5);
}

// The centre pair: drawn when C exceeds 1500, balance R - L over max(R - L, C + L + R),
// each half with its own spread and tails of (w - R) / 5.
void TestSsaView::psiCentrePair()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.ssa->setDmiEnabled(false);
    scene.ssa->setCorrelatorEnabled(true);
    scene.setLinear(2, wordForLinear(20000));
    scene.setLinear(1, wordForLinear(10000));
    scene.setSpread(4, 0x7FFFFF);
    scene.setSpread(5, 0x400000);
    auto view = scene.view(Area);
    paintFrames(*view, Frames);
    // p = 70 x 10000 / 30000.
    QVERIFY(std::fabs(view->getPsiFilter(4).prevOut - 70.0f / 3.0f) < 0.5f);
    const int cx = view->getCentreX();
    const int y = view->getCentreY() - 84;
    const int position = cx + 23;
    // The left half: w = 139, cut to R = 70 from the position, a tail of 13.
    const int leftEnd = position - 70;
    const int e = (139 - 70) / 5;
    QCOMPARE(screenPixel(leftEnd, y), scheme(SchemeColor12));
    QCOMPARE(screenPixel(leftEnd - 1, y), scheme(SchemeColor1));
    QCOMPARE(screenPixel(leftEnd - e, y + e), scheme(SchemeColor12));
    // The right half: w = 70 on R = 70 gives colour 12 too, cut at cx + R, no tail.
    QCOMPARE(screenPixel(cx + 69, y), scheme(SchemeColor12));
    QCOMPARE(screenPixel(cx + 70 + 1, y + 1), scheme(SchemeColor1));
    QCOMPARE(screenPixel(position, y), scheme(SchemeColor14));
}

// 3.1 reads S for both rear roles: the left and right pairs see the same rear level, and
// there is no rear pair.
void TestSsaView::psiThreeOneReadsTheSurroundTwice()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("3.1"));
    scene.setLinear(3, 0x100000);
    scene.setLinear(4, 0x7FFFFF);
    auto view = scene.view(Area);
    QVERIFY(!view->hasPairFlag(SsaView::RearPair));
    paintFrames(*view, Frames);
    const float rf = view->getFloatRadius();
    QVERIFY(std::fabs(view->getPsiFilter(2).prevOut - rf) < 0.5f);
    QCOMPARE(view->getPsiFilter(3).prevOut, view->getPsiFilter(2).prevOut);
    QCOMPARE(view->getPsiFilter(1).prevOut, 0.0f);
}

// The front marker's scale line at 13 % beyond Rf until the PSI was drawn, then at
// 28 % until the next repaint, also with the PSI switched off again.
void TestSsaView::markersMoveOutOnceThePsiWasShown()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.ssa->setPsiEnabled(false);
    scene.ssa->setDmiEnabled(false);
    auto view = scene.view(Area);
    const int cx = view->getCentreX();
    const int cy = view->getCentreY();
    const auto lineAt = [&](int percent) {
        const int row = cy - int(double(view->getFloatRadius()) * (100 + percent) / 100.0);
        // The zero marker covers two of the line's 113 pixels.
        return countScreen(QRect(cx - 56, row, 113, 1), scheme(SchemeColor17)) == 111;
    };
    paintFrames(*view, 1);
    QVERIFY(lineAt(13));
    QVERIFY(!lineAt(28));
    scene.ssa->setPsiEnabled(true);
    paintFrames(*view, 1);
    QVERIFY(lineAt(28));
    scene.ssa->setPsiEnabled(false);
    paintFrames(*view, 1);
    QVERIFY(lineAt(28));
    view->repaint();
    paintFrames(*view, 1);
    QVERIFY(lineAt(13));
}

void TestSsaView::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("word");
    for (const char* mode : {"", "single", "multi", "Timecode", "stereo", "3.1", "7.1", "7.1dd"}) {
        const QByteArray name = *mode ? mode : "no channel mode";
        QTest::newRow(name + ", upper bits") << mode << 0 << int(0xFFFFFFFFu);
        QTest::newRow(name + ", loudness without standard") << mode << 1 << int(0x80FFFFFFu);
    }
}

// Groups without parts or of other kinds, and words with bits above 23, with every
// display on: frames paint without a fault.
void TestSsaView::badInputIsHarmless()
{
    QFETCH(QString, mode);
    QFETCH(int, scale);
    QFETCH(int, word);
    Screen screen(Formats[0]);
    SsaScene scene(mode);
    scene.ssa->getScaleAttribute()->setValue(SsaScale(scale));
    scene.ssa->setLfePhaseEnabled(true);
    for (int i = 0; i < 18; ++i) {
        scene.setLevel(i, word);
        scene.setLinear(i, word);
        scene.setCorrelation(i, word);
        scene.setSpread(i, word);
        scene.setLfeFlag(i, word);
    }
    TestSupport::StdoutCapture output;
    for (const QRect& rect : {Area, QRect(10, 10, 1, 1), QRect(0, 0, 0, 0)}) {
        auto view = scene.view(rect);
        QVERIFY(view);
        paintFrames(*view, 3);
    }
    // Scales too small for a marker draw none.
    QCOMPARE(output.text().count(QStringLiteral("out of range")), 0);
}

// Without video memory the square shows no ticks and there is no spot; the rest draws.
void TestSsaView::exhaustedVideoMemory()
{
    Screen screen(Formats[0]);
    SsaScene scene(QStringLiteral("5.1"));
    scene.setLevel(0, 0x400000);
    scene.setLinear(0, 0x400000);
    InstrumentViewTest::ExhaustedPool pool;
    auto view = scene.view(Area);
    QVERIFY(!view->getRingSprite());
    QVERIFY(!view->getPsiSpot());
    paintFrames(*view, 2);
    const int cx = view->getCentreX();
    const int cy = view->getCentreY();
    QCOMPARE(screenPixel(cx + 30, cy + 10), scheme(SchemeColor3));
    QCOMPARE(countScreen(Area, scheme(SchemeColor4)), 0);
    QVERIFY(countScreen(Area, scheme(SchemeColor6)) > 0);
    QVERIFY(countScreen(Area, scheme(SchemeColor15)) > 0);
}

void TestSsaView::pictures_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("correlator");
    for (int orientation : {0, 1}) {
        for (const char* mode : {"stereo", "3.1", "5.0", "5.1", "7.1", "7.1dd"}) {
            for (bool correlator : {true, false}) {
                const QString name = QStringLiteral("%1 %2%3")
                                         .arg(QLatin1String(orientation ? "vertical" : "horizontal"),
                                              QLatin1String(mode),
                                              QLatin1String(correlator ? "" : " correlator-off"));
                QTest::newRow(qPrintable(name)) << orientation << mode << correlator;
            }
        }
    }
}

// Scripted level, correlation, spread and LFE words after a second of frames, against
// the committed pictures.
void TestSsaView::pictures()
{
    QFETCH(int, orientation);
    QFETCH(QString, mode);
    QFETCH(bool, correlator);
    Screen screen(Formats[orientation]);
    SsaScene scene(mode);
    scene.ssa->setLfePhaseEnabled(true);
    scene.ssa->setCorrelatorEnabled(correlator);
    const int levels[] = {0x500000, 0x300000, 0x400000, 0x0C0000, 0x200000, 0x380000, 0x280000, 0x180000};
    const int correlations[] = {0x7FFFFF, 0x400000, 0, 0xC00000, 0x800000, 0x100000};
    const int spreads[] = {0x200000, 0x100000, 0x600000, 0x050000, 0x7FFFFF, 0x300000};
    for (int i = 0; i < 8; ++i) {
        scene.setLevel(i, levels[i]);
        scene.setLinear(i, levels[i]);
    }
    for (int k = 0; k < 18; ++k)
        scene.setCorrelation(k, correlations[k % 6]);
    for (int k = 0; k < 11; ++k)
        scene.setSpread(k, spreads[k % 6]);
    scene.setLfeFlag(0, 33);
    const QRect rect(0, 0, 240, 240);
    auto view = scene.view(rect);
    paintFrames(*view, 60);
    const QImage picture = InstrumentViewTest::logicalScreen().copy(rect);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "ssaview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "ssaview", name));
}

QUILLON_TEST(TestSsaView)

} // namespace SsaViewTestCases

#include "tst_ssaview.moc"
