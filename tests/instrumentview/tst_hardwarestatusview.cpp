/*
 * Tests the table of receiver states that the hardware status view draws, with a scripted device
 * in place of the hardware. A Scene joins boards, a group and an instrument; a test scripts the
 * receivers, adds domains, creates a view and mostly compares the lines the view would draw, and
 * only the last tests look at the screen. The helpers rowHeads and rowOf pick the headings and a
 * row's texts out of that flat list. Device and model have to be set up before the lines are read,
 * because the view reads them at each call.
 */
#include "installeddevice.h"
#include "instrumentviewtest.h"
#include "listedboardcontroller.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "hardware/board/auxinboard.h"
#include "hardware/board/board.h"
#include "hardware/domain/analogdomain.h"
#include "hardware/domain/auxindomain.h"
#include "hardware/domain/digitaldomain.h"
#include "hardware/domain/generatordomain.h"
#include "hardware/domain/sdidomain.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrumentview/hardwarestatusview.h"
#include "view/antialiasedfontcache.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <climits>
#include <memory>

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace HardwareStatusViewTest {

constexpr int Locked = HW_STATUS_RECEIVER_LOCKED;
constexpr int Signal = HW_STATUS_RECEIVER_HAS_SIGNAL;
// A set bit means that the parity is right: the view shows "ok" with it and "Err" without it.
constexpr int Parity = HW_STATUS_CHANNEL_PARITY;
// Reads the other way round from its name: the view shows "Inval" when the bit is set and "Valid"
// when it is clear.
constexpr int Valid = HW_STATUS_CHANNEL_VALID;

// A board in a slot with a number of digital and of analog inputs.
class InputsBoard : public Board
{
public:
    InputsBoard(int slot, int digitalInputs, int analogInputs = 0)
        : Board(slot)
        , digitalInputs(digitalInputs)
        , analogInputs(analogInputs)
    {
    }
    const char* getTypeName() const override { return "inputs"; }
    int getAnalogInputChannelCount() const override { return analogInputs; }
    int getDigitalInputChannelCount() const override { return digitalInputs; }
    // Outputs play no part in the table, so the board has none.
    int getAnalogOutputChannelCount() const override { return 0; }
    int getDigitalOutputChannelCount() const override { return 0; }

private:
    int digitalInputs;
    int analogInputs;
};

// A board controller of the domains the test adds, each over one board of its own.
class Boards : public ListedBoardController
{
public:
    template <typename D>
    Boards& add(int slot, int digitalInputs, int analogInputs = 0)
    {
        // The board goes into the controller and into its domain, so that the domain's inputs are
        // exactly those of this board.
        Board* board = new InputsBoard(slot, digitalInputs, analogInputs);
        addBoard(board, new D({board}));
        // Returning the controller allows chained calls; the domains are listed in the order in
        // which they were added.
        return *this;
    }
};

// The model variant for the lifetime of the object: 0 served, 1 its SDI variant, 2 the
// larger models.
class ModelScope
{
public:
    ModelScope(ScriptedHardwareDevice& device, int model)
        : device(device)
    {
        // Both flags are written each time, so at most one variant is on.
        g_globalConfig->setOv5Sdi(model == 1);
        device.setOv68(model == 2);
    }
    ~ModelScope()
    {
        // Goes back to the served model, not to the values found before, so two scopes must not be
        // nested.
        g_globalConfig->setOv5Sdi(false);
        device.setOv68(false);
    }
    // A copy would switch the variant off as soon as it was destroyed, while the first object is
    // still in use.
    ModelScope(const ModelScope&) = delete;
    ModelScope& operator=(const ModelScope&) = delete;

private:
    // Used again in the destructor, so the device must outlive the scope; the tests declare it
    // first.
    ScriptedHardwareDevice& device;
};

// A hardware status instrument of a non-audio group; its views are the test's, over the
// test's boards.
struct Scene
{
    Scene() { group.addInstrument(instrument); }
    ViewPtr<HardwareStatusView> view(int x, int y, int width, int height)
    {
        // Constructed directly rather than through the instrument, because this is how the view
        // gets the test's own boards.
        return ViewPtr<HardwareStatusView>(new HardwareStatusView(x, y, width, height, instrument, &boards));
    }

    // The view keeps working on these boards, so a test declares its view after the scene and
    // thereby destroys it first.
    Boards boards;
    NonAudioGroup group;
    // Needs the address of group and therefore has to be declared after it.
    HardwareStatusInstrument* instrument = new HardwareStatusInstrument(&group);
};

QStringList texts(const std::vector<HardwareStatusView::TextLine>& lines)
{
    QStringList shown;
    for (const HardwareStatusView::TextLine& line : lines)
        shown << QString::fromLatin1(line.text);
    return shown;
}

// The texts of the lines that start a row or a domain ("AES 1a:", "Domain: AES").
QStringList rowHeads(const std::vector<HardwareStatusView::TextLine>& lines)
{
    QStringList heads;
    // Column titles such as "Freq." fit neither form, and "measured samplerate: 48000 Hz" has its
    // colon in the middle, so both are left out.
    for (const QString& text : texts(lines))
        if (text.endsWith(QLatin1Char(':')) || text.startsWith(QLatin1String("Domain: ")))
            heads << text;
    return heads;
}

// The texts drawn right of a row's label, up to the next label: frequency, signal,
// parity, validity and phase as far as drawn.
QStringList rowOf(const std::vector<HardwareStatusView::TextLine>& lines, const QString& label)
{
    const QStringList shown = texts(lines);
    // Takes the first match only: with two AES domains in the list, "AES 1a:" means the one listed
    // first.
    const qsizetype first = shown.indexOf(label);
    if (first < 0)
        return {};
    QStringList row;
    // Stops at a text that ends in a colon. "Domain: AES" does not, so the last row of a domain
    // runs on into the heading and column titles of the next one, and a caller has to cut those
    // off.
    for (qsizetype k = first + 1; k < shown.size() && !shown[k].endsWith(QLatin1Char(':')); ++k)
        row << shown[k];
    return row;
}

// The hardware status view over scripted receivers: its layout by size, the texts of
// frequencies, states and phases, which domains and rows it lists, and its pictures.
class TestHardwareStatusView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstrumentViewTest::prepareOnce(); }
    void fontFollowsTheViewSize_data();
    void fontFollowsTheViewSize();
    void layoutOfTheTable();
    void frequencyTexts_data();
    void frequencyTexts();
    void phaseTexts_data();
    void phaseTexts();
    void rowTextsByReceiverStatus_data();
    void rowTextsByReceiverStatus();
    void domainsShownByTheChoice_data();
    void domainsShownByTheChoice();
    void sdiGroupPairListsItsEightChannels();
    void inputWithoutReceiverIsNotRead_data();
    void inputWithoutReceiverIsNotRead();
    void simulatedHardwareShowsNothingMeasured();
    void badReadingsAndDomains_data();
    void badReadingsAndDomains();
    void screenShowsTheTextsOnTheBackground_data();
    void screenShowsTheTextsOnTheBackground();
    void pictures_data();
    void pictures();
};

