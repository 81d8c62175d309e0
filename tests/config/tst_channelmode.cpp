/*
 * Runs table-driven Qt tests over the channel modes and pins down what they report and compute:
 * names, labels, predicates, track layouts, channel sets, downmix gains and persistence. Most rows
 * name a mode by its class, createMode() builds a fresh object from that name, and the test
 * compares the answers with the row's columns. Channel sets are flattened to short texts by
 * describe() so that a whole list can be compared at once. Buffers are prefilled with a marker
 * value to show which slots a mode wrote, and captured standard output shows whether a label
 * lookup warned. Wherever a mode or a set asks for a group, the tests pass null.
 */
#include "testsupport.h"
#include "testregistry.h"

#include "config/channelmode/channelcombination.h"
#include "config/channelmode/channelmode.h"
#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmode50.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmode71.h"
#include "config/channelmode/channelmode71dd.h"
#include "config/channelmode/channelmodemulti.h"
#include "config/channelmode/channelmodesingle.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/channelmode/channelmodetimecode.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "instrument/tracklayout.h"

#include <QTest>

#include <limits>
#include <memory>


namespace {

// As a weighting in dB this means "channel off": its linear gain is exactly 0, which the
// conversion table and the LFE entry of the 5.1 mono downmix row rely on.
const float kMinusInfinity = -std::numeric_limits<float>::infinity();

// Lets a table row choose the mode by plain text. The caller owns the result. A name missing from
// this chain gives null, and identity() is the test that checks for that, so a new mode needs a
// branch here as well as its rows.
std::unique_ptr<ChannelMode> createMode(const QString& className)
{
    if (className == QLatin1String("ChannelModeSingle"))
        return std::make_unique<ChannelModeSingle>();
    if (className == QLatin1String("ChannelModeMulti"))
        return std::make_unique<ChannelModeMulti>();
    if (className == QLatin1String("ChannelModeStereo"))
        return std::make_unique<ChannelModeStereo>();
    if (className == QLatin1String("ChannelMode31"))
        return std::make_unique<ChannelMode31>();
    if (className == QLatin1String("ChannelMode50"))
        return std::make_unique<ChannelMode50>();
    if (className == QLatin1String("ChannelMode51"))
        return std::make_unique<ChannelMode51>();
    if (className == QLatin1String("ChannelMode71"))
        return std::make_unique<ChannelMode71>();
    if (className == QLatin1String("ChannelMode71dd"))
        return std::make_unique<ChannelMode71dd>();
    if (className == QLatin1String("ChannelModeTimecode"))
        return std::make_unique<ChannelModeTimecode>();
    return nullptr;
}

// "Name: L R C" for a named set, "(L R)" for an unnamed one.
QString describe(const ChannelCombination& combination)
{
    // Labels are looked up through the set's own mode, so that mode must still be alive. They keep
    // the order in which the set holds its channels, which makes "(C R)" and "(R C)" different
    // results.
    QStringList labels;
    for (int index : combination.getChannels())
        labels.append(QString::fromLatin1(combination.getChannelMode()->getLogicalChannelLabel(index)));
    // The two forms keep sets with equal channels apart. In 3.1 the named set gives "Rear: S"
    // while the lone channel gives "(S)".
    if (combination.getName().isEmpty())
        return QLatin1Char('(') + labels.join(QLatin1Char(' ')) + QLatin1Char(')');
    return combination.getName() + QStringLiteral(": ") + labels.join(QLatin1Char(' '));
}

// Keeps the order of the list, so the tests also fix the order in which a mode offers its sets.
QStringList describeAll(const QList<ChannelCombination>& combinations)
{
    QStringList texts;
    for (const ChannelCombination& combination : combinations)
        texts.append(describe(combination));
    return texts;
}

// A loudness standard with a fixed weighting offset and the weightings given.
class WeightedStandard : public SplLoudnessType
{
public:
    // LoudnessType is initialised here as well because it is a virtual base, which the most
    // derived class has to construct itself. The weightings are appended to the list that the base
    // exposes by pointer. That list starts out empty, as the sizes 5 and 0 in the expected
    // warnings show.
    WeightedStandard(float offset, const QList<float>& weightings)
        : LoudnessType(nullptr)
        , SplLoudnessType(nullptr)
        , m_offset(offset)
    {
        getChannelWeightings()->append(weightings);
    }
    // Replaces the offset of the base class, so a row can set it independently of the weightings.
    float getChannelWeightingOffset() override { return m_offset; }

private:
    float m_offset;
};

// Marks slots that a mode must not write. The gains expected in the tables are all zero or
// positive, so a negative value cannot be mistaken for a computed one.
const int kUntouched = -7;

// Serves both as the input buffer and, in the tests with too few weightings, as the expected
// result.
MonoDownmixGains untouchedGains()
{
    MonoDownmixGains gains;
    gains.fill(kUntouched);
    return gains;
}

} // namespace

