/*
 * Checks the layout of scale labels in two phases that share a table of scale lengths. First it
 * loads every shipped preset of a configuration, builds its screen, measures the labels drawn
 * there and records how long each scale is. Then it builds every shipped scale file at exactly
 * those lengths, in both bar directions, and measures again. The second phase therefore depends on
 * the first having run in the same row. Both reduce a scale to one number, its narrowest label
 * gap, and compare that with the width of a space.
 */
#include "programmetertest.h"
#include "screenfixture.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/loudnesssumview.h"
#include "instrumentview/lraview.h"
#include "instrumentview/monitoringview.h"
#include "instrumentview/multicorrelatorview.h"
#include "instrumentview/programmeterview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splsumview.h"
#include "instrumentview/stereocorrelatorbarview.h"
#include "utility/fastxml.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

QString shippedFolder(const QString& configuration)
{
    return TestSupport::buildPath("Resources/ovconf/Res/DefaultConfigurations/") + configuration;
}

QString productScaleFolder()
{
    return TestSupport::sourcePath("resources/vantrelfs/scale/");
}

bool loadPreset(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    // A null root from the reader counts as a failed load. The tree is freed on return, so it
    // lives only as long as the call to loadImpl().
    return root && g_configManager.loadImpl(root.get());
}

// The boards of the served model or of its SDI variant while the object lives.
class Model
{
public:
    explicit Model(bool sdi) { use(sdi); }
    // Runs on an early return from a failed QVERIFY too, so a failing SDI row does not leave its
    // boards to the next row. It always goes back to the non-SDI model, not to whatever was set
    // before.
    ~Model() { use(false); }
    // A copy's destructor would switch the boards back while the original is still in use.
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

private:
    static void use(bool sdi)
    {
        // The flag goes first, so that the boards are set up again with the new variant already
        // chosen.
        g_globalConfig->setOv5Sdi(sdi);
        g_boardController.init();
    }
};

// The scale views of the instrument views on the screen.
std::vector<ScaleView*> scaleViewsOnScreen()
{
    std::vector<ScaleView*> scales;
    // Looks at direct children only. Without a main widget the list stays empty, which the caller
    // reports as a failure.
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        Widget* view = g_mainWidget->getChild(i);
        if (auto* meter = dynamic_cast<ProgramMeterView*>(view)) {
            // The list borrows raw pointers and keeps no share in the views, so it has to be
            // gathered anew after each screen is built.
            for (const std::shared_ptr<ScaleView>& scale : meter->getScaleViews())
                scales.push_back(scale.get());
        } else if (auto* sum = dynamic_cast<LoudnessSumView*>(view)) {
            scales.push_back(sum->getScaleView());
        } else if (auto* spl = dynamic_cast<SplSumView*>(view)) {
            scales.push_back(spl->getScaleView());
        } else if (auto* range = dynamic_cast<LraView*>(view)) {
            scales.push_back(range->getScaleView());
        } else if (auto* monitoring = dynamic_cast<MonitoringView*>(view)) {
            scales.push_back(monitoring->getScaleView());
        } else if (auto* correlator = dynamic_cast<MulticorrelatorView*>(view)) {
            if (StereoCorrelatorBarView* bar = correlator->getStereoBar())
                scales.push_back(bar->getScaleView());
        }
    }
    // Callers dereference every entry, so views that answered with no scale are dropped here.
    scales.erase(std::remove(scales.begin(), scales.end(), nullptr), scales.end());
    return scales;
}

// The strips of the programme meters on the screen.
std::vector<ChannelBarView*> metersStrips()
{
    std::vector<ChannelBarView*> strips;
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        if (auto* meter = dynamic_cast<ProgramMeterView*>(g_mainWidget->getChild(i))) {
            for (ChannelBarView* strip : meter->getChannelBarViews())
                strips.push_back(strip);
        }
    }
    return strips;
}

// The narrowest free stretch between two labels a scale drew, along the scale; INT_MAX
// for fewer than two.
int narrowestGap(const ScaleView& scale, bool gainImage)
{
    const bool horizontal = scale.getOrientation() == BarOrientationHorizontal;
    std::vector<std::pair<int, int>> extents;
    for (const QRect& label : scale.getLabelRects(gainImage))
        extents.emplace_back(horizontal ? label.left() : label.top(), horizontal ? label.right() : label.bottom());
    // Sorted by start, since the gap is taken between neighbours and the labels need not come in
    // screen order.
    std::sort(extents.begin(), extents.end());
    int narrowest = INT_MAX;
    // QRect's right() and bottom() are the last pixel inside, hence the extra 1: labels at 10 to
    // 19 and 25 to 34 leave 25 - 19 - 1 = 5 free pixels. Touching labels give 0 and overlapping
    // ones a negative gap, so both fail against a space.
    for (size_t i = 1; i < extents.size(); ++i)
        narrowest = std::min(narrowest, extents[i].first - extents[i - 1].second - 1);
    return narrowest;
}

} // namespace

