/*
 * Checks what SdiInterfaceView writes and draws for an FPGA whose lock flag, status word and audio
 * group flags are scripted. The view tests put up a Screen, script the device, and then let an
 * SdiScene create the view, so that it is built over the state under test. Its texts are read back
 * through getTextLines(), and the screen tests compare the painted pixels with a drawing of those
 * same lines or with stored pictures. The installed device and the debug setting are global state,
 * so the tests change them through scoped objects, or by hand with a reset before the comparison.
 */
#include "installeddevice.h"
#include "instrumentviewtest.h"
#include "testregistry.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrumentview/sdiinterfaceview.h"
#include "menu/sdiinterfacemenu.h"
#include "view/antialiasedfontcache.h"

#include <QTest>

#include <memory>

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace {

// The video formats by code, as the FPGA's format codes 0 to 51 name them.
const char* const TypedVideoFormats[] = {
    "525i/59,49",   "625i/50",      "720p/23,98",   "720p/24",      "720p/25",      "720p/29,97",
    "720p/30",      "720p/50",      "720p/59,94",   "720p/60Hz",    "1035i/59,94",  "1035i/60",
    "1080i/50",     "1080i/59,94",  "1080i/60",     "1080sF/23,98", "1080sF/24",    "1080sF/25",
    "1080sF/29,97", "1080sF/30",    "1080p/23,98",  "1080p/24",     "1080p/25",     "1080p/29,97",
    "1080p/30",     "1080p/50",     "1080p/59,94",  "1080p/60",     "1080p/50",     "1080p/59,94",
    "1080p/60",     "720p/23,98",   "720p/24",      "720p/25",      "720p/29,97",   "720p/30",
    "720p/50",      "720p/59,94",   "720p/60",      "1080i/50",     "1080i/59,94",  "1080i/60",
    "1080sF/23,98", "1080sF/24",    "1080sF/25",    "1080sF/29,97", "1080sF/30",    "1080p/23,98",
    "1080p/24",     "1080p/25",     "1080p/29,97",  "1080p/30",
};

// The standard of a code: 0 and 1 SD, 2 to 24 HD, 25 to 51 3G.
QByteArray typedStandard(int code)
{
    // Called only for codes that TypedVideoFormats names, so nothing above 51 gets here. Code 24,
    // 1080p/30, is the last HD code and 25, 1080p/50, the first 3G one.
    if (code <= 1)
        return "SD";
    return code <= 24 ? "HD" : "3G";
}

// The rows of count embedded groups, none available.
QStringList emptyGroupRows(int count)
{
    // Three entries for a group: its label and its two channel pairs. The group with index g,
    // counted from 0, thus fills entries 3g to 3g + 2, which the rows with audio rely on to
    // replace single entries.
    QStringList rows;
    for (int group = 1; group <= count; ++group)
        rows << QStringLiteral("Audio Signal Grp%1:").arg(group) << QStringLiteral("  -") << QStringLiteral("  -");
    return rows;
}

// Keeps the order of the lines and drops their positions. A line without text becomes an empty
// string and stays in the list, so a missing value still shows up as an entry.
QStringList texts(const std::vector<SdiInterfaceView::TextLine>& lines)
{
    QStringList shown;
    for (const SdiInterfaceView::TextLine& line : lines)
        shown << QString::fromLatin1(line.text);
    return shown;
}

// The debug setting for the lifetime of the object.
class DebugScope
{
public:
    explicit DebugScope(bool on) { InstrumentViewTest::setGlobalSetting(QStringLiteral("AppDebug"), text(on)); }
    // Writes 0 and not the value found at the start, so scopes must not be nested: the end of an
    // inner one would switch debug off for the outer one too.
    ~DebugScope() { InstrumentViewTest::setGlobalSetting(QStringLiteral("AppDebug"), text(false)); }
    // A copy would switch debug off when it is destroyed, while the original is still in use.
    DebugScope(const DebugScope&) = delete;
    DebugScope& operator=(const DebugScope&) = delete;

private:
    static QString text(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
};

// An SDI interface instrument of a non-audio group; its views are the test's.
struct SdiScene
{
    SdiScene() { group.addInstrument(instrument); }
    // A view belongs to the caller and is declared after the scene, so that it is destroyed before
    // the instrument that made it. If createView() gave another type, the cast would leave the
    // pointer null.
    ViewPtr<SdiInterfaceView> view(int x, int y, int width, int height)
    {
        return ViewPtr<SdiInterfaceView>(
            dynamic_cast<SdiInterfaceView*>(instrument->createView(x, y, width, height)));
    }

    // Must stay declared before instrument: members are initialised in the order of their
    // declaration, and the instrument is constructed with the address of the group.
    NonAudioGroup group;
    SdiInterfaceInstrument* instrument = new SdiInterfaceInstrument(&group);
};

} // namespace

// The SDI interface view over scripted status words: what it writes, where, in which
// font, and the pictures it draws.
class TestSdiInterfaceView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstrumentViewTest::prepareOnce(); }
    void modelIsSquareWithoutButtons();
    void textsByStatusWord_data();
    void textsByStatusWord();
    void desktopDeviceShowsLockedSd();
    void everyFormatCodeHasItsTexts();
    void fontAndLayoutFollowTheViewSize_data();
    void fontAndLayoutFollowTheViewSize();
    void screenShowsTheTextsOnTheBackground_data();
    void screenShowsTheTextsOnTheBackground();
    void pictures_data();
    void pictures();
};

