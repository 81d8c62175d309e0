/*
 * Checks the text lines, positions and pictures that the AES/EBU status view makes from receiver
 * states and channel status bytes. A test opens a Screen, installs a device, picks a model where
 * it matters, builds a Scene and makes a view; script() then writes to the device at the indexes
 * the view itself reports. frameLines() makes the view read everything again and returns the lines
 * to compare. The declaration order matters: the view goes before the scene, the model setting is
 * restored next, and the device goes after both. Outside the Common page the header takes six
 * lines, so many checks start at index 6.
 */
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "loudnessviewtest.h"
#include "numericviewtest.h"
#include "scriptedprograms.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/domain/domain.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrumentview/aesebustatusview.h"
#include "menubase/action.h"
#include "view/antialiasedfontcache.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <memory>

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace AesEbuStatusViewTest {

// Bit 0 of a receiver's status word. The tests combine it with 0x10, which the Common page shows
// as parity "ok", and 0x20, which it shows as "Inval". Without this bit the other two don't count
// and the view shows dashes, dots or a message.
constexpr int Locked = 0x01;

// A professional 48 kHz block: no emphasis, two channels, 192-bit user blocks, 24-bit
// main audio of 24 bits, a grade 1 reference.
QByteArray professional48k()
{
    // The block has its full 24 bytes, so script() also overwrites whatever an earlier block left
    // in the device. The bytes not set here stay zero; statusPage_data() writes a name over bytes
    // 6 to 9 of a copy.
    QByteArray block(24, '\0');
    block[0] = char(0x85);
    block[1] = char(0x88);
    block[2] = char(0x2C);
    block[4] = char(0x02);
    return block;
}

// A consumer block of a CD player: 44.1 kHz, no copyright, source 1, channel B.
QByteArray consumerCd()
{
    // The lowest bit of byte 0 separates the two formats: it is clear in 0x04 here and set in 0x85
    // above, so the same byte positions are decoded into different rows.
    QByteArray block(24, '\0');
    block[0] = char(0x04);
    block[1] = char(0x01);
    block[2] = char(0x21);
    return block;
}

QStringList texts(const std::vector<AesEbuStatusView::TextLine>& lines)
{
    // Drops the positions and keeps the drawing order, so a comparison fails on a missing, extra
    // or swapped text. Each byte becomes one character, which lets the result be compared with
    // labels and literals held as QString.
    QStringList shown;
    for (const AesEbuStatusView::TextLine& line : lines)
        shown << QString::fromLatin1(line.text);
    return shown;
}

// The model variant for the lifetime of the object: 0 served, 1 its SDI variant, 2 the
// larger models. Set it before the objects that read it are made.
class ModelScope
{
public:
    // Both switches are written for each model, so model 0 turns both off instead of keeping what
    // it finds. One switch is in the global configuration and the other in the device, which is
    // why the device is needed here.
    ModelScope(ScriptedHardwareDevice& device, int model)
        : device(device)
    {
        g_globalConfig->setOv5Sdi(model == 1);
        device.setOv68(model == 2);
    }
    ~ModelScope()
    {
        // Goes back to model 0, not to the values found by the constructor, so scopes must not be
        // nested. The global configuration outlives the test; without this reset the SDI variant
        // would still be on in the next one.
        g_globalConfig->setOv5Sdi(false);
        device.setOv68(false);
    }
    // A copy would switch the model back when it is destroyed, while the first object is still
    // meant to hold it.
    ModelScope(const ModelScope&) = delete;
    ModelScope& operator=(const ModelScope&) = delete;

private:
    // Only a reference, so the device has to be declared before the scope and outlive it: the
    // destructor still writes to it.
    ScriptedHardwareDevice& device;
};

// A status instrument of a digital group of the channel mode, its views on the screen.
struct Scene
{
    explicit Scene(const QString& mode = QStringLiteral("stereo"))
        : group(AudioGroupFixture::makeGroup(mode, true, QStringLiteral("EBU")))
    {
        // The instrument is handed to the group and the scene never deletes it. The callbacks are
        // set up here, before a view exists, because buttonsRepaintOnlyTheLivingView() compares
        // the callback counts with and without a view.
        instrument = new AesEbuStatusInstrument(group.get());
        group->addInstrument(instrument);
        instrument->initActionCallbacks();
    }
    ViewPtr<AesEbuStatusView> view(int x, int y, int width, int height) const
    {
        // The cast gives null if the instrument makes a view of another class. The tests use the
        // result without a check, so declare it after the scene to have it destroyed first.
        return ViewPtr<AesEbuStatusView>(
            dynamic_cast<AesEbuStatusView*>(instrument->createView(x, y, width, height)));
    }
    // The page is a setting of the instrument, not of the view, so one view can be taken through
    // several pages by calling this between frames.
    void setMode(AesEbuStatusMode mode) const { instrument->getModeAttribute()->setValue(mode); }
    // The receiver state and the status bytes of a group channel, as the view finds them.
    void script(ScriptedHardwareDevice& device, AesEbuStatusView& view, int channel, int status,
                const QByteArray& block = QByteArray()) const
    {
        // The view translates the group channel into its own receiver and byte indexes, so it must
        // exist before anything can be scripted. An empty block sets the receiver state only and
        // leaves the status bytes as they are.
        device.setAesHwStatus(view.getHwStatusIndex(channel), status);
        // The cast keeps bytes from 0x80 up positive: where char is signed, 0x85 would otherwise
        // arrive as -123 instead of 133.
        for (int k = 0; k < block.size(); ++k)
            device.setAesStatusByte(view.getStatusIndex(channel) + k, (unsigned char)block[k]);
    }
    // The labels of the header's value row, or of a Common row.
    QStringList labels(int channel) const
    {
        // The domain's label is looked up by the domain index of the channel, not by the channel
        // number, since a group channel can be routed to another input.
        return {group->getLogicalChannelLabel(channel),
                group->getDomain()->getPhysicalChannelLabel(group->getDomainIndex(channel)),
                group->getUserChannelLabel(channel)};
    }
    // Three titles and three labels, six lines in all. Body texts therefore start at index 6,
    // except on the Common page, which adds "Par:" and "Val:" to the titles and has its labels in
    // the channel rows.
    QStringList header(int channel) const { return QStringList{"Channel:", "Input:", "Name:"} + labels(channel); }

    // The group must live as long as the instrument pointer below is used, since both are reached
    // through each other during a frame.
    std::unique_ptr<AudioGroup> group;
    AesEbuStatusInstrument* instrument = nullptr;
};

// The lines a frame draws now.
std::vector<AesEbuStatusView::TextLine> frameLines(AesEbuStatusView& view)
{
    // Without this call the lines would not have to reflect what was scripted since the last
    // frame. The result is a separate vector, so lines of an earlier frame stay usable after the
    // next one.
    view.updateData();
    return view.getTextLines();
}

QStringList frameTexts(AesEbuStatusView& view)
{
    return texts(frameLines(view));
}

// The label, ":" and value texts of decoded rows.
QStringList statusRows(const QList<QStringList>& rows)
{
    // Turns {"Mode", "Consumer"} into "Mode", ":", "Consumer". A row may hold several values after
    // its label; each becomes a text of its own, in order.
    QStringList list;
    for (const QStringList& row : rows)
        list << row.value(0) << QStringLiteral(":") << row.mid(1);
    return list;
}

} // namespace AesEbuStatusViewTest