void TestHardwareStatusView::fontFollowsTheViewSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("the layout's own box: 9.5 raised to 10") << QSize(360, 150) << 10;
    // Both sides are doubled, so the font is 2 * 9.5 = 19.
    QTest::newRow("twice the box") << QSize(720, 300) << 19;
    // The width would allow more than twice the size, but the smaller of the two ratios counts,
    // and the height still gives 9.5.
    QTest::newRow("wider: the height decides") << QSize(800, 150) << 10;
    // The width gives 150 / 360 * 9.5, about 4, which is raised to the minimum of 10.
    QTest::newRow("the least size") << QSize(150, 150) << 10;
    QTest::newRow("1 x 1") << QSize(1, 1) << 10;
}

void TestHardwareStatusView::fontFollowsTheViewSize()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    Screen screen(3);
    Scene scene;
    auto view = scene.view(0, 0, size.width(), size.height());
    QCOMPARE(view->getFont()->getSize(), fontSize);
    // The unit is ten times the font size after the minimum was applied: 100 for font size 10 and
    // 190 for 19.
    QCOMPARE(view->getUnit(), fontSize * 10);
}

// At 360 x 150 the unit is 100: lines 10 pixels apart from y0 + 20, columns at 55, 80,
// 120, 160 and 200; the pair's frequency 6 pixels and its phase 5 pixels above the row.
void TestHardwareStatusView::layoutOfTheTable()
{
    Screen screen(3);
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    // Only the second receiver is locked, so the two rows of the pair must differ.
    installed.device.setAesHwStatus(1, Locked);
    installed.device.setAesFrequency(0, 2048);
    Scene scene;
    scene.boards.add<DigitalDomain>(0, 2);
    // Two different offsets, neither of them 0, show up a line that ignores the view's position or
    // mixes up x and y.
    const int x0 = 10;
    const int y0 = 20;
    auto view = scene.view(x0, y0, 360, 150);
    const std::vector<HardwareStatusView::TextLine> lines = view->getTextLines();
    QStringList placed;
    for (const HardwareStatusView::TextLine& line : lines)
        placed << QStringLiteral("%1 %2 %3").arg(line.x - x0).arg(line.y - y0).arg(QString::fromLatin1(line.text));
    // Row 1b lies at 70, which puts its frequency at 64 and its phase at 65. The device's phase
    // was not set and reads as 0, half a frame before the middle, hence -180.0 degrees.
    QCOMPARE(placed, (QStringList{"0 20 measured samplerate: 48000 Hz",
                                  "0 40 Domain: AES",
                                  "0 50 Input",
                                  "55 50 Freq.",
                                  "80 50 Signal",
                                  "120 50 Parity",
                                  "160 50 Invalid",
                                  "200 50 Phys.Phase",
                                  "0 60 AES 1a:",
                                  "80 60 --",
                                  "120 60 --",
                                  "160 60 --",
                                  "0 70 AES 1b:",
                                  "55 64 48k",
                                  "80 70 Lock",
                                  "120 70 Err",
                                  "160 70 Valid",
                                  "200 65 -180.0 deg  ::  -64.0 UI :: -10.42 us"}));
}