// The shipped presets as the meter builds them, on the wide and the tall screen: every
// label of their scales, and of every shipped scale at their scale lengths in both bar
// directions, keeps at least a space of its font free to the next; the scales' units
// stay clear of the strips' numeric fields.
class TestShippedScales : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void labelsKeepASpaceApart_data();
    void labelsKeepASpaceApart();
};

void TestShippedScales::initTestCase()
{
    ProgramMeterTest::prepare();
}

void TestShippedScales::cleanupTestCase()
{
    ProgramMeterTest::finish();
}

void TestShippedScales::labelsKeepASpaceApart_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<bool>("tall");
    // Two configurations by two screen shapes make four rows, such as "QOR-SDI tall".
    for (const char* configuration : {"QOR-Default", "QOR-SDI"}) {
        for (bool tall : {false, true})
            QTest::addRow("%s %s", configuration, tall ? "tall" : "wide") << QString::fromLatin1(configuration) << tall;
    }
}

void TestShippedScales::labelsKeepASpaceApart()
{
    QFETCH(QString, configuration);
    QFETCH(bool, tall);
    const int space = g_font10->getCharWidth(' ');
    QVERIFY(space > 0);
    // Declared before the screen, so it is destroyed after it: the boards change back only once
    // the screen is gone.
    const Model model(configuration == QLatin1String("QOR-SDI"));
    ScreenTest::Screen screen(tall ? 272 : 480, tall ? 480 : 272, tall);
    g_scaleManager.loadScales(productScaleFolder());
    const QDir presets(shippedFolder(configuration) + (tall ? QStringLiteral("/ov5v/preset") : QStringLiteral("/ov5h/preset")));
    const QStringList names = presets.entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
    // With no presets the loop below would check nothing and still pass.
    QVERIFY2(!names.isEmpty(), qPrintable(presets.path()));

    // Scale lengths of the presets by bar direction.
    std::set<int> lengths[2];
    // Index 0 holds vertical lengths and index 1 horizontal ones; the set keeps each length once,
    // however many presets share it.
    for (const QString& name : names) {
        QVERIFY2(loadPreset(presets.filePath(name)), qPrintable(name));
        screen.app->initInstrumentView(false, false, false);
        const std::vector<ScaleView*> scales = scaleViewsOnScreen();
        QVERIFY2(!scales.empty(), qPrintable(name));
        for (ScaleView* scale : scales) {
            const bool horizontal = scale->getOrientation() == BarOrientationHorizontal;
            lengths[horizontal ? 1 : 0].insert(horizontal ? scale->getWidth() : scale->getHeight());
            for (bool gainImage : {false, true})
                QVERIFY2(narrowestGap(*scale, gainImage) >= space, qPrintable(name));
            const QRect unit = scale->getUnitRect();
            // Each unit is held against the strips of all programme meters on the screen, not just
            // those beside its own scale.
            for (ChannelBarView* strip : metersStrips()) {
                const QRect field = strip->getNumericFieldRect();
                QVERIFY2(!unit.intersects(field),
                         qPrintable(QStringLiteral("%1: unit (%2, %3, %4, %5), field (%6, %7, %8, %9)").arg(name)
                                        .arg(unit.x()).arg(unit.y()).arg(unit.width()).arg(unit.height())
                                        .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height())));
            }
        }
    }

    const QStringList files = QDir(productScaleFolder()).entryList({QStringLiteral("*.ska")}, QDir::Files);
    // Guards against a wrong or nearly empty folder, which would let the loop below pass with
    // little checked.
    QVERIFY(files.size() > 20);
    for (const QString& file : files) {
        // Only the last suffix is cut, so dots within a scale's name survive.
        Scale* scale = g_scaleManager.getScale(QFileInfo(file).completeBaseName());
        QVERIFY2(scale, qPrintable(file));
        for (BarOrientation orientation : {BarOrientationVertical, BarOrientationHorizontal}) {
            const bool horizontal = orientation == BarOrientationHorizontal;
            const int across = ScaleView::getRequiredWidth(300, 300, g_font10, scale, orientation, false, 0);
            // A direction that no preset used has no lengths and is skipped.
            for (int length : lengths[horizontal ? 1 : 0]) {
                g_FrameBuffer.resetAllocation();
                // The length runs along the bar: with length 200 and across 30 the view is 200 by
                // 30 when horizontal and 30 by 200 when vertical.
                const ScaleView view(0, 0, horizontal ? length : across, horizontal ? across : length, 300, 300,
                                     g_font10, scale, orientation, BarDesignSolid, 0, ScalePositionLeft, 0, true,
                                     true, false);
                for (bool gainImage : {false, true}) {
                    QVERIFY2(narrowestGap(view, gainImage) >= space,
                             qPrintable(QStringLiteral("%1, %2 px %3").arg(file).arg(length)
                                            .arg(horizontal ? "wide" : "high")));
                }
            }
        }
    }
}

QUILLON_TEST(TestShippedScales)
#include "tst_shippedscales.moc"