// The AES/EBU status view over scripted receivers and status bytes: the texts of each
// page and where they go, the models' extra rows, unlocked and missing receivers, the
// button callbacks and the pictures.
class TestAesEbuStatusView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test and cleanupTestCase() once after the last. A
    // slot whose name ends in _data fills the rows for the slot of the same name without the
    // ending, so the two must be renamed together.
    void initTestCase() { LoudnessViewTest::prepare(); }
    // The configuration manager is global. The shared prepare() calls its init() again for a later
    // class that finds no channel modes.
    void cleanupTestCase() { g_configManager.terminate(); }
    void fontFollowsTheViewSize_data();
    void fontFollowsTheViewSize();
    void statusPage_data();
    void statusPage();
    void statusRowsSitInTheirColumns();
    void binaryPage_data();
    void binaryPage();
    void commonPage_data();
    void commonPage();
    void audioPage_data();
    void audioPage();
    void receiversOutsideTheCachesAreUnlocked_data();
    void receiversOutsideTheCachesAreUnlocked();
    void desktopDeviceShowsNoData();
    void largerModelsShowMoreRows();
    void buttonsRepaintOnlyTheLivingView();
    void badInputIsHarmless();
    void pictures_data();
    void pictures();
};

void TestAesEbuStatusView::fontFollowsTheViewSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    // The smaller of the two ratios to the 211 x 216 box counts. For 480 x 272 that is 272 / 216 =
    // 1.26, and 8.5 * 1.26 = 10.7 gives 10, as the fraction is dropped. For 1200 x 864 the width
    // would allow 5.7, but the height allows 4, so the size is 34. At 200 x 150 the result is 5.9
    // and the minimum of 10 takes over.
    QTest::newRow("least size") << QSize(200, 150) << 10;
    QTest::newRow("480 x 272") << QSize(480, 272) << 10;
    QTest::newRow("twice the box") << QSize(422, 432) << 17;
    QTest::newRow("four times the box, wider") << QSize(1200, 864) << 34;
    QTest::newRow("tiny") << QSize(20, 10) << 10;
}

// The 211 x 216 box fitted into the view sets the font: 8.5 pixels per 211 of width,
// at least 10; rows and columns are hundredths of ten times that.
void TestAesEbuStatusView::fontFollowsTheViewSize()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    Screen screen(0);
    InstalledDevice installed;
    AesEbuStatusViewTest::Scene scene;
    auto view = scene.view(10, 20, size.width(), size.height());
    QCOMPARE(view->getFont()->getSize(), fontSize);
    QCOMPARE(view->getUnit(), fontSize * 10);
    const std::vector<AesEbuStatusView::TextLine> lines = AesEbuStatusViewTest::frameLines(*view);
    const int unit = fontSize * 10;
    // Each step is rounded down by itself. With the 17-pixel font the unit is 170, so the second
    // title starts 85 pixels in and the third 85 + 86 = 171 pixels in.
    QCOMPARE(lines.at(0).x, 10);
    QCOMPARE(lines.at(0).y, 20 + unit / 10);
    QCOMPARE(lines.at(1).x, 10 + unit * 50 / 100);
    QCOMPARE(lines.at(2).x, 10 + unit * 50 / 100 + unit * 51 / 100);
    paintAll(*view);
}

