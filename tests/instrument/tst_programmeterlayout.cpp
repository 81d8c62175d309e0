/*
 * Checks how a program meter splits its area into one or two bar blocks and which settings each
 * block's record gets. A table row configures a meter; the blocks it lays out are compared, as
 * text, with records built directly from a short description of the expected arguments. Since both
 * sides use the real BarInstrumentDimension, the comparison tests the arguments the meter chooses,
 * not the record's own arithmetic. Further tests check that records of unbuilt blocks stay in
 * place and that the minimum size search ends with usable bars. The tests that read a minimum size
 * first set up raster and grid scopes.
 */
#include "instrumenttest.h"
#include "programmetertest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "instrument/programmeterinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/scalemanager.h"

#include <QRect>
#include <QTest>

#include <algorithm>
#include <memory>

namespace ProgramMeterLayoutTest {

using namespace ProgramMeterTest;

// Every value a record computes, on one line.
QString describe(const BarInstrumentDimension* record)
{
    // A missing record becomes ordinary text, so a meter that built nothing fails the comparison
    // with a readable "none" rather than a null dereference.
    if (!record)
        return QStringLiteral("none");
    // Each arg() call fills the lowest numbered marker still left, so the calls below must stay in
    // the order of %1 to %15. A new value needs both a marker and a call at the matching place.
    return QStringLiteral("%1,%2 %3x%4 bar %5 space %6 border %7 scales %8/%9 height %10 label %11 numeric %12 "
                          "over %13 centre %14 possible %15")
        .arg(record->getX0())
        .arg(record->getY0())
        .arg(record->getWidth())
        .arg(record->getHeight())
        .arg(record->getBarWidth())
        .arg(record->getBarSpace())
        .arg(record->getBorderSpace())
        .arg(record->getFirstScaleWidth())
        .arg(record->getSecondScaleWidth())
        .arg(record->getBarHeight())
        .arg(record->getBarLabelHeight())
        .arg(record->getBarNumericHeight())
        .arg(record->getBarOverHeight())
        .arg(record->isScalePositionCenter())
        .arg(record->isPossible());
}

// The record a block should get, from its description "bars first second numeric spot",
// where a scale is "ppm", "loud" or "-".
class ExpectedBlock
{
public:
    // Only the description is split here; the meter is read later, in record(), so orientation,
    // design and channel labels must be set by then. Splitting at single spaces means all five
    // words have to be present: "2 ppm loud 1 1" is two bars, PPM scale first, loudness scale
    // second, numeric type 1, spot on.
    ExpectedBlock(ProgramMeterInstrument& meter, AudioGroup& group, const QString& spec, const QRect& rect, bool centre)
        : meter(meter)
        , group(group)
        , words(spec.split(QLatin1Char(' ')))
        , rect(rect)
        , centre(centre)
    {
    }

    // The defaults serve for a single block and for the trial round of a pair; the final round of
    // a pair passes the limits shared by both blocks.
    std::shared_ptr<BarInstrumentDimension> record(int fontSizeLimit = 255, int maxBarWidth = 1000) const
    {
        // Channel labels come from the PPM configuration even for a block that shows loudness, so
        // a loudness block is expected to carry the same labels.
        return std::make_shared<BarInstrumentDimension>(
            rect.x(), rect.y(), rect.width(), rect.height(), meter.getBarOrientation(), meter.getBarDesign(), centre,
            words.at(0).toInt(), scale(words.at(1)), offset(words.at(1)), scale(words.at(2)), offset(words.at(2)),
            meter.getPpmBarConfig()->getChannelLabels(), static_cast<NumericType>(words.at(3).toInt()),
            words.at(4) == QLatin1String("1"), fontSizeLimit, maxBarWidth);
    }

private:
    Scale* scale(const QString& word) const
    {
        if (word == QLatin1String("ppm"))
            return g_scaleManager.getScale(meter.getPpmBarConfig()->getScaleName());
        if (word == QLatin1String("loud"))
            return g_scaleManager.getScale(group.getLoudnessType()->getScaleName());
        // "-" ends up here, as does a misspelt word, which would silently describe a block without
        // that scale.
        return nullptr;
    }

    int offset(const QString& word) const
    {
        // Only the loudness scale has a label offset; the PPM scale and an absent scale use 0.
        return word == QLatin1String("loud") ? group.getLoudnessType()->getScaleLabelOffset() : 0;
    }