void TestHardwareStatusView::frequencyTexts_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QByteArray>("text");
    // The counter runs against the frequency: half of 2048 gives 96k instead of 48k, and a quarter
    // gives 192k.
    QTest::newRow("48 kHz") << 2048 << QByteArray("48k");
    // Whole kilohertz are shown and the rest is dropped, so 44.1 becomes 44k.
    QTest::newRow("44.1 kHz") << 2229 << QByteArray("44k");
    QTest::newRow("96 kHz") << 1024 << QByteArray("96k");
    QTest::newRow("192 kHz") << 512 << QByteArray("192k");
    QTest::newRow("just above 30 kHz") << 3277 << QByteArray("30k");
    QTest::newRow("250 187 Hz: too high") << 393 << QByteArray();
    // There is nothing to divide by, so the text stays empty, as it does for a frequency out of
    // range.
    QTest::newRow("no counter") << 0 << QByteArray();
    QTest::newRow("counter 1") << 1 << QByteArray();
    QTest::newRow("counter -1") << -1 << QByteArray();
    QTest::newRow("lowest int") << INT_MIN << QByteArray();
}

void TestHardwareStatusView::frequencyTexts()
{
    QFETCH(int, counter);
    QFETCH(QByteArray, text);
    QCOMPARE(HardwareStatusView::frequencyText(counter), text);
}