void TestAesEbuStatusView::statusPage_data()
{
    using AesEbuStatusViewTest::statusRows;
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QStringList>("rows");
    // The first four rows of each format are expected with every model used here. The served model
    // adds the "More" rows, while the SDI variant shows the two names instead.
    const QList<QStringList> pro{{"Mode", "Professional"}, {"Audio", "Audio"},     {"Emphasis", "None"},
                                 {"Sample Freq", "48 kHz"}};
    const QList<QStringList> proMore{{"Freq Mode", "Locked"},          {"Channel Mode", "2-Channel"},
                                     {"User Bits", "192-bit block"},   {"Aux Bits", "24-bit main Audio"},
                                     {"Audio Len", "24 bits"},         {"Ref Signal", "Grade 1"}};
    const QList<QStringList> con{{"Mode", "Consumer"}, {"Audio", "Audio"}, {"Emphasis", "None"},
                                 {"Sample Freq", "44.1 kHz"}};
    const QList<QStringList> conMore{{"Copyright", "Non-Copyright"}, {"Channel Mode", "2-Channel"},
                                     {"Category", "CD Player"},      {"Source Num", "1"},
                                     {"Channel Num", "B (right)"},   {"Clock Accuracy", "Level 2"}};
    const QList<QStringList> names{{"Origin", "OV5"}, {"Destination", ""}};
    QByteArray named = AesEbuStatusViewTest::professional48k();
    // The explicit length of 4 copies the terminating zero too. Without it only three characters
    // would replace four bytes, and the rest of the block would move down by one.
    named.replace(6, 4, "OV5\0", 4);
    QTest::newRow("professional") << 0 << AesEbuStatusViewTest::professional48k() << statusRows(pro + proMore);
    QTest::newRow("consumer CD") << 0 << AesEbuStatusViewTest::consumerCd() << statusRows(con + conMore);
    QTest::newRow("professional, SDI variant") << 1 << named << statusRows(pro + names);
    QByteArray consumerNamed = AesEbuStatusViewTest::consumerCd();
    consumerNamed.replace(6, 4, "OV5\0", 4);
    QTest::newRow("consumer, SDI variant") << 1 << consumerNamed << statusRows(con + names);
}

// The decoded rows of the selected channel below its header.
void TestAesEbuStatusView::statusPage()
{
    QFETCH(int, model);
    QFETCH(QByteArray, block);
    QFETCH(QStringList, rows);
    Screen screen(0);
    InstalledDevice installed;
    installed.device.setSdiGroupAvailable(0, true);
    const AesEbuStatusViewTest::ModelScope scope(installed.device, model);
    AesEbuStatusViewTest::Scene scene;
    scene.setMode(AesEbuStatusModeStatus);
    // Selects channel 1 before the view is made. Channel 0 is locked but gets no block, so the
    // test fails if the page reads the first channel instead of the selected one.
    scene.instrument->onNextChannel();
    auto view = scene.view(10, 10, 480, 272);
    scene.script(installed.device, *view, 0, AesEbuStatusViewTest::Locked);
    // 0xCE sets every other bit of the low byte except the parity and validity bits, giving 0xCF.
    // The page must still treat the receiver as locked and show the same rows.
    scene.script(installed.device, *view, 1, AesEbuStatusViewTest::Locked | 0xCE, block);
    QCOMPARE(AesEbuStatusViewTest::frameTexts(*view), scene.header(1) + rows);
    paintAll(*view);
}