    // Held by reference, so the meter and the group must outlive this object.
    ProgramMeterInstrument& meter;
    AudioGroup& group;
    QStringList words;
    QRect rect;
    bool centre;
};

// Negative sizes are kept as given.
QRect rect(int x, int y, int width, int height)
{
    return QRect(x, y, width, height);
}

// Qt Test runs each private slot as a test, except the initTestCase and cleanupTestCase pair and
// the slots ending in _data, which supply rows to the test of the same name. Q_OBJECT in a source
// file also needs the generated .moc included after the class, as at the end.
class TestProgramMeterLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void blocks_data();
    void blocks();
    void unbuiltBlocksKeepTheirRecords();
    void minimumSizeInEveryArrangement_data();
    void minimumSizeInEveryArrangement();
    void minimumLengthHoldsBars_data();
    void minimumLengthHoldsBars();
};

void TestProgramMeterLayout::initTestCase()
{
    prepare();
}

void TestProgramMeterLayout::cleanupTestCase()
{
    finish();
}

void TestProgramMeterLayout::blocks_data()
{
    // Rows below stream their values in exactly this column order and with these types. The last
    // five columns describe the expected blocks and the printed text; an empty "second" means only
    // one block is expected, and its rectangle is then ignored.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("design");
    QTest::addColumn<QString>("ppmBars");
    QTest::addColumn<QString>("loudnessBars");
    QTest::addColumn<int>("numeric");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("ppmCount");
    QTest::addColumn<int>("splCount");
    QTest::addColumn<bool>("aligned");
    QTest::addColumn<bool>("spot");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QRect>("firstArea");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QRect>("secondArea");
    QTest::addColumn<QString>("output");

    const int solid = BarDesignSolid;
    const int classic = BarDesignClassic;
    const QRect wide(0, 0, 400, 300);
    const QRect tall(0, 0, 300, 400);
    QTest::newRow("3: PPM bars only") << "stereo" << 3 << false << solid << "11" << "00" << 1 << wide << 2 << 0 << false
                                      << true << false << "2 ppm - 1 1" << wide << "" << QRect() << "";
    // Either kind of bar keeps a channel in the count: PPM is on for one channel and loudness for
    // the other, which gives two strips and both scales.
    QTest::newRow("1: one bar of each channel on") << "stereo" << 1 << false << solid << "01" << "10" << 1 << wide << 2
                                                   << 0 << false << true << false << "2 ppm loud 1 1" << wide << ""
                                                   << QRect() << "";
    // A single-block style still gets a record when its bars are all off: zero bars, no scales,
    // the full area and the numeric type unchanged.
    QTest::newRow("0: every PPM bar off") << "stereo" << 0 << false << solid << "00" << "11" << 1 << wide << 0 << 0
                                          << false << false << false << "0 - - 1 0" << wide << "" << QRect() << "";
    QTest::newRow("0: loudness scale never drawn") << "stereo" << 0 << false << solid << "11" << "11" << 1 << wide << 2
                                                   << 0 << false << true << false << "2 ppm - 1 1" << wide << ""
                                                   << QRect() << "";
    // The expected sizes fit a gap of 27 pixels, with the rest shared by bar count and fractions
    // dropped. Of 400 - 27 = 373, six of nine bars get 248 and three get 124; the second block
    // starts at 10 + 248 + 27 = 285.
    QTest::newRow("4 vertical: 5.1 split by count")
        << "5.1" << 4 << false << solid << "111111" << "111000" << 1 << QRect(10, 20, 400, 300) << 6 << 3 << false
        << false << false << "6 ppm - 1 0" << QRect(10, 20, 248, 300) << "3 loud - 1 0" << QRect(285, 20, 124, 300)
        << "";
    // Aligned blocks both cover the span from the first to the last channel in use by either kind.
    // PPM uses channels 2 to 4 and loudness 3 to 6, so each block has five strips and half of 373,
    // cut to 186. Numeric type 3 is divided here, 1 for the first block and 2 for the second.
    QTest::newRow("4 horizontal: aligned halves")
        << "5.1" << 4 << true << solid << "011100" << "001111" << 3 << wide << 5 << 5 << true << false << false
        << "5 ppm - 1 0" << QRect(0, 0, 186, 300) << "5 loud - 2 0" << QRect(213, 0, 186, 300) << "";
    QTest::newRow("4 horizontal: numeric PPM only") << "5.1" << 4 << true << solid << "111111" << "111111" << 1 << wide
                                                    << 6 << 6 << true << false << false << "6 ppm - 1 0"
                                                    << QRect(0, 0, 186, 300) << "6 loud - 0 0"
                                                    << QRect(213, 0, 186, 300) << "";
    // In this arrangement numeric type 3 goes to both blocks whole, unlike the aligned case of
    // style 4.
    QTest::newRow("5 vertical: aligned, numeric kept")
        << "5.1" << 5 << false << solid << "111111" << "111111" << 3 << tall << 6 << 6 << true << false << false
        << "6 ppm - 3 0" << QRect(0, 0, 300, 186) << "6 loud - 3 0" << QRect(0, 213, 300, 186) << "";
    QTest::newRow("5 horizontal: heights by count")
        << "5.1" << 5 << true << solid << "111111" << "111000" << 1 << tall << 6 << 3 << false << false << false
        << "6 ppm - 1 0" << QRect(0, 0, 300, 248) << "3 loud - 1 0" << QRect(0, 275, 300, 124) << "";
    // With no PPM bars the loudness block takes the whole area and is stored as the first record,
    // not the second.
    QTest::newRow("4: loudness only, no spot") << "stereo" << 4 << false << solid << "00" << "11" << 1 << wide << 0 << 2
                                               << false << false << false << "2 loud - 1 0" << wide << "" << QRect()
                                               << "";
    QTest::newRow("5: PPM only") << "stereo" << 5 << false << solid << "11" << "00" << 1 << wide << 2 << 0 << true
                                 << true << false << "2 ppm - 1 1" << wide << "" << QRect() << "";
    QTest::newRow("classic stereo: centre, no spot") << "stereo" << 3 << false << classic << "11" << "00" << 1 << wide
                                                     << 2 << 0 << false << false << true << "2 ppm - 1 0" << wide << ""
                                                     << QRect() << "";
    QTest::newRow("classic mono: no centre") << "single" << 3 << false << classic << "1" << "0" << 1 << wide << 1 << 0
                                             << false << false << false << "1 ppm - 1 0" << wide << "" << QRect()
                                             << "";
    // Only one PPM bar is on, but the aligned span reaches the loudness bar's channel and makes
    // two PPM strips, enough for the spot to show. The spot belongs to the first block alone.
    QTest::newRow("aligned span makes two PPM strips")
        << "stereo" << 5 << false << solid << "10" << "01" << 1 << wide << 2 << 2 << true << true << false
        << "2 ppm - 1 1" << QRect(0, 0, 400, 136) << "2 loud - 1 0" << QRect(0, 163, 400, 136) << "";
    QTest::newRow("style 7: warning, no bars") << "stereo" << 7 << false << solid << "11" << "11" << 1 << wide << 0 << 0
                                               << false << false << false << "0 - - 1 0" << wide << "" << QRect()
                                               << "warning: unknown bar style mode: 7, using BarStyleDual\n";
    // Channels beyond the end of the shorter PPM list count as off, yet the loudness list still
    // extends the strip count to three.
    QTest::newRow("longer loudness list: missing PPM bars off")
        << "stereo" << 3 << false << solid << "1" << "011" << 1 << wide << 3 << 0 << false << true << false
        << "3 ppm loud 1 1" << wide << "" << QRect() << "";
    QTest::newRow("no loudness bars at all") << "stereo" << 2 << false << solid << "11" << "" << 1 << wide << 2 << 0
                                             << false << true << false << "2 ppm - 1 1" << wide << "" << QRect() << "";
    // Sizes are not clamped at zero: 20 - 27 = -7 is shared as -4 and -2, and the second block
    // starts at -4 + 27 = 23.
    QTest::newRow("split narrower than the gap")
        << "5.1" << 4 << false << solid << "111111" << "111000" << 1 << QRect(0, 0, 20, 300) << 6 << 3 << false
        << false << false << "6 ppm - 1 0" << QRect(0, 0, -4, 300) << "3 loud - 1 0" << QRect(23, 0, -2, 300) << "";
}