void TestHardwareStatusView::phaseTexts_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("in phase") << 256 << 48000 << QByteArray(" 0.0 deg  ::   0.0 UI ::  0.00 us");
    // 384 is 128 steps past the middle at 256: 128 * 360 / 512 = 90 degrees and 128 * 128 / 512 =
    // 32 unit intervals. At 48000 frames of 128 intervals a second, these last 5.21 us.
    QTest::newRow("a quarter late") << 384 << 48000 << QByteArray(" 90.0 deg  ::   32.0 UI ::  5.21 us");
    QTest::newRow("half a frame early") << 0 << 48000 << QByteArray("-180.0 deg  ::  -64.0 UI :: -10.42 us");
    // The fraction is dropped before the half frame is taken off: 255 * 3600 / 512 gives 1792
    // tenths, less 1800 is -8, so -0.8 and not -0.7 degrees. The intervals go the same way: 637 -
    // 640 = -3 tenths.
    QTest::newRow("one step early of in phase") << 255 << 48000 << QByteArray("-0.8 deg  ::  -0.3 UI :: -0.05 us");
    // A time cannot be worked out without a rate, so a dash takes the place of the number; the
    // angle and the intervals do not depend on it.
    QTest::newRow("no sample rate") << 384 << 0 << QByteArray(" 90.0 deg  ::   32.0 UI ::  - us");
    // The first dash is the sign of the early phase, the second stands for the time that cannot be
    // given.
    QTest::newRow("negative sample rate") << 0 << -48000 << QByteArray("-180.0 deg  ::  -64.0 UI :: -- us");
    QTest::newRow("sample rate 1") << 384 << 1 << QByteArray(" 90.0 deg  ::   32.0 UI ::  250000.00 us");
    // A value outside the 512 steps is neither wrapped nor limited: it simply runs on below -180
    // degrees.
    QTest::newRow("phase -1") << -1 << 48000 << QByteArray("-180.7 deg  ::  -64.2 UI :: -10.45 us");
    QTest::newRow("phase 100000") << 100000 << 48000
                                  << QByteArray(" 70132.5 deg  ::   24936.0 UI ::  4058.59 us");
}

// Tenths of a degree and of a unit interval from 512 steps a frame, measured from the
// middle of the frame; the time from the unit intervals at the sample rate.
void TestHardwareStatusView::phaseTexts()
{
    QFETCH(int, phase);
    QFETCH(int, samplerate);
    QFETCH(QByteArray, text);
    QCOMPARE(HardwareStatusView::phaseText(phase, samplerate), text);
}

void TestHardwareStatusView::rowTextsByReceiverStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    // The second row has two more texts: the frequency, which is shown whatever the status, and
    // the phase, which is empty without a lock.
    QTest::newRow("nothing") << 0 << QStringList{"--", "--", "--"} << QStringList{"48k", "--", "--", "--", ""};
    QTest::newRow("signal, no lock") << Signal << QStringList{"Sig", "--", "--"}
                                     << QStringList{"48k", "Sig", "--", "--", ""};
    // With only the lock bit set, parity reads as an error and the channel as valid, since those
    // two bits are clear.
    QTest::newRow("locked, parity error, valid")
        << Locked << QStringList{"Lock", "Err", "Valid"}
        << QStringList{"48k", "Lock", "Err", "Valid", " 90.0 deg  ::   32.0 UI ::  5.21 us"};
    // Lock takes precedence over signal when both bits are set.
    QTest::newRow("locked, parity ok, invalid")
        << (Locked | Signal | Parity | Valid) << QStringList{"Lock", "ok", "Inval"}
        << QStringList{"48k", "Lock", "ok", "Inval", " 90.0 deg  ::   32.0 UI ::  5.21 us"};
    QTest::newRow("every bit") << 0xFF << QStringList{"Lock", "ok", "Inval"}
                               << QStringList{"48k", "Lock", "ok", "Inval", " 90.0 deg  ::   32.0 UI ::  5.21 us"};
    // This bit alone is neither a signal nor a lock, so the row looks the same as with no bit set.
    QTest::newRow("other frequency only") << HW_STATUS_RECEIVER_DIFF_FREQ << QStringList{"--", "--", "--"}
                                          << QStringList{"48k", "--", "--", "--", ""};
}

// Both channels of the first pair with the same status; the pair's frequency and phase
// go with its second channel.
void TestHardwareStatusView::rowTextsByReceiverStatus()
{
    QFETCH(int, status);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    Screen screen(3);
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    installed.device.setAesHwStatus(0, status);
    installed.device.setAesHwStatus(1, status);
    // Index 0 names the pair, not a channel; the status above is set for each receiver separately.
    installed.device.setAesFrequency(0, 2048);
    installed.device.setAesPhase(0, 384);
    Scene scene;
    scene.boards.add<DigitalDomain>(0, 2);
    auto view = scene.view(0, 0, 360, 150);
    const std::vector<HardwareStatusView::TextLine> lines = view->getTextLines();
    QCOMPARE(rowOf(lines, QStringLiteral("AES 1a:")), first);
    QCOMPARE(rowOf(lines, QStringLiteral("AES 1b:")), second);
}