// Label, colon and value at 5, 80 and 90 hundredths of the unit; the sample rate a bit
// lower than a row; "Channel data not available" half-way down while unlocked.
void TestAesEbuStatusView::statusRowsSitInTheirColumns()
{
    Screen screen(0);
    InstalledDevice installed;
    AesEbuStatusViewTest::Scene scene;
    scene.setMode(AesEbuStatusModeStatus);
    auto view = scene.view(10, 20, 480, 272);
    scene.script(installed.device, *view, 0, AesEbuStatusViewTest::Locked, AesEbuStatusViewTest::professional48k());
    const std::vector<AesEbuStatusView::TextLine> lines = AesEbuStatusViewTest::frameLines(*view);
    // Each decoded row is three lines: label, colon and value. Row r therefore starts at index 6 +
    // 3 * r, which makes 15 the sample rate (r = 3) and 18 the row after it.
    const auto at = [&](int index) { return QPoint(lines.at(size_t(index)).x, lines.at(size_t(index)).y); };
    QCOMPARE(lines.at(6).text, QByteArray("Mode"));
    QCOMPARE(at(6), QPoint(15, 60));
    QCOMPARE(at(7), QPoint(90, 60));
    QCOMPARE(at(8), QPoint(100, 60));
    QCOMPARE(lines.at(15).text, QByteArray("Sample Freq"));
    // A normal step would put this row at 90; it stands at 97. The next row is again 10 further
    // down, at 107, so the extra 7 pixels shift all that follows.
    QCOMPARE(at(15), QPoint(15, 60 + 10 + 10 + 17));
    QCOMPARE(at(18), QPoint(15, 60 + 10 + 10 + 17 + 10));
    // Every bit of the byte but the lock bit. The block is still in the device, so the message
    // must come from the missing lock and not from missing data.
    installed.device.setAesHwStatus(view->getHwStatusIndex(0), 0xFE);
    const std::vector<AesEbuStatusView::TextLine> unlocked = AesEbuStatusViewTest::frameLines(*view);
    const QStringList expected = scene.header(0) + QStringList{"Channel data not available"};
    QCOMPARE(AesEbuStatusViewTest::texts(unlocked), expected);
    QCOMPARE(QPoint(unlocked.back().x, unlocked.back().y), QPoint(10, 20 + 136));
}

void TestAesEbuStatusView::binaryPage_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<int>>("pairsPerLine");
    // Pairs start at 3, 23, 43 and so on. At width 480 the eighth starts at 143 and a ninth at 163
    // would pass 160, so a line holds 8. At width 100 the limit is 97: the fifth at 83 fits, 103
    // does not. At width 66 the limit is 63, and the fourth pair starts exactly there and still
    // fits.
    QTest::newRow("served: 5 pairs") << 0 << 480 << "Byte 0-4 hex:" << QList<int>{5};
    QTest::newRow("served, narrow") << 0 << 90 << "Byte 0-4 hex:" << QList<int>{5};
    QTest::newRow("SDI: wraps after 160") << 1 << 480 << "Byte 0-23 hex:" << QList<int>{8, 8, 8};
    QTest::newRow("SDI: wraps at the width less 3") << 1 << 100 << "Byte 0-23 hex:" << QList<int>{5, 5, 5, 5, 4};
    QTest::newRow("SDI: wraps at the width less 3, exactly") << 1 << 66 << "Byte 0-23 hex:"
                                                             << QList<int>{4, 4, 4, 4, 4, 4};
    QTest::newRow("larger") << 2 << 480 << "Byte 0-23 hex:" << QList<int>{8, 8, 8};
}

// Hex pairs 20 hundredths apart from 3 hundredths, a new line where the next pair would
// start right of 160 pixels or of the width less 3.
void TestAesEbuStatusView::binaryPage()
{
    QFETCH(int, model);
    QFETCH(int, width);
    QFETCH(QString, title);
    QFETCH(QList<int>, pairsPerLine);
    Screen screen(0);
    InstalledDevice installed;
    const AesEbuStatusViewTest::ModelScope scope(installed.device, model);
    AesEbuStatusViewTest::Scene scene;
    scene.setMode(AesEbuStatusModeBinary);
    auto view = scene.view(10, 20, width, 272);
    QByteArray block(24, '\0');
    for (int k = 0; k < 24; ++k)
        block[k] = char(k * 11);
    scene.script(installed.device, *view, 0, AesEbuStatusViewTest::Locked, block);
    const std::vector<AesEbuStatusView::TextLine> lines = AesEbuStatusViewTest::frameLines(*view);
    const int headerLines = 6;
    // The header ends one row of 10 pixels lower on the larger models, because they have a row
    // above it. The title thus stands at 57, or at 67 for model 2.
    const int titleY = 20 + (model == 2 ? 50 : 40) - 3;
    QCOMPARE(QString::fromLatin1(lines.at(headerLines).text), title);
    QCOMPARE(lines.at(headerLines).y, titleY);
    // next runs on over all the pairs, and byte counts them across the line breaks. After the
    // loops next is the index of the first line behind the hex dump, which the checks below rely
    // on.
    size_t next = headerLines + 1;
    int byte = 0;
    for (int line = 0; line < pairsPerLine.size(); ++line) {
        for (int pair = 0; pair < pairsPerLine.at(line); ++pair, ++next, ++byte) {
            const AesEbuStatusView::TextLine& shown = lines.at(next);
            QCOMPARE(shown.text, QByteArray::number(byte * 11, 16).toUpper().rightJustified(2, '0'));
            QCOMPARE(QPoint(shown.x, shown.y), QPoint(10 + 3 + pair * 20, titleY + 10 * (line + 1)));
        }
    }
    if (model != 2) {
        // Equality here proves that the smaller models draw nothing after the pairs; the row
        // "served: 5 pairs" also proves that the dump stops after byte 4.
        QCOMPARE(lines.size(), next);
        return;
    }
    // The larger models add the bits of every byte in two columns of twelve.
    const int tableTop = titleY + 10 * pairsPerLine.size() + 20;
    QCOMPARE(lines.at(next).text, QByteArray("Byte 7........0"));
    QCOMPARE(QPoint(lines.at(next).x, lines.at(next).y), QPoint(10, tableTop));
    QCOMPARE(lines.at(next + 1).text, QByteArray(" 0"));
    QCOMPARE(lines.at(next + 1).y, tableTop + 15);
    QCOMPARE(lines.at(next + 3).text, QByteArray("00000000"));
    // A table row is three lines with the bits last, so the bits of byte 1 are three lines after
    // those of byte 0: 11 is 00001011.
    QCOMPARE(lines.at(next + 3 + 3).text, QByteArray("00001011"));
    // The first column is its heading and 12 rows of three lines. The second repeats the heading
    // 80 pixels to the right and starts with byte 12, which is 132 or 10000100; the last line is
    // byte 23, 253 or 11111101.
    const size_t secondColumn = next + 1 + 12 * 3;
    QCOMPARE(lines.at(secondColumn).text, QByteArray("Byte 7........0"));
    QCOMPARE(QPoint(lines.at(secondColumn).x, lines.at(secondColumn).y), QPoint(10 + 80, tableTop));
    QCOMPARE(lines.at(secondColumn + 1).text, QByteArray("12"));
    QCOMPARE(lines.at(secondColumn + 3).text, QByteArray("10000100"));
    QCOMPARE(lines.back().text, QByteArray("11111101"));
    QCOMPARE(lines.back().y, tableTop + 15 + 11 * 10);
}