using Gains = QList<int>;
// The macro specialises a Qt template and therefore has to stand at global scope, outside the
// unnamed namespace. Qt Test needs the metatype to store such a list in a table column.
Q_DECLARE_METATYPE(Gains)
using Weightings = QList<float>;
Q_DECLARE_METATYPE(Weightings)

class TestChannelMode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests by calling the private slots, and pairs a test with its table by the
    // "_data" suffix. Renaming one without the other would leave the test without rows, and its
    // QFETCH calls would fail.
    void identity_data();
    void identity();
    void predicates_data();
    void predicates();
    void trackLayouts_data();
    void trackLayouts();
    void downmixMatrix_data();
    void downmixMatrix();
    void analyserSets_data();
    void analyserSets();
    void vectorscopePairs_data();
    void vectorscopePairs();
    void setBitmasks_data();
    void setBitmasks();
    void channelIndexOfUnknownLabelIsZeroWithWarning();
    void combinationLabelsAndMasks();
    void downmixDbToGain_data();
    void downmixDbToGain();
    void monoDownmix_data();
    void monoDownmix();
    void monoDownmixWithTooFewWeightingsKeepsGains_data();
    void monoDownmixWithTooFewWeightingsKeepsGains();
    void persistenceWritesAndReadsNothing();
};

void TestChannelMode::identity_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("label");
    // Unlike the DSP mode below, this number differs for each row and runs from 0 to 8.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("labels");
    // Not unique: single, multi and Timecode share 0, so this value cannot be used to tell modes
    // apart.
    QTest::addColumn<int>("mcDspMode");

    // The values must follow the order of the columns, and their types must match them exactly.
    // Plain string literals work for the QString columns because Qt Test converts them.
    QTest::newRow("single") << "ChannelModeSingle" << "single" << "Single" << 0 << 1 << QStringList{"1"} << 0;
    QTest::newRow("multi") << "ChannelModeMulti" << "multi" << "Multichannel" << 1 << 8
                           << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << 0;
    QTest::newRow("stereo") << "ChannelModeStereo" << "stereo" << "Stereo" << 2 << 2 << QStringList{"L", "R"} << 1;
    QTest::newRow("3.1") << "ChannelMode31" << "3.1" << "3.1" << 3 << 4 << QStringList{"L", "R", "C", "S"} << 2;
    QTest::newRow("5.0") << "ChannelMode50" << "5.0" << "5.0" << 4 << 5 << QStringList{"L", "R", "C", "LS", "RS"} << 20;
    QTest::newRow("5.1") << "ChannelMode51" << "5.1" << "5.1" << 5 << 6
                         << QStringList{"L", "R", "C", "LFE", "LS", "RS"} << 4;
    QTest::newRow("7.1") << "ChannelMode71" << "7.1" << "7.1 Cinema" << 6 << 8
                         << QStringList{"L", "R", "C", "LFE", "LS", "RS", "LC", "RC"} << 8;
    QTest::newRow("7.1dd") << "ChannelMode71dd" << "7.1dd" << "7.1 DD+" << 7 << 8
                           << QStringList{"L", "R", "C", "LFE", "LSR", "RSR", "LS", "RS"} << 32;
    QTest::newRow("Timecode") << "ChannelModeTimecode" << "Timecode" << "Timecode" << 8 << 1
                              << QStringList{"Timecode"} << 0;
}

