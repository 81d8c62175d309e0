#include "loudnessviewtest.h"
#include "scriptedemberclient.h"
#include "testregistry.h"

#include "config/schemecolor.h"
#include "instrument/gainreductioninstrument.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/barview.h"
#include "instrumentview/gainreductionview.h"
#include "instrumentview/scaleview.h"
#include "view/fastfont.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace GainReductionViewTest {

using InstrumentViewTest::countScreen;
using InstrumentViewTest::fillScreen;
using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::screenPixel;
using InstrumentViewTest::ViewPtr;

constexpr uint32_t Green = 0xff18ff18u;
constexpr uint32_t Red = 0xffff1818u;
constexpr uint32_t DarkGrey = 0xff181818u;
constexpr uint32_t NoDataRed = 0xffff0000u;
constexpr uint32_t TickGrey = 0xff808080u;
constexpr uint32_t Marker = 0xff123456u;
const QRect Area(20, 40, 300, 200);

const char* formatName(int format)
{
    return format ? "vertical" : "horizontal";
}

// A gain-reduction meter of a group of the channel mode ("multi" with that many
// channels) on the scripted console, whose sources are the bar numbers.
struct Meter
{
    explicit Meter(const QString& mode = QStringLiteral("multi"), int channels = 5)
        : group(AudioGroupFixture::makeGroup(mode, true, QStringLiteral("EBU")))
    {
        if (channels > 0)
            group->setChannelCount(channels);
        model = new GainReductionInstrument(group.get());
        group->addInstrument(model);
    }
    ViewPtr<GainReductionView> view(const QRect& area = Area) const
    {
        return ViewPtr<GainReductionView>(
            new GainReductionView(area.x(), area.y(), area.width(), area.height(), model));
    }

    ScriptedEmberClient client;
    std::unique_ptr<AudioGroup> group;
    GainReductionInstrument* model = nullptr;
};

QRect barRect(GainReductionView& view, int strip)
{
    BarView* bar = view.getChannelBarViews().at(size_t(strip))->getBarView(0);
    return QRect(bar->getX0(), bar->getY0(), bar->getWidth(), bar->getHeight());
}

// Rows from the bar's top with the colour, down the bar's middle column.
QList<int> rowsOf(const QRect& bar, uint32_t colour)
{
    QList<int> rows;
    for (int row = 0; row < bar.height(); ++row)
        if (screenPixel(bar.x() + 1, bar.y() + row) == colour)
            rows << row;
    return rows;
}

// The rows between two of the scale's per-mille positions (0 dB at 1000, -20 dB at 0,
// 50 per dB) in a bar of that height, the lower one excluded; positions are limited to
// the rows 0 to height - 1.
QList<int> span(int height, int fromProMill, int toProMill)
{
    QList<int> rows;
    const int end = std::min(height - height * toProMill / 1000, height - 1);
    for (int row = height - height * fromProMill / 1000; row < end; ++row)
        rows << row;
    return rows;
}

// The gain-reduction view on a scripted console: strips and scale from the layout, the
// bar's colours about the marker, "no data", the number, the lamp, the tick lines, an
// impossible layout, bad values and its pictures in both orientations.
class TestGainReductionView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void oneStripPerBarBesideOneScale_data();
    void oneStripPerBarBesideOneScale();
    void barHangsFromZeroToTheReduction_data();
    void barHangsFromZeroToTheReduction();
    void inactiveBarShowsNoData();
    void tickLinesLieAcrossTheBar();
    void impossibleLayoutDrawsOnlyTheFrame();
    void missingScaleFallsBack();
    void pictures_data();
    void pictures();
};

void TestGainReductionView::initTestCase()
{
    LoudnessViewTest::prepare();
    if (!g_font14)
        g_font14 = new FastFont(14);
}

void TestGainReductionView::oneStripPerBarBesideOneScale_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("labels");
    for (const int format : {0, 1}) {
        QTest::addRow("stereo %s", formatName(format)) << format << "stereo" << 0 << QStringList{"GR 1"};
        QTest::addRow("5.1 %s", formatName(format)) << format << "5.1" << 0 << QStringList{"GR 1"};
        QTest::addRow("five channels %s", formatName(format))
            << format << "multi" << 5 << QStringList{"GR 1", "GR 2", "GR 3", "GR 4", "Vox"};
    }
}