void TestAesEbuStatusView::commonPage_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("flags");
    // The two bits read in opposite senses: a set 0x10 means parity "ok", a set 0x20 means
    // "Inval". The status 0x31 thus gives "ok" and "Inval", and a bare 0x01 gives "Err" and
    // "Valid".
    QTest::newRow("parity and validity set") << (AesEbuStatusViewTest::Locked | 0x30) << (AesEbuStatusViewTest::Locked) << QStringList{"ok", "Inval", "Err", "Valid"};
    QTest::newRow("mixed") << (AesEbuStatusViewTest::Locked | 0x10) << (AesEbuStatusViewTest::Locked | 0x20) << QStringList{"ok", "Valid", "Err", "Inval"};
    QTest::newRow("unlocked") << 0x30 << 0 << QStringList{"---", "---", "---", "---"};
    // The left receiver is locked with both flag bits clear; the right one has everything but the
    // lock bit. Only the three known bits may influence the texts.
    QTest::newRow("unused bits set") << 0xCF << 0xFE << QStringList{"Err", "Valid", "---", "---"};
    QTest::newRow("every bit") << 0xFF << -1 << QStringList{"ok", "Inval", "ok", "Inval"};
}

// Par and Val on the header's label row, then every channel with its labels and flags.
void TestAesEbuStatusView::commonPage()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QStringList, flags);
    Screen screen(0);
    InstalledDevice installed;
    AesEbuStatusViewTest::Scene scene;
    // No mode is set, so this test also relies on the Common page being the one a new instrument
    // shows.
    auto view = scene.view(10, 20, 480, 272);
    scene.script(installed.device, *view, 0, left);
    scene.script(installed.device, *view, 1, right);
    const std::vector<AesEbuStatusView::TextLine> lines = AesEbuStatusViewTest::frameLines(*view);
    QCOMPARE(AesEbuStatusViewTest::texts(lines),
             QStringList({"Channel:", "Input:", "Name:", "Par:", "Val:"}) + scene.labels(0) + flags.mid(0, 2)
                 + scene.labels(1) + flags.mid(2, 2));
    // Five titles come first, then five texts per channel: three labels and two flags. Index 8 is
    // therefore the parity flag of channel 0, and the last line is the validity flag of channel 1.
    QCOMPARE(QPoint(lines.at(3).x, lines.at(3).y), QPoint(10 + 140, 30));
    QCOMPARE(QPoint(lines.at(4).x, lines.at(4).y), QPoint(10 + 176, 30));
    QCOMPARE(QPoint(lines.at(8).x, lines.at(8).y), QPoint(10 + 140, 40));
    QCOMPARE(QPoint(lines.back().x, lines.back().y), QPoint(10 + 176, 50));
}

void TestAesEbuStatusView::audioPage_data()
{
    QTest::addColumn<bool>("data");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("bits");
    QTest::newRow("Data words") << true << true << QStringList{"10100101", "00000000", "11111111"};
    QTest::newRow("Active words") << false << true << QStringList{"00000000", "00000001", "10000000"};
    QTest::newRow("unlocked") << true << false << QStringList{"........", "........", "........"};
}