void TestHardwareStatusView::domainsShownByTheChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("heads");
    const QStringList aes{"Domain: AES", "AES 1a:", "AES 1b:", "AES 2a:", "AES 2b:",
                          "AES 3a:", "AES 3b:", "AES 4a:", "AES 4b:"};
    // The 16-input domain stops after AES 4b, and the numbering starts again at AES 1a for the
    // second digital domain.
    QTest::newRow("digital") << "Digital"
                             << aes + QStringList{"Domain: Aux In", "Aux In:", "Domain: AES", "AES 1a:", "AES 1b:"};
    QTest::newRow("SDI I/II") << "Grp12"
                              << QStringList{"Domain: SDI", "SDI I-1:", "SDI I-2:", "SDI I-3:", "SDI I-4:",
                                             "SDI II-1:", "SDI II-2:", "SDI II-3:", "SDI II-4:"};
}

// Analog and generator inputs never; the SDI inputs only while chosen, the others only
// while not; a 16-input domain lists its first eight.
void TestHardwareStatusView::domainsShownByTheChoice()
{
    QFETCH(QString, button);
    QFETCH(QStringList, heads);
    Screen screen(3);
    InstalledDevice installed;
    // The variant with SDI inputs is needed for the SDI row of the data; the scope ends before the
    // device does.
    const ModelScope model(installed.device, 1);
    Scene scene;
    // One domain of each kind, so that the expected headings also prove which ones are left out.
    scene.boards.add<AnalogDomain>(0, 0, 8)
        .add<DigitalDomain>(1, 16)
        .add<SdiDomain>(2, 16)
        .add<GeneratorDomain>(3, 8, 8)
        .add<AuxInDomain>(4, 0, 1)
        .add<DigitalDomain>(5, 2);
    // Chosen first in both rows, so that "Digital" has to undo an SDI choice and does not pass
    // merely because it is the starting state.
    scene.instrument->onSdiGroup(0);
    if (button == QLatin1String("Digital"))
        scene.instrument->onDigital();
    auto view = scene.view(0, 0, 720, 300);
    QCOMPARE(rowHeads(view->getTextLines()), heads);
}

// III/IV starts at channel 8 and reads the frequency of its first pair as pair 0; its
// receivers follow the 16 AES receivers, its phase is the first SDI receiver's.
void TestHardwareStatusView::sdiGroupPairListsItsEightChannels()
{
    Screen screen(3);
    InstalledDevice installed;
    const ModelScope model(installed.device, 1);
    installed.device.setSamplerate(48000);
    installed.device.setAesFrequency(0, 2048);
    // A trap: channel 8 would belong to pair 4 by plain counting, and reading that pair would show
    // 192k instead of 48k.
    installed.device.setAesFrequency(4, 512);
    // SDI III-2 is channel 9 of the domain, and with the 16 AES receivers in front its receiver is
    // number 25.
    installed.device.setAesHwStatus(16 + 9, Locked | Parity);
    // Receiver 9 is what a view without that offset would read; the row would then show "Sig"
    // instead of "Lock".
    installed.device.setAesHwStatus(9, Signal);
    // Phases are counted by pairs: the 16 AES receivers make up pairs 0 to 7, so the first SDI
    // pair is 8. The value 256 is the middle of the frame, shown as 0.0 degrees.
    installed.device.setAesPhase(8, 256);
    Scene scene;
    scene.boards.add<SdiDomain>(0, 16);
    scene.instrument->onSdiGroup34();
    auto view = scene.view(0, 0, 720, 300);
    const std::vector<HardwareStatusView::TextLine> lines = view->getTextLines();
    QCOMPARE(rowHeads(lines), (QStringList{"Domain: SDI", "SDI III-1:", "SDI III-2:", "SDI III-3:", "SDI III-4:",
                                           "SDI IV-1:", "SDI IV-2:", "SDI IV-3:", "SDI IV-4:"}));
    QCOMPARE(rowOf(lines, QStringLiteral("SDI III-2:")),
             (QStringList{"48k", "Lock", "ok", "Valid", " 0.0 deg  ::   0.0 UI ::  0.00 us"}));
    QCOMPARE(rowOf(lines, QStringLiteral("SDI III-1:")), (QStringList{"--", "--", "--"}));
    scene.instrument->onSdiGroup56();
    QCOMPARE(rowHeads(view->getTextLines()), QStringList{"Domain: SDI"});
}