// Strips left to right, each with one vertical bar inside it, labelled by the model,
// the scale left of them; a stored horizontal orientation still lays out vertical bars.
void TestGainReductionView::oneStripPerBarBesideOneScale()
{
    QFETCH(int, format);
    QFETCH(QString, mode);
    QFETCH(int, channels);
    QFETCH(QStringList, labels);
    Screen screen(format);
    Meter meter(mode, channels);
    meter.model->setLabel(4, QStringLiteral("Vox"));
    meter.model->setBarOrientation(BarOrientationHorizontal);
    auto view = meter.view();
    QVERIFY(!view->isTooSmall());
    QCOMPARE(int(view->getChannelBarViews().size()), int(labels.size()));
    QVERIFY(view->getScaleView());
    int previousRight = view->getScaleView()->getX0();
    for (int i = 0; i < int(labels.size()); ++i) {
        auto* strip = view->getChannelBarViews().at(size_t(i));
        QCOMPARE(strip->getChannelLabel(), labels.at(i));
        QCOMPARE(strip->getBarCount(), 1);
        QVERIFY(!strip->isOver());
        QVERIFY(strip->useOverHoldTime());
        QVERIFY(strip->getX0() > previousRight);
        const QRect bar = barRect(*view, i);
        QVERIFY(bar.height() > bar.width());
        QVERIFY(QRect(strip->getX0(), strip->getY0(), strip->getWidth(), strip->getHeight()).contains(bar));
        previousRight = strip->getX0() + strip->getWidth() - 1;
    }
    QVERIFY(Area.contains(QRect(view->getScaleView()->getX0(), view->getScaleView()->getY0(),
                                view->getScaleView()->getWidth(), view->getScaleView()->getHeight())));
    QCOMPARE(meter.model->getBarOrientation(), BarOrientationHorizontal);
}

void TestGainReductionView::barHangsFromZeroToTheReduction_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    QTest::addColumn<int>("format");
    QTest::addColumn<float>("reduction");
    QTest::addColumn<float>("marker");
    QTest::addColumn<int>("greenTo");
    QTest::addColumn<int>("redTo");
    QTest::addColumn<QByteArray>("number");
    // Per mille of the scale where each colour ends: the green one from 0 dB (1000).
    for (const int format : {0, 1}) {
        const char* name = formatName(format);
        QTest::addRow("-6 dB, marker -3, %s", name) << format << -6.0f << -3.0f << 850 << 700 << QByteArray("-6.0");
        QTest::addRow("-2 dB, marker -3, %s", name) << format << -2.0f << -3.0f << 900 << 900 << QByteArray("-2.0");
        QTest::addRow("0 dB %s", name) << format << 0.0f << -3.0f << 1000 << 1000 << QByteArray("0.0");
        QTest::addRow("+1 dB %s", name) << format << 1.0f << -3.0f << 1000 << 1000 << QByteArray("1.0");
        QTest::addRow("below the scale %s", name) << format << -25.0f << -3.0f << 850 << 0 << QByteArray("-25.0");
        QTest::addRow("marker at 0 %s", name) << format << -6.0f << 0.0f << 1000 << 700 << QByteArray("-6.0");
        QTest::addRow("marker +10^6 %s", name) << format << -6.0f << 1.0e6f << 1000 << 700 << QByteArray("-6.0");
        QTest::addRow("marker -10^6 %s", name) << format << -6.0f << -1.0e6f << 700 << 700 << QByteArray("-6.0");
        QTest::addRow("marker nan %s", name) << format << -6.0f << nan << 700 << 700 << QByteArray("-6.0");
        QTest::addRow("NaN %s", name) << format << nan << -3.0f << 1000 << 1000 << QByteArray("");
        QTest::addRow("+infinity %s", name) << format << infinity << -3.0f << 1000 << 1000 << QByteArray("");
        QTest::addRow("-infinity %s", name) << format << -infinity << -3.0f << 1000 << 1000 << QByteArray("");
    }
}