// The factory makes it for its class name; it keeps the base's default size and icon.
void TestSdiInterfaceView::modelIsSquareWithoutButtons()
{
    NonAudioGroup group;
    // Not added to the group, so the test owns it. Declared after the group, it is destroyed
    // before it.
    const std::unique_ptr<Instrument> model(group.createInstrument(QStringLiteral("SdiInterfaceInstrument")));
    QVERIFY(dynamic_cast<SdiInterfaceInstrument*>(model.get()));
    QCOMPARE(model->getLabel(), QStringLiteral("SDI Interface"));
    QCOMPARE(QSize(model->getMinPixelWidth(), model->getMinPixelHeight()), QSize(150, 150));
    QCOMPARE(QSize(model->getDefaultPixelWidth(), model->getDefaultPixelHeight()), QSize(150, 150));
    QVERIFY(model->getAllActions().empty());
    QVERIFY(model->getCurrentControlbarActions().empty());
    QCOMPARE(model->getIconFilename(), QStringLiteral("../icons/SdiInterfaceInstrument.png"));
    const std::unique_ptr<MenuScreen> page(model->createMenu());
    QVERIFY(dynamic_cast<SdiInterfaceMenu*>(page.get()));
}

// The expected texts follow the order of getTextLines(): title, status word under debug, lock
// state, and with a lock also standard, format and group rows. The low six bits of the word are
// the format code.
void TestSdiInterfaceView::textsByStatusWord_data()
{
    QTest::addColumn<bool>("locked");
    // A signed int, so a word with its top bit set is written as a negative number.
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QList<int>>("available");
    QTest::addColumn<QStringList>("expected");
    const QStringList title{"SDI Interface"};
    const QStringList locked{"Input:", "locked"};
    // The word holds a valid code, yet without a lock neither formats nor groups may appear.
    QTest::newRow("unlocked") << false << 0x19 << false << QList<int>{} << title + QStringList{"Input:", "unlocked"};
    // The status word goes between the title and the lock state, and is shown without a lock as
    // well.
    QTest::newRow("unlocked, debug") << false << 0x19 << true << QList<int>{}
                                     << title + QStringList{"SDI-Status Word: 0x00000019", "Input:", "unlocked"};
    // 0x19 is code 25, the first 3G code; 3G lists eight groups where the other rows list four.
    QTest::newRow("3G 1080p/50") << true << 0x19 << false << QList<int>{}
                                 << title + locked + QStringList{"SDI format:", "3G", "Video format:", "1080p/50"}
                                        + emptyGroupRows(8);
    // 0x49 is 64 + 9. With bit 6 dropped, code 9 remains.
    QTest::newRow("bit 6 ignored: HD 720p/60Hz")
        << true << 0x49 << false << QList<int>{}
        << title + locked + QStringList{"SDI format:", "HD", "Video format:", "720p/60Hz"} + emptyGroupRows(4);
    // 0x34 is 52, one past the last named code. The labels stay, their values are empty, and the
    // group count is four.
    QTest::newRow("code 52 has no text") << true << 0x34 << false << QList<int>{}
                                         << title + locked + QStringList{"SDI format:", "", "Video format:", ""}
                                                + emptyGroupRows(4);
    QTest::newRow("debug: the whole word")
        << true << 0x19 << true << QList<int>{}
        << title + QStringList{"SDI-Status Word: 0x00000019"} + locked
               + QStringList{"SDI format:", "3G", "Video format:", "1080p/50"} + emptyGroupRows(8);
    // Indexes 0 and 2 fill entries 0 to 2 and 6 to 8. Entries 1 and 7 are their first channel
    // pairs, 2 and 8 their second.
    QStringList someAvailable = emptyGroupRows(4);
    someAvailable[1] = someAvailable[7] = QStringLiteral("Ch 1/2");
    someAvailable[2] = someAvailable[8] = QStringLiteral("Ch 3/4");
    // The list holds indexes from 0, the name counts from 1. 0x0C is code 12.
    QTest::newRow("groups 1 and 3 carry audio")
        << true << 0x0C << false << QList<int>{0, 2}
        << title + locked + QStringList{"SDI format:", "HD", "Video format:", "1080i/50"} + someAvailable;
    // As an int, -1 has all 32 bits set; its low six bits give 63, and the debug line prints the
    // word unmasked.
    QTest::newRow("every bit set: code 63")
        << true << -1 << true << QList<int>{}
        << title + QStringList{"SDI-Status Word: 0xffffffff"} + locked
               + QStringList{"SDI format:", "", "Video format:", ""} + emptyGroupRows(4);
    QTest::newRow("high bits over code 0") << true << 0x7fffffc0 << false << QList<int>{}
                                           << title + locked
                                                  + QStringList{"SDI format:", "SD", "Video format:", "525i/59,49"}
                                                  + emptyGroupRows(4);
}