void TestChannelMode::identity()
{
    QFETCH(QString, className);
    QFETCH(QString, objectName);
    QFETCH(QString, label);
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QStringList, labels);
    QFETCH(int, mcDspMode);

    std::unique_ptr<ChannelMode> mode = createMode(className);
    // The remaining checks dereference the pointer, and a failed QVERIFY leaves the function
    // before they do.
    QVERIFY(mode);
    QCOMPARE(mode->getObjectName(), objectName);
    QCOMPARE(QString::fromLatin1(mode->getLabel()), label);
    QCOMPARE(mode->getChannelModeType(), type);
    QCOMPARE(mode->getChannelCount(), count);
    // Has to come before the loop below: once the lists are equal and the count matches,
    // labels.at(index) cannot run past the end.
    QCOMPARE(mode->getLogicalChannelLabels(), labels);
    QCOMPARE(mode->getMcDspMode(), mcDspMode);
    // Looks each label up again to show that name and index are inverse to each other. In 5.1, for
    // example, "LS" must lead back to 4.
    for (int index = 0; index < count; ++index)
        QCOMPARE(mode->getChannelIndex(labels.at(index)), index);

    // Outside the mode the label is empty; the timecode mode names every index.
    const QString outside = objectName == QLatin1String("Timecode") ? QStringLiteral("Timecode") : QString();
    // Tests the first index behind the last channel and the one before the first, so both ends of
    // the range are covered.
    QCOMPARE(QString::fromLatin1(mode->getLogicalChannelLabel(count)), outside);
    QCOMPARE(QString::fromLatin1(mode->getLogicalChannelLabel(-1)), outside);
}

void TestChannelMode::predicates_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("surround");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<bool>("multichannel");
    QTest::addColumn<bool>("vectorscope4");
    QTest::addColumn<bool>("surroundAnalyser");
    QTest::addColumn<bool>("correlatorLfe");
    QTest::addColumn<bool>("weightingsButton");
    // -1: the group's channel count.
    QTest::addColumn<int>("gainReductionBars");
    QTest::addColumn<QString>("correlatorLabel");
    QTest::addColumn<bool>("userChannelCount");

    // Short names keep the eight bool columns aligned and readable; the capital letter makes the
    // true entries stand out.
    const bool Y = true;
    const bool n = false;
    // The predicates do not exclude each other: this mode is single and multichannel at once,
    // whereas Timecode is single only.
    QTest::newRow("single") << "ChannelModeSingle" << Y << n << n << Y << n << n << n << n << 1 << "Multicorrelator" << n;
    QTest::newRow("multi") << "ChannelModeMulti" << n << n << n << Y << n << n << n << n << -1 << "Multicorrelator" << Y;
    // The one mode that reports stereo, and the one whose correlator is not labelled
    // "Multicorrelator".
    QTest::newRow("stereo") << "ChannelModeStereo" << n << n << Y << n << n << Y << n << Y << 1 << "Correlator" << n;
    QTest::newRow("3.1") << "ChannelMode31" << n << Y << n << n << n << Y << n << Y << 1 << "Multicorrelator" << n;
    QTest::newRow("5.0") << "ChannelMode50" << n << Y << n << n << Y << Y << n << Y << 1 << "Multicorrelator" << n;
    // The LFE option of the correlator is true for the modes that have an "LFE" label: 5.1, 7.1
    // and 7.1dd. The 3.1 and 5.0 modes are surround modes too, but have no such channel and report
    // false.
    QTest::newRow("5.1") << "ChannelMode51" << n << Y << n << n << Y << Y << Y << Y << 1 << "Multicorrelator" << n;
    QTest::newRow("7.1") << "ChannelMode71" << n << Y << n << n << Y << Y << Y << Y << 1 << "Multicorrelator" << n;
    QTest::newRow("7.1dd") << "ChannelMode71dd" << n << Y << n << n << Y << Y << Y << Y << 1 << "Multicorrelator" << n;
    QTest::newRow("Timecode") << "ChannelModeTimecode" << Y << n << n << n << n << n << n << Y << 1 << "Multicorrelator" << n;
}

void TestChannelMode::predicates()
{
    QFETCH(QString, className);
    QFETCH(bool, single);
    QFETCH(bool, surround);
    QFETCH(bool, stereo);
    QFETCH(bool, multichannel);
    QFETCH(bool, vectorscope4);
    QFETCH(bool, surroundAnalyser);
    QFETCH(bool, correlatorLfe);
    QFETCH(bool, weightingsButton);
    QFETCH(int, gainReductionBars);
    QFETCH(QString, correlatorLabel);
    QFETCH(bool, userChannelCount);

    std::unique_ptr<ChannelMode> mode = createMode(className);
    QCOMPARE(mode->isSingle(), single);
    QCOMPARE(mode->isSurround(), surround);
    QCOMPARE(mode->isStereo(), stereo);
    QCOMPARE(mode->isMultichannel(), multichannel);
    QCOMPARE(mode->isVectorscope4ChannelAllowed(), vectorscope4);
    QCOMPARE(mode->isSsaAllowed(), surroundAnalyser);
    QCOMPARE(mode->isMulticorrelatorLfeAllowed(), correlatorLfe);
    QCOMPARE(mode->isLoudnessChannelWeightingsButtonAllowed(), weightingsButton);
    // Without a group the group's channel count is 0.
    QCOMPARE(mode->getGainReductionBarCount(nullptr), gainReductionBars < 0 ? 0 : gainReductionBars);
    QCOMPARE(mode->getMulticorrelatorLabel(), correlatorLabel);
    QCOMPARE(mode->isUserDefinedChannelCountPossible(), userChannelCount);
}