// Green from 0 dB down to the marker or the reduction, red on to the reduction, dark
// grey below; a fill below the scale stops at the bar's last row; the number reads the
// reduction; the lamp stays off.
void TestGainReductionView::barHangsFromZeroToTheReduction()
{
    QFETCH(int, format);
    QFETCH(float, reduction);
    QFETCH(float, marker);
    QFETCH(int, greenTo);
    QFETCH(int, redTo);
    QFETCH(QByteArray, number);
    Screen screen(format);
    Meter meter(QStringLiteral("stereo"), 0);
    meter.client.setGainReduction(1, reduction);
    meter.model->getMarkerAttribute()->setValue(marker);
    auto view = meter.view();
    paintAll(*view);
    const QRect bar = barRect(*view, 0);
    const int h = bar.height();
    QCOMPARE(rowsOf(bar, Green), span(h, 1000, greenTo));
    QCOMPARE(rowsOf(bar, Red), span(h, greenTo, redTo));
    QCOMPARE(rowsOf(bar, DarkGrey).size() + rowsOf(bar, Green).size() + rowsOf(bar, Red).size(), h);
    QVERIFY(rowsOf(bar, DarkGrey).contains(h - 1));
    auto* strip = view->getChannelBarViews().front();
    QCOMPARE(QByteArray(strip->getFirstNumLabel()), number);
    QCOMPARE(QByteArray(strip->getSecondNumLabel()), QByteArray());
    QVERIFY(!strip->isOver());
    QCOMPARE(countScreen(bar, NoDataRed), 0);
}

// A source without values: a dark bar with red letters, no colour fill, an empty number.
void TestGainReductionView::inactiveBarShowsNoData()
{
    for (const int format : {0, 1}) {
        Screen screen(format);
        Meter meter;
        meter.client.setGainReduction(1, -6.0f);
        meter.client.setInactive(1);
        auto view = meter.view();
        paintAll(*view);
        for (int i = 0; i < 5; ++i) {
            const QRect bar = barRect(*view, i);
            QVERIFY(countScreen(bar, NoDataRed) > 30);
            QCOMPARE(countScreen(bar, Green) + countScreen(bar, Red), 0);
            QCOMPARE(QByteArray(view->getChannelBarViews().at(size_t(i))->getFirstNumLabel()), QByteArray());
            // Letter under letter: red in the bar's middle third only, in seven rows of 14.
            const int letters = 7 * g_font14->getSize();
            const int top = bar.y() + (bar.height() - letters) / 2;
            QCOMPARE(countScreen(QRect(bar.x(), bar.y(), bar.width(), top - bar.y()), NoDataRed), 0);
            QCOMPARE(countScreen(QRect(bar.x(), top + letters, bar.width(), bar.bottom() - top - letters), NoDataRed),
                     0);
        }
    }
}

// Dashed grey lines across the bar at the scale's ticks: the whole width for the major
// ticks, the middle third for the minor ones; the tick at the bar's bottom edge is not drawn.
void TestGainReductionView::tickLinesLieAcrossTheBar()
{
    for (const int format : {0, 1}) {
        Screen screen(format);
        Meter meter(QStringLiteral("stereo"), 0);
        auto view = meter.view();
        const QRect bar = barRect(*view, 0);
        fillScreen(bar, Marker);
        view->paintStaticForeground();
        const int h = bar.height();
        const int w = bar.width();
        // -20 dB (0 per mille), a major tick, lies on the bottom edge: not drawn.
        QCOMPARE(countScreen(QRect(bar.x(), bar.y() + h - 1, w, 1), TickGrey), 0);
        // -10 dB (500), major: dashed across x0+1 .. x0+w-1.
        const int major = bar.y() + h - h * 500 / 1000;
        QVERIFY(countScreen(QRect(bar.x() + 1, major, w - 1, 1), TickGrey) >= (w - 2) / 2);
        QCOMPARE(screenPixel(bar.x(), major), Marker);
        // -9 dB (550), minor: dashed over the middle third.
        const int minor = bar.y() + h - h * 550 / 1000;
        QVERIFY(countScreen(QRect(bar.x() + w / 3, minor, w / 3 + 1, 1), TickGrey) >= 1);
        QCOMPARE(countScreen(QRect(bar.x(), minor, w / 3, 1), TickGrey), 0);
        QCOMPARE(countScreen(QRect(bar.x() + 2 * (w / 3) + 1, minor, w - 2 * (w / 3) - 1, 1), TickGrey), 0);
        // Every line is dashed: no two neighbours grey.
        for (int x = bar.x() + 1; x < bar.right(); ++x)
            QVERIFY(!(screenPixel(x, major) == TickGrey && screenPixel(x + 1, major) == TickGrey));
        // 21 ticks, 20 above the bottom edge, each one row.
        int rows = 0;
        for (int y = bar.y(); y <= bar.bottom(); ++y)
            rows += countScreen(QRect(bar.x(), y, w, 1), TickGrey) > 0;
        QCOMPARE(rows, 20);
        view->paintDynamic();
        QCOMPARE(countScreen(bar, Marker), 0);
    }
}