// Bits 23 to 0 of each channel's word in three groups of eight: from word 16 on in
// Data, from word 0 in Active; dots while the receiver is unlocked.
void TestAesEbuStatusView::audioPage()
{
    QFETCH(bool, data);
    QFETCH(bool, locked);
    QFETCH(QStringList, bits);
    Screen screen(0);
    InstalledDevice installed;
    AesEbuStatusViewTest::Scene scene(QStringLiteral("single"));
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(scene.group.get());
    ScriptedLevelProgram program;
    // The input index is asked for after the group was set up on the DSP controller. The words
    // below must be filed under this index, or the view would read other ones.
    const int input = scene.group->getPpmInputChannelIndex(0);
    program.setWord(PpmRxMovingBits, input, 0x000180);
    // The two words differ in each group of eight, so mixing them up fails: 0xA500FF is 10100101
    // 00000000 11111111, while 0x000180 is 00000000 00000001 10000000.
    program.setWord(PpmRxMovingBits, 16 + input, 0xA500FF);
    scene.instrument->setPpmDsp(&program);
    scene.setMode(AesEbuStatusModeAudio);
    if (!data)
        scene.instrument->onActive();
    auto view = scene.view(10, 20, 480, 272);
    scene.script(installed.device, *view, 0, locked ? AesEbuStatusViewTest::Locked : 0);
    const std::vector<AesEbuStatusView::TextLine> lines = AesEbuStatusViewTest::frameLines(*view);
    const QStringList expected = scene.header(0) + QStringList{"Bit", ":", "24", "1"}
                                 + QStringList{scene.group->getUserChannelLabel(0), ":"} + bits;
    QCOMPARE(AesEbuStatusViewTest::texts(lines), expected);
    // The scale line takes indexes 6 to 9 and numbers the bits from 24 down to 1. The channel row
    // follows with label, colon and three groups at 12 to 14; the first and last group are 104
    // pixels apart.
    QCOMPARE(QPoint(lines.at(6).x, lines.at(6).y), QPoint(12, 60));
    QCOMPARE(QPoint(lines.at(9).x, lines.at(9).y), QPoint(10 + 46 + 154, 60));
    QCOMPARE(QPoint(lines.at(12).x, lines.at(12).y), QPoint(10 + 50, 70));
    QCOMPARE(QPoint(lines.back().x, lines.back().y), QPoint(10 + 50 + 104, 70));
    // The program is declared after the scene and so is destroyed before it. Detaching it keeps
    // the instrument from holding a pointer to it.
    scene.instrument->setPpmDsp(nullptr);
}

void TestAesEbuStatusView::receiversOutsideTheCachesAreUnlocked_data()
{
    QTest::addColumn<int>("domainIndex");
    QTest::newRow("receiver -1") << -1;
    QTest::newRow("receiver 48") << 48;
    QTest::newRow("receiver 1000") << 1000;
}

// A domain input without a receiver in the caches is unlocked on every page, however
// the FPGA answers for it.
void TestAesEbuStatusView::receiversOutsideTheCachesAreUnlocked()
{
    QFETCH(int, domainIndex);
    Screen screen(0);
    InstalledDevice installed;
    AesEbuStatusViewTest::Scene scene(QStringLiteral("single"));
    scene.group->setDomainIndex(0, domainIndex);
    auto view = scene.view(10, 20, 480, 272);
    const int receiver = view->getHwStatusIndex(0);
    // Guards the premise of the test: if the view mapped the input to a receiver within its range,
    // the checks below would prove nothing.
    QVERIFY(receiver < 0 || receiver >= AesEbuStatusView::Receivers);
    // The device reports a lock and full status bytes for this receiver, so the unlocked texts can
    // only come from the view's own range check.
    installed.device.setAesHwStatus(receiver, 0xFF);
    for (int index = 0; index < 24; ++index)
        installed.device.setAesStatusByte(view->getStatusIndex(0) + index, 0xFF);
    const struct
    {
        AesEbuStatusMode mode;
        QString last;
    } pages[] = {{AesEbuStatusModeStatus, "Channel data not available"},
                 {AesEbuStatusModeBinary, "Channel data not available"},
                 {AesEbuStatusModeCommon, "---"},
                 {AesEbuStatusModeAudio, "........"}};
    for (const auto& page : pages) {
        scene.setMode(page.mode);
        QCOMPARE(AesEbuStatusViewTest::frameTexts(*view).last(), page.last);
        paintAll(*view);
    }
}

// The desktop's FPGA answers zeros and no level program is attached: no channel data,
// no flags, only dots, and nothing on the console.
void TestAesEbuStatusView::desktopDeviceShowsNoData()
{
    Screen screen(0);
    Cyclone cyclone;
    // The plain device is put in place before the instrument and the view are made, so that both
    // work on it from the start.
    g_cyclone = &cyclone;
    AesEbuStatusViewTest::Scene scene;
    auto view = scene.view(10, 20, 480, 272);
    QStringList shown;
    TestSupport::StdoutCapture capture;
    for (AesEbuStatusMode mode :
         {AesEbuStatusModeStatus, AesEbuStatusModeBinary, AesEbuStatusModeCommon, AesEbuStatusModeAudio}) {
        scene.setMode(mode);
        // The Common page is cut after its three constant titles to keep "Par:" and "Val:" in the
        // list. The other pages are cut after the whole header of six lines.
        shown << AesEbuStatusViewTest::frameTexts(*view).mid(mode == AesEbuStatusModeCommon ? 3 : 6);
    }
    // Reset before the first comparison: a failing QCOMPARE leaves the function at once, and the
    // global would then point to a device that no longer exists.
    g_cyclone = nullptr;
    // Without a level program the audio page asks the group for no program inputs.
    QCOMPARE(capture.text(), QString());
    const QString first = scene.group->getUserChannelLabel(0);
    const QString second = scene.group->getUserChannelLabel(1);
    const QStringList expected = QStringList{"Channel data not available", "Channel data not available", "Par:", "Val:"}
                                 + scene.labels(0) + QStringList{"---", "---"} + scene.labels(1)
                                 + QStringList{"---", "---", "Bit", ":", "24", "1", first, ":", "........", "........",
                                               "........", second, ":", "........", "........", "........"};
    QCOMPARE(shown, expected);
}