void TestChannelMode::trackLayouts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("names");

    // An empty list means that the mode must offer no layouts at all, since the expected list is
    // built from these names.
    QTest::newRow("single") << "ChannelModeSingle" << QStringList();
    QTest::newRow("multi") << "ChannelModeMulti" << QStringList();
    QTest::newRow("stereo") << "ChannelModeStereo" << QStringList();
    QTest::newRow("3.1") << "ChannelMode31" << QStringList();
    QTest::newRow("5.0") << "ChannelMode50" << QStringList();
    QTest::newRow("5.1") << "ChannelMode51"
                         << QStringList{"5.1 SMPTE.TV", "5.1 SMPTE.FILM", "5.1 DTS", "5.1 WDR", "5.1 Film"};
    QTest::newRow("7.1") << "ChannelMode71" << QStringList{"7.1 SMPTE"};
    QTest::newRow("7.1dd") << "ChannelMode71dd" << QStringList{"7.1 DD TL1"};
    QTest::newRow("Timecode") << "ChannelModeTimecode" << QStringList();
}

// The layouts are the predefined ones of those names, in that order; a name without
// a predefined layout is left out rather than giving a null entry.
void TestChannelMode::trackLayouts()
{
    QFETCH(QString, className);
    QFETCH(QStringList, names);

    // Holds pointers, so the comparison is by identity: a mode has to return the very objects that
    // getByName() finds, not equal copies.
    QList<TrackLayout*> expected;
    for (const QString& name : names) {
        if (TrackLayout* layout = TrackLayout::getByName(name))
            expected.append(layout);
    }
    // The mode is a temporary that is gone after this statement. The checks below compare pointer
    // values only and do not dereference the layouts.
    const QList<TrackLayout*> layouts = createMode(className)->getPossibleTrackLayouts();
    QCOMPARE(layouts, expected);
    QVERIFY(!layouts.contains(nullptr));
}

void TestChannelMode::downmixMatrix_data()
{
    QTest::addColumn<QString>("className");
    // "label=gain" with the gain "1.0", "centre" or "surround".
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");

    QTest::newRow("single") << "ChannelModeSingle" << QStringList() << QStringList();
    QTest::newRow("multi") << "ChannelModeMulti" << QStringList() << QStringList();
    QTest::newRow("stereo") << "ChannelModeStereo" << QStringList() << QStringList();
    QTest::newRow("Timecode") << "ChannelModeTimecode" << QStringList() << QStringList();
    // The single rear channel S feeds both sides, just as C does, so it appears in both columns.
    // In the larger modes the surround channels are split into left and right.
    QTest::newRow("3.1") << "ChannelMode31" << QStringList{"L=1.0", "C=centre", "S=surround"}
                         << QStringList{"R=1.0", "C=centre", "S=surround"};
    QTest::newRow("5.0") << "ChannelMode50" << QStringList{"L=1.0", "C=centre", "LS=surround"}
                         << QStringList{"R=1.0", "C=centre", "RS=surround"};
    QTest::newRow("5.1") << "ChannelMode51" << QStringList{"L=1.0", "C=centre", "LS=surround"}
                         << QStringList{"R=1.0", "C=centre", "RS=surround"};
    QTest::newRow("7.1") << "ChannelMode71" << QStringList{"L=1.0", "C=centre", "LS=surround", "LC=surround"}
                         << QStringList{"R=1.0", "C=centre", "RS=surround", "RC=surround"};
    QTest::newRow("7.1dd") << "ChannelMode71dd" << QStringList{"L=1.0", "C=centre", "LSR=surround", "LS=surround"}
                           << QStringList{"R=1.0", "C=centre", "RSR=surround", "RS=surround"};
}