// Bars shorter than the layout allows: no strips, no scale, and a frame pass that draws
// what the instrument view alone draws.
void TestGainReductionView::impossibleLayoutDrawsOnlyTheFrame()
{
    for (const int format : {0, 1}) {
        Screen screen(format);
        Meter meter;
        meter.client.setGainReduction(1, -6.0f);
        const QRect area(20, 40, 300, 45);
        const QRect framed = area.adjusted(-10, -25, 10, 10);
        fillScreen(framed, Marker);
        {
            ViewPtr<InstrumentView> plain(new InstrumentView(area.x(), area.y(), area.width(), area.height(),
                                                            meter.model));
            plain->paintUpdate();
        }
        const QImage expected = InstrumentViewTest::logicalScreen().copy(framed);
        fillScreen(framed, Marker);
        auto view = meter.view(area);
        QVERIFY(view->getChannelBarViews().empty());
        QVERIFY(!view->getScaleView());
        QVERIFY(!view->isTooSmall());
        paintAll(*view);
        QCOMPARE(InstrumentViewTest::logicalScreen().copy(framed), expected);
        QVERIFY(countScreen(area, Marker) == 0);
    }
}

// Without the "GRM" file the bars hang on the fall-back scale and draw without fault.
void TestGainReductionView::missingScaleFallsBack()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(LoudnessViewTest::productScaleFolder() + QStringLiteral("Dig60.ska"),
                        folder.filePath(QStringLiteral("Dig60.ska"))));
    g_scaleManager.loadScales(folder.path() + QLatin1Char('/'));
    {
        Screen screen(0);
        Meter meter;
        meter.client.setGainReduction(2, -6.0f);
        QCOMPARE(meter.model->getScale()->getName(), QStringLiteral("Dig60"));
        auto view = meter.view();
        paintAll(*view);
        QVERIFY(countScreen(barRect(*view, 1), Green) > 0);
    }
    g_scaleManager.loadScales(LoudnessViewTest::productScaleFolder());
}

void TestGainReductionView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QRect>("area");
    for (const int format : {0, 1}) {
        QTest::addRow("five-%s", formatName(format)) << format << "multi" << 5 << Area;
        QTest::addRow("stereo-%s", formatName(format)) << format << "stereo" << 0 << QRect(20, 40, 120, 300);
    }
}

// Five bars: no data, -6 dB, -2 dB, 0 dB and +1 dB with the marker at -3 dB; the stereo
// meter on the console client of this system, which reports no data.
void TestGainReductionView::pictures()
{
    QFETCH(int, format);
    QFETCH(QString, mode);
    QFETCH(int, channels);
    QFETCH(QRect, area);
    Screen screen(format);
    std::unique_ptr<Meter> meter = std::make_unique<Meter>(mode, channels);
    if (channels == 0)
        meter->client.setInactive(1);
    meter->client.setGainReduction(2, -6.0f);
    meter->client.setGainReduction(3, -2.0f);
    meter->client.setGainReduction(4, 0.0f);
    meter->client.setGainReduction(5, 1.0f);
    auto view = meter->view(area);
    InstrumentViewTest::paintFrame(*view);
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "gainreductionview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "gainreductionview", name));
}

} // namespace GainReductionViewTest

using GainReductionViewTest::TestGainReductionView;
QUILLON_TEST(TestGainReductionView)
#include "tst_gainreductionview.moc"