// One more row above the header, the names, the local address and the time of day.
void TestAesEbuStatusView::largerModelsShowMoreRows()
{
    Screen screen(0);
    InstalledDevice installed;
    const AesEbuStatusViewTest::ModelScope scope(installed.device, 2);
    AesEbuStatusViewTest::Scene scene;
    scene.setMode(AesEbuStatusModeStatus);
    auto view = scene.view(10, 20, 480, 272);
    QByteArray block = AesEbuStatusViewTest::consumerCd();
    block.replace(6, 8, "ORIGDEST");
    const char address[] = {'\x01', '\x23', '\x45', '\x67', '\x89', '\xAB', '\xCD', '\xEF'};
    // The array has no terminating zero, so its length has to be given. Bytes 14 to 17 appear as
    // the address and 18 to 21 as the time, each as four hex pairs.
    block.replace(14, 8, QByteArray(address, 8));
    scene.script(installed.device, *view, 0, AesEbuStatusViewTest::Locked, block);
    const std::vector<AesEbuStatusView::TextLine> lines = AesEbuStatusViewTest::frameLines(*view);
    // One row lower than the 30 of the smaller models with the same view and font.
    QCOMPARE(lines.at(0).y, 40);
    const QStringList shown = AesEbuStatusViewTest::texts(lines);
    const QStringList expected{"Origin", ":",  "ORIG", "Destination", ":",  "DEST", "Local Adress", ":",  "01",
                               "23",     "45", "67",   "Time of day", ":",  "89",   "AB",           "CD", "EF"};
    // The 18 texts are two name rows of three and two rows of six, each of those a label, a colon
    // and four pairs. Counting 12 back from the end in the last check gives the label of the
    // address row, one row above the time.
    QCOMPARE(shown.mid(shown.size() - 18), expected);
    const AesEbuStatusView::TextLine& lastPair = lines.back();
    QCOMPARE(QPoint(lastPair.x, lastPair.y), QPoint(10 + 90 + 3 * 17, lines.at(lines.size() - 12).y + 10));
}

// Each button press repaints the view while it lives; a press after the view went
// reaches only the view of the rebuilt screen.
void TestAesEbuStatusView::buttonsRepaintOnlyTheLivingView()
{
    Screen screen(0);
    InstalledDevice installed;
    AesEbuStatusViewTest::Scene scene;
    const std::shared_ptr<Action> next = scene.instrument->getAllActions().back();
    QCOMPARE(next->getPressedCallbackCount(), 1);
    {
        auto first = scene.view(10, 20, 480, 272);
        // The view adds one callback to each action, next to the one found before. Once the block
        // ends the count must be back at 1, or a press would still call into the destroyed view.
        for (const std::shared_ptr<Action>& action : scene.instrument->getAllActions())
            QCOMPARE(action->getPressedCallbackCount(), 2);
        next->onMousePressed();
    }
    QCOMPARE(next->getPressedCallbackCount(), 1);
    auto second = scene.view(10, 20, 480, 272);
    next->onMousePressed();
    next->onMousePressed();
    // Handles what the presses left pending before the channel is read. There were three presses
    // in all, one with the first view and two with the second, and channel 1 must be selected at
    // the end.
    g_instruments->processEvents();
    QCOMPARE(scene.instrument->getChannel(), 1);
    paintAll(*second);
}