void TestSdiInterfaceView::textsByStatusWord()
{
    QFETCH(bool, locked);
    QFETCH(int, word);
    QFETCH(bool, debug);
    QFETCH(QList<int>, available);
    QFETCH(QStringList, expected);
    Screen screen(0);
    InstalledDevice installed;
    installed.device.setSdiLocked(locked);
    installed.device.setSdiStatus(word);
    for (int group : available)
        installed.device.setSdiGroupAvailable(group, true);
    // Created before the scene and so destroyed after the view: debug stays as the row wants it
    // while the texts are read and while the view paints.
    const DebugScope debugScope(debug);
    SdiScene scene;
    auto view = scene.view(10, 10, 230, 240);
    QCOMPARE(texts(view->getTextLines()), expected);
    // Nothing is compared after this; it runs the painting over each row's texts, the empty ones
    // included.
    paintAll(*view);
}

// With nothing scripted the desktop's FPGA answers: locked, status word 0, no group.
void TestSdiInterfaceView::desktopDeviceShowsLockedSd()
{
    Screen screen(0);
    Cyclone cyclone;
    g_cyclone = &cyclone;
    SdiScene scene;
    auto view = scene.view(10, 10, 230, 240);
    const QStringList shown = texts(view->getTextLines());
    // Reset before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the global pointing at a destroyed local.
    g_cyclone = nullptr;
    QCOMPARE(shown, QStringList({"SDI Interface", "Input:", "locked", "SDI format:", "SD", "Video format:",
                                 "525i/59,49"})
                        + emptyGroupRows(4));
}

void TestSdiInterfaceView::everyFormatCodeHasItsTexts()
{
    InstalledDevice installed;
    // Runs through all values of six bits, so codes 52 to 63 are checked to have no text.
    for (int code = 0; code < 64; ++code) {
        // The bits above the code do not count.
        installed.device.setSdiStatus(code | 0x1c0);
        const bool named = code < int(std::size(TypedVideoFormats));
        // QByteArray turns a null pointer into an empty array, which equals an empty string, so
        // either answer passes for a code without text.
        QCOMPARE(QByteArray(getVideoFormat()), named ? QByteArray(TypedVideoFormats[code]) : QByteArray());
        QCOMPARE(QByteArray(getSdiFormat()), named ? typedStandard(code) : QByteArray());
    }
    // A valid code without a lock must give no text from either function.
    installed.device.setSdiLocked(false);
    installed.device.setSdiStatus(0x19);
    QCOMPARE(QByteArray(getVideoFormat()), QByteArray());
    QCOMPARE(QByteArray(getSdiFormat()), QByteArray());
}

// The sizes follow the tighter side of the 230 x 240 box. For 800 x 360 the width would allow 34,
// but 360 / 240 x 10 gives 15. For 150 x 150 the result would be 6, so the minimum of 10 applies.
void TestSdiInterfaceView::fontAndLayoutFollowTheViewSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("the layout's own box") << QSize(230, 240) << 10;
    QTest::newRow("twice the box") << QSize(460, 480) << 20;
    QTest::newRow("one and a half, wider") << QSize(800, 360) << 15;
    QTest::newRow("the least size: at least 10") << QSize(150, 150) << 10;
    QTest::newRow("1 x 1") << QSize(1, 1) << 10;
}