void TestProgramMeterLayout::blocks()
{
    QFETCH(QString, mode);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, design);
    QFETCH(QString, ppmBars);
    QFETCH(QString, loudnessBars);
    QFETCH(int, numeric);
    QFETCH(QRect, area);
    QFETCH(int, ppmCount);
    QFETCH(int, splCount);
    QFETCH(bool, aligned);
    QFETCH(bool, spot);
    QFETCH(bool, centre);
    QFETCH(QString, first);
    QFETCH(QRect, firstArea);
    QFETCH(QString, second);
    QFETCH(QRect, secondArea);
    QFETCH(QString, output);

    // Declared before the meter, which works on a plain pointer to it, so the group is destroyed
    // last.
    const std::unique_ptr<AudioGroup> group = makeGroup(mode, true);
    ProgramMeterInstrument meter(group.get());
    meter.setBarStyle(static_cast<BarStyle>(style));
    meter.setBarOrientation(horizontal ? BarOrientationHorizontal : BarOrientationVertical);
    meter.getBarDesignAttribute()->setValue(static_cast<BarDesign>(design));
    meter.setNumericType(static_cast<NumericType>(numeric));
    setBars(meter.getPpmBarConfig(), ppmBars);
    setBars(meter.getLoudnessBarConfig(), loudnessBars);

    QCOMPARE(meter.getPpmBarCount(), ppmCount);
    QCOMPARE(meter.getSplBarCount(), splCount);
    QCOMPARE(meter.isTwoBlocksAligned(), aligned);
    QCOMPARE(meter.isSpotCorrelatorVisible(), spot);
    // Capturing starts after the getters above, so the expected text covers only what the layout
    // call prints. Rows with an empty output thus also require that it prints nothing.
    TestSupport::StdoutCapture capture;
    meter.initBarInstrumentDimension(area.x(), area.y(), area.width(), area.height());
    QCOMPARE(capture.text(), output);

    // The area here is the block's expected rectangle, not the one passed to the meter.
    const ExpectedBlock firstBlock(meter, *group, first, firstArea, centre);
    // This return also keeps an empty description from reaching record(), which would index words
    // that are not there. The meter is new for each row, so a second record can't be left over
    // from an earlier layout.
    if (second.isEmpty()) {
        QCOMPARE(describe(meter.getBarInstrumentDimension().get()), describe(firstBlock.record().get()));
        QVERIFY(!meter.getBarInstrumentDimension2());
        return;
    }
    // Both blocks are built again with the smaller label font and bar width of the two.
    const ExpectedBlock secondBlock(meter, *group, second, secondArea, centre);
    // The trial records are built without the shared limits, just to learn which label font and
    // bar width each block would pick alone.
    const auto firstTrial = firstBlock.record();
    const auto secondTrial = secondBlock.record();
    const int fontLimit =
        std::min(firstTrial->getLabelFont()->getSize(), secondTrial->getLabelFont()->getSize());
    const int barWidthLimit = std::min(firstTrial->getBarWidth(), secondTrial->getBarWidth());
    QCOMPARE(describe(meter.getBarInstrumentDimension().get()),
             describe(firstBlock.record(fontLimit, barWidthLimit).get()));
    QCOMPARE(describe(meter.getBarInstrumentDimension2().get()),
             describe(secondBlock.record(fontLimit, barWidthLimit).get()));
    // Stated separately because each comparison above looks at one block only; this ties the two
    // together.
    QCOMPARE(meter.getBarInstrumentDimension()->getBarWidth(), meter.getBarInstrumentDimension2()->getBarWidth());
}