// Random receiver states and status bytes on every page and model, a group without
// domain or mode, the channel count lowered under the selected channel, labels without
// glyphs.
void TestAesEbuStatusView::badInputIsHarmless()
{
    Screen screen(0);
    InstalledDevice installed;
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    QRandomGenerator random(120);
    for (int model = 0; model < 3; ++model) {
        const AesEbuStatusViewTest::ModelScope scope(installed.device, model);
        AesEbuStatusViewTest::Scene scene(QStringLiteral("5.1"));
        scene.group->setUserChannelLabel(0, QStringLiteral("\u0416\u00c4\t\x01"));
        // Steps back from the first channel of six, so that the selection lies beyond the two
        // channels of the stereo mode set further down.
        scene.instrument->onPrevChannel();
        auto view = scene.view(10, 20, 200, 150);
        for (int round = 0; round < 40; ++round) {
            // Runs one below and one above the indexes 0 to 47, so states outside that range
            // change as well.
            for (int receiver = -1; receiver <= 48; ++receiver)
                installed.device.setAesHwStatus(receiver, int(random.bounded(256)));
            for (int index = 0; index < 48 * 32; ++index)
                installed.device.setAesStatusByte(index, int(random.bounded(256)));
            // The values 0 to 4 are taken in turn, eight times each in 40 rounds; 4 lies beyond
            // the four pages the other tests use.
            scene.setMode(AesEbuStatusMode(round % 5));
            view->paintDynamic();
        }
        scene.group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
        scene.setMode(AesEbuStatusModeStatus);
        view->paintDynamic();
        // The selected channel no longer exists in the smaller mode, and after a frame the
        // instrument must be back on the first one.
        QCOMPARE(scene.instrument->getChannel(), 0);
    }
    AudioGroup bare;
    auto* lonely = new AesEbuStatusInstrument(&bare);
    bare.addInstrument(lonely);
    ViewPtr<AesEbuStatusView> view(dynamic_cast<AesEbuStatusView*>(lonely->createView(10, 20, 200, 150)));
    for (int mode = 0; mode < 4; ++mode) {
        lonely->getModeAttribute()->setValue(AesEbuStatusMode(mode));
        // Without a domain and a channel mode there are no labels or receivers to look up, so each
        // page must give no lines at all, not even the header.
        QVERIFY(AesEbuStatusViewTest::frameLines(*view).empty());
        paintAll(*view);
    }
}

void TestAesEbuStatusView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("audioMode");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("status");
    const QByteArray pro = AesEbuStatusViewTest::professional48k();
    const QByteArray con = AesEbuStatusViewTest::consumerCd();
    const int locked = AesEbuStatusViewTest::Locked;
    for (int format : {0, 1}) {
        for (const QSize& size : {QSize(200, 150), QSize(480, 272)}) {
            // The prefix goes into the row's tag, and tagName() makes the picture's file name from
            // that: "wide 200x150 audio data" becomes "wide-200x150-audio-data". Changing a tag
            // therefore means renaming its stored picture.
            const QByteArray prefix =
                QByteArray(format == 0 ? "wide " : "tall ") + QByteArray::number(size.width()) + "x"
                + QByteArray::number(size.height()) + " ";
            const auto add = [&](const char* name, int model, int mode, int audioMode, const QByteArray& block,
                                 int status) {
                QTest::newRow((prefix + name).constData())
                    << format << size << model << mode << audioMode << block << status;
            };
            add("status professional", 0, 0, 0, pro, locked);
            add("status consumer", 0, 0, 0, con, locked);
            add("binary 5 bytes", 0, 1, 0, pro, locked);
            add("binary 24 bytes", 1, 1, 0, pro, locked);
            add("common mixed", 0, 2, 0, pro, locked | 0x10);
            add("audio data", 0, 3, 0, pro, locked);
            add("audio active", 0, 3, 1, pro, locked);
            add("status unlocked", 0, 0, 0, pro, 0);
            add("common unlocked", 0, 2, 0, pro, 0);
        }
    }
}

// The view in its frame; the second channel's receiver is valid, the first's as given.
void TestAesEbuStatusView::pictures()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(int, model);
    QFETCH(int, mode);
    QFETCH(int, audioMode);
    QFETCH(QByteArray, block);
    QFETCH(int, status);
    Screen screen(format);
    InstalledDevice installed;
    installed.device.setSdiGroupAvailable(0, true);
    const AesEbuStatusViewTest::ModelScope scope(installed.device, model);
    AesEbuStatusViewTest::Scene scene;
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(scene.group.get());
    ScriptedLevelProgram program;
    for (int channel = 0; channel < 2; ++channel) {
        const int input = scene.group->getPpmInputChannelIndex(channel);
        // Each channel gets its own patterns, so swapped rows change the picture. Channel 1 has
        // 0x078780 for Active and 0x0FFFF0 for Data.
        program.setWord(PpmRxMovingBits, input, 0x0F0F00 >> channel);
        program.setWord(PpmRxMovingBits, 16 + input, 0xFFFF00 >> (4 * channel));
    }
    scene.instrument->setPpmDsp(&program);
    scene.setMode(AesEbuStatusMode(mode));
    if (audioMode == 1)
        scene.instrument->onActive();
    const QRect area(20, 20, size.width(), size.height());
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    scene.script(installed.device, *view, 0, status, block);
    // 0x21 shows as "Err" and "Inval" on the Common page. Together with 0x11 on channel 0, the
    // "common mixed" picture holds both texts of each flag.
    scene.script(installed.device, *view, 1, AesEbuStatusViewTest::Locked | 0x20, block);
    paintAll(*view);
    // Detached before the comparison, so the instrument lets go of the local program whatever the
    // result is.
    scene.instrument->setPpmDsp(nullptr);
    // The copy reaches 8 pixels beyond the view on each side, so the frame and anything drawn
    // outside the view's area are compared too.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    const QString name = NumericViewTest::tagName();
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "aesebustatusview", name));
}

// The class uses Q_OBJECT within a .cpp, so the moc file has to be included after it; without that
// its meta-object is not defined and the program does not link.
QUILLON_TEST(TestAesEbuStatusView)
#include "tst_aesebustatusview.moc"