// Rows are a tenth of the unit apart, the title two; the columns sit at 110 and 170
// hundredths of the unit.
void TestSdiInterfaceView::fontAndLayoutFollowTheViewSize()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    Screen screen(0);
    InstalledDevice installed;
    // Index 3 is the fourth and last group, so the final line reads "Ch 3/4" and not a dash.
    installed.device.setSdiGroupAvailable(3, true);
    SdiScene scene;
    auto view = scene.view(10, 20, size.width(), size.height());
    QCOMPARE(view->getFont()->getSize(), fontSize);
    const int unit = fontSize * 10;
    QCOMPARE(view->getUnit(), unit);
    const std::vector<SdiInterfaceView::TextLine> lines = view->getTextLines();
    // The title, three label and value pairs, and four groups of three texts: 19 lines.
    QCOMPARE(int(lines.size()), 1 + 2 + 2 + 2 + 4 * 3);
    QCOMPARE(QPoint(lines[0].x, lines[0].y), QPoint(10, 20 + unit / 5));
    QCOMPARE(QPoint(lines[2].x, lines[2].y), QPoint(10 + unit * 110 / 100, 20 + unit * 2 / 5));
    const SdiInterfaceView::TextLine& lastGroup = lines.back();
    QCOMPARE(lastGroup.text, QByteArray("Ch 3/4"));
    // The groups start three rows below the lock state, so the fourth is six rows below it. With a
    // unit of 100 that is (180, 120).
    QCOMPARE(QPoint(lastGroup.x, lastGroup.y), QPoint(10 + unit * 170 / 100, 20 + unit * 2 / 5 + 6 * unit / 10));
    paintAll(*view);
}

void TestSdiInterfaceView::screenShowsTheTextsOnTheBackground_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("wide") << 0;
    QTest::newRow("tall") << 1;
}

// The view's area holds the background and the texts of this frame, however the frame
// before looked.
void TestSdiInterfaceView::screenShowsTheTextsOnTheBackground()
{
    QFETCH(int, format);
    Screen screen(format);
    InstalledDevice installed;
    // A 3G code, for the longer list of eight groups.
    installed.device.setSdiStatus(0x19);
    SdiScene scene;
    const QRect area(20, 30, 230, 240);
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    // A colour foreign to the view: a pixel that neither paint pass covers keeps it and fails the
    // comparison.
    InstrumentViewTest::fillScreen(area, 0xff123456u);
    view->paintStaticBackground();
    view->paintDynamic();
    // The reference surface begins at the view's corner, while the text lines hold screen
    // positions, hence the subtraction of the area's origin.
    QVERIFY(InstrumentViewTest::showsDrawing(
        area.x(), area.y(), area.width(), area.height(), getSM502SchemeColor(SchemeColor1),
        [&](uint32_t* surface, const tagPitch& pitch) {
            for (const SdiInterfaceView::TextLine& line : view->getTextLines())
                view->getFont()->drawTextOffscreen(surface, pitch, line.x - area.x(), line.y - area.y(),
                                                   line.text.constData());
        }));
}

void TestSdiInterfaceView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("debug");
    for (int format : {0, 1}) {
        const char* screenName = format == 0 ? "wide" : "tall";
        QTest::addRow("%s 3G", screenName) << format << true << 0x19 << false;
        QTest::addRow("%s HD", screenName) << format << true << 0x49 << false;
        QTest::addRow("%s unlocked", screenName) << format << false << 0 << false;
        QTest::addRow("%s debug", screenName) << format << true << 0x19 << true;
    }
}

// The view with its frame, groups 1 and 2 carrying audio.
void TestSdiInterfaceView::pictures()
{
    QFETCH(int, format);
    QFETCH(bool, locked);
    QFETCH(int, word);
    QFETCH(bool, debug);
    Screen screen(format);
    InstalledDevice installed;
    installed.device.setSdiLocked(locked);
    installed.device.setSdiStatus(word);
    installed.device.setSdiGroupAvailable(0, true);
    installed.device.setSdiGroupAvailable(1, true);
    const DebugScope debugScope(debug);
    SdiScene scene;
    const QRect area(20, 20, 230, 240);
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    paintAll(*view);
    // Eight pixels more on each side take in the frame around the view, which makes the picture
    // 246 x 256.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    // The row's name becomes the file name, "wide 3G" turning into "wide-3G". Renaming a row
    // therefore also needs its stored picture renamed.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Saved before the comparison, so that the picture is there to look at when it differs.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "sdiinterfaceview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "sdiinterfaceview", name));
}

QUILLON_TEST(TestSdiInterfaceView)
#include "tst_sdiinterfaceview.moc"