void TestHardwareStatusView::inputWithoutReceiverIsNotRead_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("larger model") << 2;
    QTest::newRow("SDI variant") << 1;
}

// On these models an input no board holds a receiver for has the index -1: it shows no
// signal, whatever a read of that index would give.
void TestHardwareStatusView::inputWithoutReceiverIsNotRead()
{
    QFETCH(int, model);
    Screen screen(3);
    InstalledDevice installed;
    const ModelScope variant(installed.device, model);
    // Every bit is set under the index -1, so a read there would show up as "Lock" in the Aux In
    // row.
    installed.device.setAesHwStatus(-1, 0xFF);
    // Receiver 8 is the first of the digital board in slot 1 and must still be read on these
    // models.
    installed.device.setAesHwStatus(8, Locked);
    Scene scene;
    scene.boards.add<AuxInDomain>(0, 0, 1).add<DigitalDomain>(1, 2);
    auto view = scene.view(0, 0, 720, 300);
    // One line for the sample rate, seven for each domain's heading and column titles, four each
    // for Aux In and AES 1a, and five for AES 1b, whose empty phase counts as a text while its
    // missing frequency does not.
    QCOMPARE(view->getTextLines().size(), size_t(1 + 2 * 7 + 4 + 4 + 5));
    // Cut to the three states because this is the last row of its domain and rowOf goes on into
    // the next heading.
    QCOMPARE(rowOf(view->getTextLines(), QStringLiteral("Aux In:")).mid(0, 3), (QStringList{"--", "--", "--"}));
    QCOMPARE(rowOf(view->getTextLines(), QStringLiteral("AES 1a:")), (QStringList{"Lock", "Err", "Valid"}));
}

// The desktop's FPGA reports 0 for everything: no rate, no frequency, no signal.
void TestHardwareStatusView::simulatedHardwareShowsNothingMeasured()
{
    Screen screen(3);
    Cyclone cyclone;
    // The global pointer refers to a local object and must be cleared before the test returns.
    g_cyclone = &cyclone;
    Scene scene;
    scene.boards.add<DigitalDomain>(0, 6);
    auto view = scene.view(0, 0, 360, 150);
    const std::vector<HardwareStatusView::TextLine> lines = view->getTextLines();
    // Cleared before the first check, since a failing one leaves the function at once.
    g_cyclone = nullptr;
    QCOMPARE(texts(lines).first(), QStringLiteral("measured samplerate: 0 Hz"));
    for (int pair = 1; pair <= 3; ++pair) {
        QCOMPARE(rowOf(lines, QStringLiteral("AES %1a:").arg(pair)), (QStringList{"--", "--", "--"}));
        // A frequency of 0 adds no text at all, whereas the phase is still listed as an empty one.
        QCOMPARE(rowOf(lines, QStringLiteral("AES %1b:").arg(pair)), (QStringList{"--", "--", "--", ""}));
    }
}

void TestHardwareStatusView::badReadingsAndDomains_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("rows");
    // Without inputs the domain keeps its heading but lists no rows.
    QTest::newRow("no inputs") << 0 << 2048 << 384 << 48000 << 0;
    QTest::newRow("64 inputs, counter 1") << 64 << 1 << -1 << 1 << 8;
    QTest::newRow("counter -1, phase 100000") << 16 << -1 << 100000 << -48000 << 8;
    // Three inputs give an odd last row, and the extreme values must not break the arithmetic for
    // frequency and phase.
    QTest::newRow("extreme words") << 3 << INT_MIN << INT_MAX << INT_MIN << 3;
    QTest::newRow("lowest phase") << 2 << INT_MAX << INT_MIN << INT_MAX << 2;
}