void TestChannelMode::downmixMatrix()
{
    QFETCH(QString, className);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);

    // Arbitrary values that differ from each other, from unity gain and from the marker, so a mode
    // that swaps the centre and surround gains is noticed.
    const int centre = 700001;
    const int surround = 500001;
    std::unique_ptr<ChannelMode> mode = createMode(className);
    DownmixMatrix expected;
    expected.fill(kUntouched);
    // Writes one side of the expected matrix, with side 0 for left and 1 for right. Labels are
    // turned into indices through the mode, so the rows need not know the channel order.
    auto apply = [&](const QStringList& entries, int side) {
        for (const QString& entry : entries) {
            const QStringList parts = entry.split(QLatin1Char('='));
            const int index = mode->getLogicalChannelLabels().indexOf(parts.at(0));
            // An unknown label would give -1, and the slot computed from it would wrap to a huge
            // index once cast to size_t.
            QVERIFY(index >= 0);
            // Unity gain is 1048576, which is 2 to the power of 20, the same word that
            // downmixDbToGain() gives for 0 dB.
            const int gain = parts.at(1) == QLatin1String("1.0")      ? 1048576
                             : parts.at(1) == QLatin1String("centre") ? centre
                                                                      : surround;
            // The matrix interleaves left and right for each channel. In 5.1, C has index 2 and
            // fills slots 4 and 5, while RS has index 5 and fills only slot 11 on the right side.
            expected[size_t(2 * index + side)] = gain;
        }
    };
    apply(left, 0);
    apply(right, 1);

    DownmixMatrix matrix;
    // Slots without an entry must keep the marker. A mode therefore does not write zeros, for
    // instance for the LFE in slots 6 and 7 of 5.1, and a caller has to supply the starting values
    // itself.
    matrix.fill(kUntouched);
    mode->setupDownmix(centre, surround, matrix);
    // Compares slot by slot over the full matrix, so writes beyond the mode's own channels are
    // caught too.
    for (size_t slot = 0; slot < matrix.size(); ++slot)
        QCOMPARE(matrix[slot], expected[slot]);
}

void TestChannelMode::analyserSets_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("sets");

    QTest::newRow("single") << "ChannelModeSingle" << QStringList{"(1)"};
    // Without a group a multichannel mode measures no channel.
    QTest::newRow("multi without group") << "ChannelModeMulti" << QStringList();
    QTest::newRow("stereo") << "ChannelModeStereo" << QStringList{"(L R)", "(L)", "(R)"};
    // There is no LFE here or in 5.0, so the list starts with "All" and has no "All w/o LF" set.
    QTest::newRow("3.1") << "ChannelMode31"
                         << QStringList{"All: L R C S", "Front: L R C", "Rear: S", "(L R)", "(L)", "(R)", "(C)", "(S)"};
    QTest::newRow("5.0") << "ChannelMode50"
                         << QStringList{"All: L R C LS RS", "Front: L R C", "Rear: LS RS", "(L R)", "(L)", "(R)",
                                        "(C)", "(LS)", "(RS)"};
    // With an LFE, the set without it comes first, ahead of the complete one.
    QTest::newRow("5.1") << "ChannelMode51"
                         << QStringList{"All w/o LF: L R C LS RS", "All: L R C LS RS LFE", "Front: L R C",
                                        "Rear: LS RS", "(L R)", "(L)", "(R)", "(C)", "(LFE)", "(LS)", "(RS)"};
    // The order within a set is not the index order. "All" runs L R LC C RC LFE LS RS, which is 0,
    // 1, 6, 2, 7, 3, 4, 5, while "Front" puts LC and RC after C.
    QTest::newRow("7.1") << "ChannelMode71"
                         << QStringList{"All w/o LF: L R LC C RC LS RS", "All: L R LC C RC LFE LS RS",
                                        "Front: L R C LC RC", "Rear: LS RS", "Center: C LC RC", "(L R)", "(L)", "(R)",
                                        "(LC)", "(C)", "(RC)", "(LFE)", "(LS)", "(RS)"};
    // "Rear" means LSR and RSR here, and LS and RS form the extra "Side" set. In 7.1 it is LS and
    // RS that make up "Rear".
    QTest::newRow("7.1dd") << "ChannelMode71dd"
                           << QStringList{"All w/o LF: L R LS C RS LSR RSR", "All: L R LS C RS LFE LSR RSR",
                                          "Front: L R C", "Rear: LSR RSR", "Side: LS RS", "(L R)", "(L)", "(R)",
                                          "(LS)", "(C)", "(RS)", "(LFE)", "(LSR)", "(RSR)"};
    QTest::newRow("Timecode") << "ChannelModeTimecode" << QStringList();
}