// A call that builds one block, or none, leaves the other as it was.
void TestProgramMeterLayout::unbuiltBlocksKeepTheirRecords()
{
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("5.1"), true);
    ProgramMeterInstrument meter(group.get());
    meter.setBarStyle(BarStyleTwoBlocksHorizontal);
    setBars(meter.getLoudnessBarConfig(), QStringLiteral("111000"));
    meter.initBarInstrumentDimension(0, 0, 400, 300);
    // These handles are kept so that later checks can compare identity: a rebuilt record with
    // equal contents still counts as a different one.
    const auto first = meter.getBarInstrumentDimension();
    const auto second = meter.getBarInstrumentDimension2();
    QVERIFY(first && second);

    // With loudness off only the PPM block is built, so the first record is replaced while the
    // second remains from the earlier call.
    setBars(meter.getLoudnessBarConfig(), QStringLiteral("000000"));
    meter.initBarInstrumentDimension(0, 0, 400, 300);
    QVERIFY(meter.getBarInstrumentDimension() != first);
    QCOMPARE(meter.getBarInstrumentDimension2(), second);

    // With both kinds off a two-block style builds nothing, whereas a single-block style would
    // store a record with zero bars.
    setBars(meter.getPpmBarConfig(), QStringLiteral("000000"));
    const auto onePpmBlock = meter.getBarInstrumentDimension();
    meter.initBarInstrumentDimension(0, 0, 400, 300);
    QCOMPARE(meter.getBarInstrumentDimension(), onePpmBlock);
    QCOMPARE(meter.getBarInstrumentDimension2(), second);
}