// Every receiver's status 0xFF: every frame drawn, nothing past the rows a domain shows.
void TestHardwareStatusView::badReadingsAndDomains()
{
    QFETCH(int, inputs);
    QFETCH(int, counter);
    QFETCH(int, phase);
    QFETCH(int, samplerate);
    QFETCH(int, rows);
    Screen screen(3);
    InstalledDevice installed;
    installed.device.setSamplerate(samplerate);
    // Scripts far more receivers than the eight rows need, so that the odd values reach whichever
    // index the view reads.
    for (int receiver = 0; receiver < 64; ++receiver) {
        installed.device.setAesHwStatus(receiver, 0xFF);
        installed.device.setAesFrequency(receiver, counter);
        installed.device.setAesPhase(receiver, phase);
    }
    Scene scene;
    scene.boards.add<DigitalDomain>(0, inputs);
    auto view = scene.view(20, 20, 360, 150);
    // The 1 is the heading of the domain.
    QCOMPARE(rowHeads(view->getTextLines()).size(), 1 + rows);
    paintAll(*view);
    // The second pass draws over what the first one left behind.
    paintAll(*view);
}

void TestHardwareStatusView::screenShowsTheTextsOnTheBackground_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("wide") << 0;
    QTest::newRow("tall") << 1;
}

// The view's area holds the background and this frame's texts, however the frame before
// looked.
void TestHardwareStatusView::screenShowsTheTextsOnTheBackground()
{
    QFETCH(int, format);
    Screen screen(format);
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    installed.device.setAesHwStatus(0, Locked | Parity);
    installed.device.setAesHwStatus(1, Signal);
    installed.device.setAesFrequency(0, 2048);
    Scene scene;
    scene.boards.add<DigitalDomain>(0, 4);
    const QRect area(20, 30, 360, 150);
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    // A colour foreign to the view stands for old content; whatever is left of it after painting
    // makes the comparison fail.
    InstrumentViewTest::fillScreen(area, 0xff123456u);
    // The background has to come first, as it would otherwise cover the texts.
    view->paintStaticBackground();
    view->paintDynamic();
    QVERIFY(InstrumentViewTest::showsDrawing(
        area.x(), area.y(), area.width(), area.height(), getSM502SchemeColor(SchemeColor1),
        [&](uint32_t* surface, const tagPitch& pitch) {
            // The surface holds only the view's area, so the screen positions of the lines are
            // moved back by its corner. Reading the lines again gives the same texts, because the
            // scripted device has not changed.
            for (const HardwareStatusView::TextLine& line : view->getTextLines())
                view->getFont()->drawTextOffscreen(surface, pitch, line.x - area.x(), line.y - area.y(),
                                                   line.text.constData());
        }));
}

void TestHardwareStatusView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide 360x150") << 3 << QSize(360, 150);
    QTest::newRow("wide 720x300") << 3 << QSize(720, 300);
    // Much wider than the layout's own box at the same height, so the font size stays at 10.
    QTest::newRow("wide 800x150") << 3 << QSize(800, 150);
    QTest::newRow("tall 360x150") << 1 << QSize(360, 150);
    QTest::newRow("tall 150x360") << 1 << QSize(150, 360);
}

// The view with its frame over a served meter's AES inputs: the first pair locked at
// 48 kHz a quarter frame late, the second with signal only, the third pair silent.
void TestHardwareStatusView::pictures()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    Screen screen(format);
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    installed.device.setAesHwStatus(0, Locked | Parity);
    // Has the bit that reads as "Inval" in addition, so the two rows of the first pair differ in
    // that column.
    installed.device.setAesHwStatus(1, Locked | Parity | Valid);
    installed.device.setAesHwStatus(2, Signal);
    installed.device.setAesHwStatus(3, Signal);
    installed.device.setAesFrequency(0, 2048);
    // The second pair has a frequency of 44k, which is shown although its receivers are not
    // locked.
    installed.device.setAesFrequency(1, 2229);
    // 384 is a quarter of the 512 steps past the middle.
    installed.device.setAesPhase(0, 384);
    Scene scene;
    scene.boards.add<DigitalDomain>(0, 6);
    const QRect area(QPoint(20, 20), size);
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    paintAll(*view);
    // The margin of 8 pixels takes in the frame around the view and starts at 20 - 8 = 12, still
    // inside the screen.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Comes before the comparison, so that a mismatch leaves the new picture behind.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "hardwarestatusview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "hardwarestatusview", name));
}

QUILLON_TEST(TestHardwareStatusView)

} // namespace HardwareStatusViewTest

#include "tst_hardwarestatusview.moc"