void TestChannelMode::analyserSets()
{
    QFETCH(QString, className);
    QFETCH(QStringList, sets);

    // Has to stay alive for the whole test: describe() reads the labels through the mode pointer
    // of each set, and the last loop compares that pointer.
    std::unique_ptr<ChannelMode> mode = createMode(className);
    TestSupport::StdoutCapture capture;
    const QList<ChannelCombination> combinations = mode->getRtaChannelCombinations(nullptr);
    // An unknown label would silently become channel 0 apart from a warning on standard output.
    // Empty output shows that the mode built its sets from labels it really has.
    QCOMPARE(capture.text(), QString());
    QCOMPARE(describeAll(combinations), sets);
    for (const ChannelCombination& combination : combinations)
        QCOMPARE(combination.getChannelMode(), mode.get());
}

void TestChannelMode::vectorscopePairs_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("pairs");

    QTest::newRow("single") << "ChannelModeSingle" << QStringList();
    QTest::newRow("multi") << "ChannelModeMulti" << QStringList();
    QTest::newRow("Timecode") << "ChannelModeTimecode" << QStringList();
    QTest::newRow("stereo") << "ChannelModeStereo" << QStringList{"(L R)"};
    // The order within a pair counts: C comes second when paired with L but first when paired with
    // R, which keeps the left-hand signal in front.
    QTest::newRow("3.1") << "ChannelMode31" << QStringList{"(L R)", "(L C)", "(C R)"};
    QTest::newRow("5.0") << "ChannelMode50" << QStringList{"(L R)", "(LS RS)", "(L C)", "(C R)", "(L LS)", "(R RS)"};
    QTest::newRow("5.1") << "ChannelMode51" << QStringList{"(L R)", "(LS RS)", "(L C)", "(C R)", "(L LS)", "(R RS)"};
    QTest::newRow("7.1") << "ChannelMode71"
                         << QStringList{"(L R)", "(LS RS)", "(L C)", "(C R)", "(L LS)", "(R RS)", "(LC C)", "(C RC)",
                                        "(LC RC)"};
    // Only the left and right partners are paired here; the pairs with C and the front to rear
    // pairs of 7.1 are not offered.
    QTest::newRow("7.1dd") << "ChannelMode71dd" << QStringList{"(L R)", "(LS RS)", "(LSR RSR)"};
}

void TestChannelMode::vectorscopePairs()
{
    QFETCH(QString, className);
    QFETCH(QStringList, pairs);

    std::unique_ptr<ChannelMode> mode = createMode(className);
    // Starts before the pairs are built, so that a warning about an unknown label would be
    // recorded.
    TestSupport::StdoutCapture capture;
    const QStringList texts = describeAll(mode->getVectorscopeChannelCombinations());
    QCOMPARE(capture.text(), QString());
    QCOMPARE(texts, pairs);
}

void TestChannelMode::setBitmasks_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("setName");
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<int>("bitmask");

    // Bit n stands for channel index n, so the order of the indices does not affect the mask. All
    // six channels give 63, and leaving out the LFE at index 3 takes away 8, which gives 55.
    QTest::newRow("5.1 All") << "ChannelMode51" << "All" << QList<int>{0, 1, 2, 4, 5, 3} << 63;
    QTest::newRow("5.1 All w/o LF") << "ChannelMode51" << "All w/o LF" << QList<int>{0, 1, 2, 4, 5} << 55;
    // Indices 2, 6 and 7 give 4 + 64 + 128 = 196, or 0xC4.
    QTest::newRow("7.1 Center") << "ChannelMode71" << "Center" << QList<int>{2, 6, 7} << 0xC4;
    QTest::newRow("7.1dd Rear") << "ChannelMode71dd" << "Rear" << QList<int>{4, 5} << 48;
    QTest::newRow("7.1dd Side") << "ChannelMode71dd" << "Side" << QList<int>{6, 7} << 192;
}

void TestChannelMode::setBitmasks()
{
    QFETCH(QString, className);
    QFETCH(QString, setName);
    QFETCH(QList<int>, indices);
    QFETCH(int, bitmask);

    for (const ChannelCombination& combination : createMode(className)->getRtaChannelCombinations(nullptr)) {
        if (combination.getName() != setName)
            continue;
        QCOMPARE(combination.getChannels(), indices);
        QCOMPARE(combination.getBitmask(), bitmask);
        // The first set with the wanted name decides, and the test ends here.
        return;
    }
    // Reached only when no set has the name. Without it, a renamed or missing set would let the
    // test pass without checking anything.
    QFAIL("set not offered");
}