void TestProgramMeterLayout::minimumSizeInEveryArrangement_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // Styles 0 to 5 in both orientations give twelve rows; style 7, used above for the
    // unknown-style warning, stays out.
    for (int style = 0; style <= 5; ++style) {
        QTest::addRow("%d vertical", style) << style << false;
        QTest::addRow("%d horizontal", style) << style << true;
    }
}

// The search finds a width that holds the meter's strips, below the fall-back of 300.
void TestProgramMeterLayout::minimumSizeInEveryArrangement()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    // The figures agree with each other: 16 x 50 = 800 and 12 x 40 = 480. Both scopes are named
    // locals declared ahead of the meter, so they last through the size search and beyond the
    // meter's own lifetime.
    const InstrumentTest::RasterScope raster(50, 40);
    const InstrumentTest::GridScope grid(16, 12, 800, 480);

    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    meter.setBarStyle(static_cast<BarStyle>(style));
    meter.setBarOrientation(horizontal ? BarOrientationHorizontal : BarOrientationVertical);
    setBars(meter.getLoudnessBarConfig(), QStringLiteral("11"));
    // Vertical bars stand side by side, so their number presses on the width; horizontal bars are
    // stacked and press on the height.
    const int across = horizontal ? meter.getMinPixelHeight() : meter.getMinPixelWidth();
    // The bound is strict because a search that fails returns 300 itself.
    QVERIFY(across < 300);
    // The test never lays the meter out itself, so this reads the record as it stands after the
    // size search. The getter above has to run first.
    QVERIFY(meter.getBarInstrumentDimension()->isPossible());
}

void TestProgramMeterLayout::minimumLengthHoldsBars_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("horizontal");
    // Each standard is tried in both orientations, as the group's standard is passed on to
    // makeGroup below.
    for (const char* standard : {"EBU", "SPL"}) {
        QTest::addRow("%s vertical", standard) << QString::fromLatin1(standard) << false;
        QTest::addRow("%s horizontal", standard) << QString::fromLatin1(standard) << true;
    }
}

// Along the bars the search needs bars of some length: one cell less twice the border
// leaves none, and a meter placed at such a size could only show its hint.
void TestProgramMeterLayout::minimumLengthHoldsBars()
{
    QFETCH(QString, standard);
    QFETCH(bool, horizontal);
    const InstrumentTest::RasterScope raster(50, 40);
    const InstrumentTest::GridScope grid(16, 12, 800, 480);

    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true, standard);
    ProgramMeterInstrument meter(group.get());
    meter.setBarOrientation(horizontal ? BarOrientationHorizontal : BarOrientationVertical);
    // The opposite choice to the test above: the length of vertical bars lies in the height, that
    // of horizontal bars in the width.
    const int along = horizontal ? meter.getMinPixelWidth() : meter.getMinPixelHeight();
    // The message carries the size found, which tells a result of zero from the fall-back of 300
    // when the check fails.
    QVERIFY2(along > 0 && along < 300, qPrintable(QString::number(along)));
    // Asks for isDrawable() where the test across the bars asks for isPossible(), and prints the
    // whole record on failure so that the bar height and borders can be read off.
    QVERIFY2(meter.getBarInstrumentDimension()->isDrawable(), qPrintable(describe(meter.getBarInstrumentDimension().get())));
}

// Stays inside the namespace so that the class can be named without a qualifier.
QUILLON_TEST(TestProgramMeterLayout)

} // namespace ProgramMeterLayoutTest

#include "tst_programmeterlayout.moc"