void TestChannelMode::channelIndexOfUnknownLabelIsZeroWithWarning()
{
    ChannelModeStereo stereo;
    TestSupport::StdoutCapture capture;
    // The fallback 0 is also the valid index of "L", so the return value alone does not tell a
    // caller that the label was unknown; only the warning does.
    QCOMPARE(stereo.getChannelIndex(QStringLiteral("LFE")), 0);
    // Labels compare exactly.
    QCOMPARE(stereo.getChannelIndex(QStringLiteral("r")), 0);
    QCOMPARE(capture.text(), QStringLiteral("warning: logical channel not found: LFE\n"
                                            "warning: logical channel not found: r\n"));
}

void TestChannelMode::combinationLabelsAndMasks()
{
    ChannelMode51 mode;
    ChannelCombination front(&mode, QString());
    front.addChannel("L");
    front.addChannel("R");
    front.addChannel("C");
    // L, R and C have the indices 0, 1 and 2, so the mask is 1 + 2 + 4 = 7. LS and RS below have 4
    // and 5, which gives 16 + 32 = 48.
    QCOMPARE(front.getBitmask(), 7);

    ChannelCombination rear(&mode, QStringLiteral("Rear"));
    rear.addChannel("LS");
    rear.addChannel("RS");
    QCOMPARE(rear.getBitmask(), 48);
    QCOMPARE(rear.getLabel(nullptr), QStringLiteral("Rear"));
    // Unnamed sets take their label from the group's user labels; without a group there are none.
    QCOMPARE(front.getLabel(nullptr), QString());

    // Copies are plain values.
    ChannelCombination copy = rear;
    // Must change the copy alone. The result 4, 5, 2 also shows that a channel is appended at the
    // end and not sorted in.
    copy.addChannel("C");
    QCOMPARE(rear.getChannels(), (QList<int>{4, 5}));
    QCOMPARE(copy.getChannels(), (QList<int>{4, 5, 2}));

    TestSupport::StdoutCapture capture;
    ChannelCombination unknown(&mode, QString());
    // 5.1 has no "S". The lookup falls back to index 0, so the set ends up holding L with mask 1,
    // and the warning is the only sign of it.
    unknown.addChannel("S");
    QCOMPARE(unknown.getChannels(), QList<int>{0});
    QCOMPARE(unknown.getBitmask(), 1);
    QCOMPARE(capture.text(), QStringLiteral("warning: logical channel not found: S\n"));
}

void TestChannelMode::downmixDbToGain_data()
{
    QTest::addColumn<float>("db");
    QTest::addColumn<int>("gain");

    QTest::newRow("0 dB") << 0.0f << 1048576;
    // The gain is a power ratio, 10^(dB/10), scaled by 1048576 with the fraction dropped. Here
    // 0.501187 * 1048576 is about 525532.9, which gives 525532.
    QTest::newRow("-3 dB") << -3.0f << 525532;
    QTest::newRow("-6 dB") << -6.0f << 263390;
    QTest::newRow("-3.01 dB") << -3.01f << 524324;
    QTest::newRow("off") << kMinusInfinity << 0;
    // Far above any weighting: the word saturates instead of overflowing.
    QTest::newRow("+200 dB") << 200.0f << std::numeric_limits<int>::max();
}

void TestChannelMode::downmixDbToGain()
{
    QFETCH(float, db);
    QFETCH(int, gain);
    // The leading colons are needed because the test slot has the same name and would hide the
    // free function inside this class.
    QCOMPARE(::downmixDbToGain(db), gain);
}

void TestChannelMode::monoDownmix_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<float>("offset");
    QTest::addColumn<Weightings>("weightings");
    QTest::addColumn<Gains>("gains");

    const int u = kUntouched;
    // With offset 0 each weighting converts on its own: 0 dB gives 1048576, -3 dB gives 525532,
    // and the LFE at minus infinity gives 0. The last two slots lie beyond the six channels and
    // keep the marker.
    QTest::newRow("5.1 without offset") << "ChannelMode51" << 0.0f
                                        << Weightings{0.0f, -3.0f, -6.0f, kMinusInfinity, 0.0f, -3.0f}
                                        << Gains{1048576, 525532, 263390, 0, 1048576, 525532, u, u};
    // The weightings are 0 dB, so the offset alone sets the gain: -3.01 dB gives 524324, about
    // half of unity.
    QTest::newRow("stereo with offset") << "ChannelModeStereo" << -3.01f << Weightings{0.0f, 0.0f}
                                        << Gains{524324, 524324, u, u, u, u, u, u};
    // Extra weightings are ignored; nothing is written past the mode's channels.
    QTest::newRow("stereo with eight weightings") << "ChannelModeStereo" << 0.0f
                                                  << Weightings{0, 0, 0, 0, 0, 0, 0, 0}
                                                  << Gains{1048576, 1048576, u, u, u, u, u, u};
    QTest::newRow("7.1dd fills all eight") << "ChannelMode71dd" << -3.01f << Weightings{0, 0, 0, 0, 0, 0, 0, 0}
                                           << Gains{524324, 524324, 524324, 524324, 524324, 524324, 524324, 524324};
    // The gain stays at unity despite -20 dB and the offset. The weighting must still be present,
    // though: the table with too few weightings has a row where this mode gets none and writes
    // nothing.
    QTest::newRow("single ignores weighting and offset") << "ChannelModeSingle" << -3.01f << Weightings{-20.0f}
                                                         << Gains{1048576, u, u, u, u, u, u, u};
    QTest::newRow("timecode is single") << "ChannelModeTimecode" << -3.01f << Weightings{-6.0f}
                                        << Gains{1048576, u, u, u, u, u, u, u};
}

void TestChannelMode::monoDownmix()
{
    QFETCH(QString, className);
    QFETCH(float, offset);
    QFETCH(Weightings, weightings);
    QFETCH(Gains, gains);

    WeightedStandard standard(offset, weightings);
    MonoDownmixGains words = untouchedGains();
    createMode(className)->setupMonoDownmix(words, &standard);
    // Converts the whole buffer to a list, so all eight slots are compared, including those the
    // mode must leave alone.
    QCOMPARE(Gains(words.begin(), words.end()), gains);
}

void TestChannelMode::monoDownmixWithTooFewWeightingsKeepsGains_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<Weightings>("weightings");
    QTest::addColumn<bool>("withStandard");
    QTest::addColumn<QString>("warning");

    // One weighting short of the six channels. The five available ones must not be used either:
    // the mode warns with the size it found and writes no gain at all.
    QTest::newRow("5.1 with five") << "ChannelMode51" << Weightings{0, 0, 0, 0, 0} << true
                                   << "---- ChannelMode::setupMonoDownmix warning: weightings.size(): 5\n";
    QTest::newRow("single with none") << "ChannelModeSingle" << Weightings() << true
                                      << "---- ChannelMode::setupMonoDownmix warning: weightings.size(): 0\n";
    // A null standard is accepted and handled like an empty list of weightings, with the same
    // warning and size 0.
    QTest::newRow("no standard") << "ChannelModeStereo" << Weightings() << false
                                 << "---- ChannelMode::setupMonoDownmix warning: weightings.size(): 0\n";
}

void TestChannelMode::monoDownmixWithTooFewWeightingsKeepsGains()
{
    QFETCH(QString, className);
    QFETCH(Weightings, weightings);
    QFETCH(bool, withStandard);
    QFETCH(QString, warning);

    // Built for every row, but passed on only when the row asks for a standard.
    WeightedStandard standard(0.0f, weightings);
    MonoDownmixGains words = untouchedGains();
    TestSupport::StdoutCapture capture;
    createMode(className)->setupMonoDownmix(words, withStandard ? &standard : nullptr);
    QCOMPARE(capture.text(), warning);
    QCOMPARE(words, untouchedGains());
}

void TestChannelMode::persistenceWritesAndReadsNothing()
{
    ChannelMode51 mode;
    // Owns the root node, which is handed to save() and load() as a plain pointer.
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("ChannelMode")));
    mode.save(root.get());
    QCOMPARE(root->getChildCount(), 0);
    // Gives load() an entry that names a different mode. The object must still call itself "5.1"
    // afterwards, so its identity comes from its class and not from the stored data.
    xmlAddTextNode(root.get(), QStringLiteral("Name"), QStringLiteral("stereo"));
    mode.load(root.get());
    QCOMPARE(mode.getObjectName(), QStringLiteral("5.1"));
}

// The class uses Q_OBJECT inside a source file, so the moc output has to be included at the end,
// after the class definition; without it the meta-object code would be missing at link time.
QUILLON_TEST(TestChannelMode)
#include "tst_channelmode.moc"
