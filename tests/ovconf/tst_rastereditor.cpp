/*
 * Drives the main window's raster editor through synthesized drag and mouse events and checks
 * three things: the calls a fake plug-in recorded, the resulting frame geometry, and pixels of
 * grabbed images. The fake in slot 0 plays the plug-in side: a test scripts its answers, triggers
 * the editor, then reads the call log as text such as "AddInstrument(PeakMeter, Audio 1, ...)".
 * Every test starts from a fresh window with an editor of 320 by 180 pixels and 32 by 18 cells, so
 * one average cell is 10 pixels and expected values can be worked out by hand. Answers must be
 * scripted before the action that asks for them, and the log is cleared after the setup so that
 * only the tested step is counted.
 */
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/cinstrumentwidget.h"
#include "ovconf/cmenuwidget.h"
#include "ovconf/instrumentbutton.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/myclosebutton.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/settings.h"
#include "ovconf/unifiedlistwidget.h"

#include <QDataStream>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

// Fixture raster tables: uneven cells of 10 by 10 pixels on average, 32 by 18 of them.
QVariantMap rasterAxis(int cells, double small, double large)
{
    // Cells alternate between the two sizes, starting with the small one. With an even count the
    // average is exact: 32 cells of 9 and 11 give 320 pixels, 18 cells of 8 and 12 give 180.
    QVariantList values;
    for (int i = 0; i < cells; ++i)
        values.append(i % 2 ? large : small);
    return QVariantMap{{QStringLiteral("values"), values}};
}

// One entry of the plug-in's position answer. The editor's frame is the pixel rectangle grown by 2
// on each side, so pixel (52, 32, 56, 36) shows up as a frame at (50, 30, 60, 40); the tests rely
// on that offset throughout. The fixed colour has far more blue than red, which the outline checks
// compare.
QVariantMap positionRecord(const QString& name, const QString& group, const QRect& pixel, const QRect& raster,
                     bool focus = false)
{
    return QVariantMap{{"internalName", name}, {"groupName", group}, {"red", 40},   {"green", 120},
                       {"blue", 220},          {"alpha", 255},       {"focus", focus}, {"pixel", pixel},
                       {"raster", raster}};
}

// Wraps the entries in the map form that the fake takes as one answer to QueryInstrumentPositions.
QVariant positions(const QVariantList& records)
{
    return QVariantMap{{QStringLiteral("records"), records}};
}

// Builds the bytes of a dragged instrument: picture, name, group, default size, minimum size and a
// flag, in that order. The order and types must match what the editor reads, because QDataStream
// stores no field names.
QByteArray instrumentPayload(const QSize& defaultSize, const QSize& minimumSize)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream's encoding depends on its version, so writer and reader must agree on it; a
    // newer default here could change the bytes of the same values.
    stream.setVersion(QDataStream::Qt_4_8);
    QImage picture(QSize(12, 6), QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    stream << QPixmap::fromImage(picture) << QStringLiteral("PeakMeter") << QStringLiteral("Audio 1") << defaultSize
           << minimumSize << true;
    return bytes;
}

// A dragged preset carries a picture and the path of the preset file. The picture is null here,
// which still writes its marker, so the path stays the second field.
QByteArray presetPayload()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream << QPixmap() << QStringLiteral("/w/ov5h/preset/LIVE.XML");
    return bytes;
}

// Takes a global point and maps it at the moment of the call. A frame moves and resizes under the
// pointer during a drag, so a local point worked out beforehand would be wrong for the next event.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    // Qt reports no causing button for a move; the buttons held down travel separately in the
    // buttons argument, which is what tells a drag from hovering.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    // Delivery is synchronous, so the effects can be checked on return. It also means that the
    // widget may have been deleted by its own handler by then.
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The raster editor of the main window with the fake plug-ins: conversion and snap
// tables, drops, frames from the plug-in, and the frames' own drag rules.
class TestRasterEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each of its data rows, so no row
    // sees frames or call logs left by another. The slots ending in _data only fill the table for
    // the function of the same name.
    void init();
    void cleanup();
    void conversion_data();
    void conversion();
    void emptyTablesRefuseEverything();
    void subtractKeepsTheLargerRemainder_data();
    void subtractKeepsTheLargerRemainder();
    void snapNeedsNinetyPercent_data();
    void snapNeedsNinetyPercent();
    void drops_data();
    void drops();
    void snapPlaceShowsOverTheView();
    void framesFromThePositions();
    void positionsWithoutArray();
    void zones_data();
    void zones();
    void moveKeepsTheSizeAndTheEdge();
    void closeButtonFollowsTheHeldFrame_data();
    void closeButtonFollowsTheHeldFrame();
    void oneCellIsRedAndSpringsBack();
    void onlyFrameStaysSelectedAfterSpringingBack();
    void release_data();
    void release();
    void closeButtonRemovesTheInstrument();
    void singleUncheckedFrameIsRemoved();
    void selectedFrameScreenshot();

private:
    FakeInstrumentsControl* fake() const { return OvConfTest::fakeInSlot(0); }
    // The pattern is anchored at the start and ends with the opening bracket, so a name matches
    // whole calls only and not a longer name that begins the same way. Only the fake in slot 0 is
    // searched.
    QStringList calls(const QString& name) const
    {
        return fake()->calls().filter(QRegularExpression(QStringLiteral("^") + name + QStringLiteral("\\(")));
    }
    void showFrames(const QVariantList& records);
    // Sends a drag event of a payload to the editor; whether it was accepted.
    bool sendDrag(QEvent::Type type, const QString& format, const QByteArray& bytes, const QPoint& at);
    // The index counts frames, not position records: an entry that gets no frame shifts the
    // following ones down. Fetch the pointer again after the frames are rebuilt, since the old
    // buttons are deleted then.
    InstrumentButton* frame(int index) const { return m_editor->getFrames().at(size_t(index)); }

    // The declaration order matters if cleanup did not run: members are destroyed in reverse, so
    // the window goes before the bundle with the plug-ins and before the home folder. The editor
    // pointer below is borrowed from the window and dangles once the window is reset.
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
    CInstrumentWidget* m_editor = nullptr;
};

// Home folder and plug-in bundle come first because the settings and the window are started on top
// of them. A failing QVERIFY returns from this function at once, so the later steps can count on
// the earlier ones.
void TestRasterEditor::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    g_bFullScreenMode = false;
    OvConfTest::startSettings();
    g_Settings->setHorizontalScreen(true);
    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_editor = m_window->instrumentWidget();
    // The size has to equal the sums of the cell tables set below, 320 by 180. With any other size
    // the average cell would no longer fit the editor and the expected cells in the data rows
    // would be wrong.
    m_editor->setGeometry(500, 400, 320, 180);
    QVERIFY(fake());
    fake()->setAnswers(QStringLiteral("GetRasterPixelArray"), {rasterAxis(32, 9, 11), rasterAxis(18, 8, 12)});
    fake()->setAnswers(QStringLiteral("SetSelectedInstrument"), {true});
    // The window was built before these tables were scripted, so they are read again here to
    // replace whatever the editor got while it was constructed.
    m_editor->readRasterArray();
    fake()->clearCalls();
}

// Takes things down in the reverse order of use: the application forgets the window before it is
// destroyed, the plug-in slots are emptied once no window uses them, and the folders go last. The
// globals are reset because they outlive the test object and would leak into the next test.
void TestRasterEditor::cleanup()
{
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    g_bFullScreenMode = false;
    g_MenuPageIsVisible = false;
    m_bundle.reset();
    m_home.reset();
}

// Puts the editor into a known state with one frame per record, or with none for an empty list.
// The null argument leaves out the menu widget, and the log is cleared so that the calls made
// while building are not mistaken for those of the tested action.
void TestRasterEditor::showFrames(const QVariantList& records)
{
    fake()->setAnswers(QStringLiteral("QueryInstrumentPositions"), {positions(records)});
    m_editor->showInstruments(nullptr);
    fake()->clearCalls();
}

// Sends one step of a drag. QApplication passes DragMove and Drop on to the widget that accepted
// the last DragEnter, so callers have to send a DragEnter first if a later step is to reach the
// editor.
bool TestRasterEditor::sendDrag(QEvent::Type type, const QString& format, const QByteArray& bytes, const QPoint& at)
{
    QMimeData mime;
    mime.setData(format, bytes);
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    else
        event = std::make_unique<QDropEvent>(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Cleared first so that a true result can only come from a handler that accepted the event.
    event->setAccepted(false);
    QApplication::sendEvent(m_editor, event.get());
    return event->isAccepted();
}

void TestRasterEditor::conversion_data()
{
    QTest::addColumn<QRect>("pixel");
    QTest::addColumn<QRect>("raster");
    QTest::addColumn<QRect>("snapped");

    // Position and size are divided by 10 and rounded on their own: x 25 gives 2.5 and so cell 3,
    // y 14 gives cell 1, the size 30 by 21 gives 3 by 2 cells. The snapped rectangle is the cells
    // times 10 with its corner shifted by 2, hence (32, 12, 30, 20).
    QTest::newRow("inside") << QRect(25, 14, 30, 21) << QRect(3, 1, 3, 2) << QRect(32, 12, 30, 20);
    QTest::newRow("halves round up") << QRect(15, 25, 45, 35) << QRect(2, 3, 5, 4) << QRect(22, 32, 50, 40);
    // The start is clamped to cell 0 and the size shrinks with it: of a width of 40 beginning at
    // -15 only 25 pixels lie inside, which round up to 3 cells and not 4.
    QTest::newRow("negative starts at cell 0") << QRect(-15, -5, 40, 30) << QRect(0, 0, 3, 3) << QRect(2, 2, 30, 30);
    // The start at cell (30, 17) is valid, but 5 by 5 cells would run past the last one, so the
    // size is cut to the 2 columns and 1 row that are left.
    QTest::newRow("beyond the raster is clamped") << QRect(300, 170, 50, 50) << QRect(30, 17, 2, 1)
                                                   << QRect(302, 172, 20, 10);
    // The start stops at the cell counts themselves, one past the last index, and the size becomes
    // 0. The conversion still reports success, so a caller has to look at the size to notice that
    // nothing is left.
    QTest::newRow("wholly beyond") << QRect(400, 300, 20, 20) << QRect(32, 18, 0, 0) << QRect(322, 182, 0, 0);
}

// The average cell size, not each cell's own, converts.
void TestRasterEditor::conversion()
{
    QFETCH(QRect, pixel);
    QFETCH(QRect, raster);
    QFETCH(QRect, snapped);
    QRect gotRaster;
    QRect gotSnapped;
    QVERIFY(m_editor->convertPixelToRaster(pixel, &gotRaster, &gotSnapped));
    QCOMPARE(gotRaster, raster);
    QCOMPARE(gotSnapped, snapped);
    // Both results are optional: a caller that only wants to know whether the raster can convert
    // may pass null for them.
    QVERIFY(m_editor->convertPixelToRaster(pixel, nullptr, nullptr));
}

// Without a cell table nothing converts and no drop or frame commit reaches the plug-in.
void TestRasterEditor::emptyTablesRefuseEverything()
{
    // The answer claims 32 cells but carries no values. The table must follow the values and stay
    // empty, or later conversions would work with cells that do not exist.
    fake()->setAnswers(QStringLiteral("GetRasterPixelArray"),
                       {QVariantMap{{"values", QVariantList{}}, {"count", 32}}});
    m_editor->readRasterArray();
    QVERIFY(m_editor->getRasterVectorWidth()->empty());
    // Both start out non-null so that the check below proves that a failed conversion overwrites
    // its results with null rectangles instead of leaving old ones in place.
    QRect raster(1, 1, 1, 1);
    QRect snapped(1, 1, 1, 1);
    QVERIFY(!m_editor->convertPixelToRaster(QRect(10, 10, 50, 50), &raster, &snapped));
    QVERIFY(raster.isNull() && snapped.isNull());

    fake()->setAnswers(QStringLiteral("AddInstrument"), {true});
    sendDrag(QEvent::DragEnter, g_instrumentMimeType, instrumentPayload(QSize(60, 40), QSize(20, 20)),
             QPoint(100, 100));
    // The move is still accepted without a raster; it is the drop that is refused. Acceptance of a
    // move therefore does not mean that a place was found.
    QVERIFY(sendDrag(QEvent::DragMove, g_instrumentMimeType, instrumentPayload(QSize(60, 40), QSize(20, 20)),
                     QPoint(100, 100)));
    QVERIFY(!sendDrag(QEvent::Drop, g_instrumentMimeType, instrumentPayload(QSize(60, 40), QSize(20, 20)),
                      QPoint(100, 100)));
    QVERIFY(calls("AddInstrument").isEmpty());

    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 56, 36), QRect(5, 3, 6, 4))});
    fake()->setAnswers(QStringLiteral("UpdateInstrumentSize"), {true});
    InstrumentButton* moved = frame(0);
    const QRect before = moved->geometry();
    const QPoint centre = moved->mapToGlobal(moved->rect().center());
    sendMouse(moved, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(moved, QEvent::MouseMove, centre + QPoint(40, 30), Qt::LeftButton);
    // The frame is marked invalid during the drag already, and that is why the release sends
    // nothing and puts back the old geometry.
    QVERIFY(!moved->getIsValidRect());
    sendMouse(moved, QEvent::MouseButtonRelease, centre + QPoint(40, 30), Qt::NoButton);
    QVERIFY(calls("UpdateInstrumentSize").isEmpty());
    QCOMPARE(moved->geometry(), before);
}

void TestRasterEditor::subtractKeepsTheLargerRemainder_data()
{
    QTest::addColumn<QRect>("candidate");
    QTest::addColumn<QRect>("obstacle");
    QTest::addColumn<QRect>("expected");

    // The parts left and above are both 20 by 11 pixels, so their areas tie at 220 and the upper
    // one is kept. The remainder is 11 and not 10 high because it keeps the one pixel line it
    // shares with the obstacle's edge.
    QTest::newRow("tie goes to the vertical cut") << QRect(0, 0, 20, 20) << QRect(10, 10, 20, 20) << QRect(0, 0, 20, 11);
    // The obstacle's rows 10 to 49 cover the candidate's rows 20 to 29 completely, so nothing
    // remains above or below and only the part to its left can be kept.
    QTest::newRow("span inside: horizontal only") << QRect(0, 20, 40, 10) << QRect(30, 10, 40, 40) << QRect(0, 20, 31, 10);
    // Left of the obstacle 81 by 20, or 1620 pixels, remain; above it 100 by 11, or 1100. The
    // larger area wins.
    QTest::newRow("horizontal larger") << QRect(0, 0, 100, 20) << QRect(80, 10, 50, 50) << QRect(0, 0, 81, 20);
    // The obstacle's last column is 59 and the candidate's is 89. The remainder starts on the
    // shared column 59 and keeps the candidate's right edge, which makes it 31 wide.
    QTest::newRow("right of the obstacle") << QRect(50, 0, 40, 40) << QRect(0, 0, 60, 60) << QRect(59, 0, 31, 40);
    QTest::newRow("below the obstacle") << QRect(0, 50, 100, 40) << QRect(0, 0, 100, 60) << QRect(0, 59, 100, 31);
    // The two do not touch, as the obstacle ends at x 259. Only the editor's width of 320 cuts
    // here: from x 280 there is room for 40 of the 80 pixels.
    QTest::newRow("clipped to the editor") << QRect(280, 100, 80, 40) << QRect(200, 0, 60, 120)
                                          << QRect(280, 100, 40, 40);
}

void TestRasterEditor::subtractKeepsTheLargerRemainder()
{
    QFETCH(QRect, candidate);
    QFETCH(QRect, obstacle);
    QFETCH(QRect, expected);
    QCOMPARE(m_editor->SubtrackRect(candidate, obstacle), expected);
}

void TestRasterEditor::snapNeedsNinetyPercent_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");

    // The frame at x 100 leaves 81 pixels of the candidate's width.
    QTest::newRow("90 % of the width") << QSize(90, 30) << QRect(20, 10, 81, 40);
    // 90 percent of 91 is 81.9, just more than the 81 pixels left, while 90 percent of 90 is
    // exactly 81 and passes. A null rectangle means that no place was found.
    QTest::newRow("89 % of the width") << QSize(91, 30) << QRect();
    // The height stays at the candidate's 40, as the frame only cuts the width. For a minimum of
    // 45 at least 40.5 is needed, for 44 only 39.6, so the limit lies between these two rows.
    QTest::newRow("height below 90 %") << QSize(40, 45) << QRect();
    QTest::newRow("height at 90 %") << QSize(40, 44) << QRect(20, 10, 81, 40);
}

void TestRasterEditor::snapNeedsNinetyPercent()
{
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    showFrames({positionRecord("Dial", "Audio 1", QRect(102, 2, 46, 176), QRect(10, 0, 5, 18))});
    // Makes sure that the obstacle is the rectangle grown by 2 pixels, since the 81 pixels in the
    // table are counted up to its left edge at x 100.
    QCOMPARE(frame(0)->getInnerRect(), QRect(100, 0, 50, 180));
    QCOMPARE(m_editor->findRect(QRect(20, 10, 100, 40), minimum, QPoint()), expected);
}

void TestRasterEditor::drops_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("moveFirst");
    QTest::addColumn<bool>("pluginAccepts");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("expected");

    const QByteArray instrument = instrumentPayload(QSize(60, 40), QSize(20, 20));
    // The default size of 60 by 40 centred on the drop point (100, 60) starts at (70, 40), which
    // is cell (7, 4) with 6 by 4 cells.
    const QStringList add{"AddInstrument(PeakMeter, Audio 1, true, 7, 4, 6, 4)"};
    QTest::newRow("instrument after a move") << g_instrumentMimeType << instrument << true << true << true << add;
    QTest::newRow("instrument where no move found a place")
        << g_instrumentMimeType << instrumentPayload(QSize(60, 40), QSize(400, 20)) << true << true << false
        << QStringList();
    // Here the plug-in is asked and says no: the call is in the log, yet the drop is not accepted
    // and no frame appears.
    QTest::newRow("instrument refused") << g_instrumentMimeType << instrument << true << false << false << add;
    // One byte less cuts the last field, the flag. Every earlier field still reads correctly, so
    // the row checks that the stream's status after the last read decides, and not just the name
    // or sizes.
    QTest::newRow("truncated instrument") << g_instrumentMimeType << instrument.left(instrument.size() - 1) << true
                                          << true << false << QStringList();
    QTest::newRow("garbled picture") << g_instrumentMimeType << QByteArray::fromHex("00000001deadbeef") << true << true
                                     << false << QStringList();
    QTest::newRow("preset") << g_presetMimeType << presetPayload() << true << true << true
                            << QStringList{"LoadPreset(/w/ov5h/preset/LIVE.XML)"};
    // Ten bytes hold the null picture's marker, the length of the path and its first character, so
    // the string announces more than follows and the read fails.
    QTest::newRow("truncated preset") << g_presetMimeType << presetPayload().left(10) << true << true << false
                                      << QStringList();
    QTest::newRow("another type") << QStringLiteral("text/plain") << QByteArray("PeakMeter") << true << true << false
                                  << QStringList();
}

// Synthesized drag events: an instrument lands in the cells the last drag move found,
// a preset is loaded into every plug-in, anything else adds nothing.
void TestRasterEditor::drops()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);
    QFETCH(bool, moveFirst);
    QFETCH(bool, pluginAccepts);
    QFETCH(bool, accepted);
    QFETCH(QStringList, expected);
    showFrames({});
    // Slot 1 holds a second plug-in with a log of its own. It is needed to see that a preset goes
    // to more than the one plug-in behind the editor.
    FakeInstrumentsControl* menu = OvConfTest::fakeInSlot(1);
    menu->clearCalls();
    menu->setAnswers(QStringLiteral("LoadPreset"), {true});
    fake()->setAnswers(QStringLiteral("LoadPreset"), {true});
    fake()->setAnswers(QStringLiteral("AddInstrument"), {pluginAccepts});
    // What the plug-in reports once an instrument has been added; an accepted instrument drop asks
    // for it and builds the new frame from it.
    fake()->setAnswers(QStringLiteral("QueryInstrumentPositions"),
                       {positions({positionRecord("PeakMeter#1", "Audio 1", QRect(72, 42, 56, 36), QRect(7, 4, 6, 4))})});
    const QPoint at(100, 60);
    if (moveFirst) {
        sendDrag(QEvent::DragEnter, format, payload, at);
        sendDrag(QEvent::DragMove, format, payload, at);
    }
    QCOMPARE(sendDrag(QEvent::Drop, format, payload, at), accepted);
    QStringList made = calls("AddInstrument") + calls("LoadPreset");
    QCOMPARE(made, expected);
    QVERIFY(m_editor->getSnapLabel()->isHidden());
    // The count stays 0 after an accepted preset too, although the plug-in would now name one
    // instrument: only an instrument drop rebuilds the frames here.
    QCOMPARE(m_editor->getNumberOfInstruments(), accepted && format == g_instrumentMimeType ? 1 : 0);
    if (format == g_presetMimeType)
        QCOMPARE(menu->calls().filter("LoadPreset").size(), accepted ? 1 : 0);
}

// The plug-in's view is made after the editor and lies over it: the place a drag would
// take must still show on top of it.
void TestRasterEditor::snapPlaceShowsOverTheView()
{
    showFrames({});
    QWidget* view = g_pInstruments[0]->GetWidget();
    // The stacking only matters because the view is a child of the same editor as the snap label;
    // without this check the pixel comparison could pass for the wrong reason.
    QVERIFY(view && view->parentWidget() == m_editor);
    const QByteArray payload = instrumentPayload(QSize(60, 40), QSize(20, 20));
    sendDrag(QEvent::DragEnter, g_instrumentMimeType, payload, QPoint(100, 60));
    QVERIFY(sendDrag(QEvent::DragMove, g_instrumentMimeType, payload, QPoint(100, 60)));
    const QImage shot = m_editor->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("snapPlaceShowsOverTheView") + QStringLiteral("/snap.png")));
    // White at 200 of 255 over the view's blue.
    const QColor place = shot.pixelColor(m_editor->getSnapRect().center());
    // The place is about 40 pixels high, so 40 below its centre lies outside it and shows the bare
    // view. White at 200 of 255 lifts a channel of value c by 200 - 0.78 c, which leaves plenty of
    // room for the limits below as long as the view is dark in red and green.
    const QColor beside = shot.pixelColor(m_editor->getSnapRect().center() + QPoint(0, 40));
    QVERIFY2(place.red() > beside.red() + 100 && place.green() > beside.green() + 80,
             qPrintable(place.name() + beside.name()));
}

// "InfoInstrument" gets no frame; the focused entry is clicked and its group made active.
void TestRasterEditor::framesFromThePositions()
{
    fake()->setAnswers(QStringLiteral("QueryInstrumentPositions"),
                       {positions({positionRecord("PeakMeter", "Audio 1", QRect(12, 12, 56, 36), QRect(1, 1, 6, 4)),
                                   positionRecord("InfoInstrument", "System", QRect(0, 160, 320, 20), QRect(0, 16, 32, 2)),
                                   positionRecord("Dial", "Audio 2", QRect(152, 12, 76, 56), QRect(15, 1, 8, 6), true)})});
    // Here the menu widget is passed, unlike in showFrames, because the active group is one of the
    // things checked.
    m_editor->showInstruments(m_window->menuWidget());
    QCOMPARE(m_editor->getNumberOfInstruments(), 2);
    QCOMPARE(frame(0)->geometry(), QRect(10, 10, 60, 40));
    // Index 1 is the third record, since the second one got no frame.
    QCOMPARE(frame(1)->getRasterRect(), QRect(15, 1, 8, 6));
    QVERIFY(frame(1)->isChecked());
    QVERIFY(!frame(0)->isChecked());
    QVERIFY(!frame(1)->getCloseButton()->isHidden());
    QVERIFY(frame(0)->getCloseButton()->isHidden());
    QCOMPARE(calls("SetSelectedInstrument"), QStringList{"SetSelectedInstrument(Dial, Audio 2)"});
    QCOMPARE(m_window->getActiveGroupName(), QStringLiteral("Audio 2"));
    // The plug-in allocated the position array, so each query has to be paired with one release: a
    // missing call would leak it, a second would free it twice.
    QCOMPARE(calls("FreeInstrumentPositions").size(), 1);

    // A later refresh moves the frames the plug-in names, and only those.
    fake()->setAnswers(QStringLiteral("QueryInstrumentPositions"),
                       {positions({positionRecord("Dial", "Audio 2", QRect(202, 12, 76, 56), QRect(20, 1, 8, 6)),
                                   positionRecord("Dial", "Audio 1", QRect(2, 2, 6, 6), QRect(0, 0, 1, 1))})});
    m_editor->updateInstrumentPositions();
    QCOMPARE(frame(1)->geometry(), QRect(200, 10, 80, 60));
    QCOMPARE(frame(0)->geometry(), QRect(10, 10, 60, 40));
    QVERIFY(calls("QueryInstrumentPositions").contains("QueryInstrumentPositions(ptr, ptr, true)"));
}

// A count above 0 with a null array builds nothing.
void TestRasterEditor::positionsWithoutArray()
{
    // The count and the array contradict each other on purpose. Code that trusts the count alone
    // would read through the null pointer, in the first build as well as in the later refresh.
    fake()->setAnswers(QStringLiteral("QueryInstrumentPositions"),
                       {QVariantMap{{"records", QVariantList{QVariantMap{{"internalName", "x"}}}},
                                    {"nullArray", true}, {"count", 3}}});
    m_editor->showInstruments(nullptr);
    QCOMPARE(m_editor->getNumberOfInstruments(), 0);
    m_editor->updateInstrumentPositions();
    // With no frames there is nothing to choose, so the removal reports false.
    QVERIFY(!m_editor->removeInstrument());
}

void TestRasterEditor::zones_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("cursor");

    const QSize frame(80, 60);
    // Zones are numbered clockwise from the top-left corner, corners even and edges odd, with 8
    // for the inside. A corner reaches as far as a squared distance of 25: (5, 0) and (3, 4) both
    // lie exactly on it, while (6, 0) gives 36 and falls to the top edge.
    QTest::newRow("corner at squared distance 25") << frame << QPoint(5, 0) << 0 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top edge at 36") << frame << QPoint(6, 0) << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("corner at 3, 4") << frame << QPoint(3, 4) << 0 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top right") << frame << QPoint(79, 0) << 2 << int(Qt::SizeBDiagCursor);
    QTest::newRow("right edge") << frame << QPoint(78, 30) << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("bottom right") << frame << QPoint(76, 57) << 4 << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom edge") << frame << QPoint(40, 55) << 5 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom left") << frame << QPoint(0, 59) << 6 << int(Qt::SizeBDiagCursor);
    // An edge is 5 pixels deep from its outermost line, so x 5 still resizes and x 6 in the last
    // full-size row moves the frame.
    QTest::newRow("left edge") << frame << QPoint(5, 30) << 7 << int(Qt::SizeHorCursor);
    QTest::newRow("inside") << frame << QPoint(6, 30) << 8 << int(Qt::SizeAllCursor);
    // In a frame 8 pixels wide the corner areas overlap: (4, 0) has a squared distance of 16 to
    // the top-left corner and 9 to the top-right one. The top-left one wins although it is farther
    // away, so the order of the tests decides, not the distance.
    QTest::newRow("small frame, corner wins") << QSize(8, 8) << QPoint(4, 0) << 0 << int(Qt::SizeFDiagCursor);
    QTest::newRow("small frame, far corner") << QSize(8, 8) << QPoint(7, 7) << 4 << int(Qt::SizeFDiagCursor);
}

// Points in the frame's coordinates; hovering only sets the cursor.
void TestRasterEditor::zones()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(int, zone);
    QFETCH(int, cursor);
    // The record is 4 pixels smaller each way so that the frame, grown by 2 on each side, gets
    // exactly the size of the row.
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(QPoint(102, 52), size - QSize(4, 4)), QRect(10, 5, 8, 6))});
    InstrumentButton* button = frame(0);
    QCOMPARE(button->size(), size);
    const QPoint global = button->mapToGlobal(point);
    QCOMPARE(int(button->findMouseBehavior(global)), zone);
    sendMouse(button, QEvent::MouseMove, global, Qt::NoButton);
    QCOMPARE(int(button->cursor().shape()), cursor);
    // No button is held, so the move must not select, resize or otherwise involve the plug-in.
    QVERIFY(fake()->calls().isEmpty());
}

// A move keeps width and height where snapping would round them, and is held inside the
// right and bottom edges.
void TestRasterEditor::moveKeepsTheSizeAndTheEdge()
{
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 61, 36), QRect(5, 3, 6, 4))});
    InstrumentButton* button = frame(0);
    QCOMPARE(button->geometry(), QRect(50, 30, 65, 40));
    const QPoint centre = button->mapToGlobal(button->rect().center());
    sendMouse(button, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    QCOMPARE(int(button->getMouseBehavior()), int(InstrumentButton::Move));
    sendMouse(button, QEvent::MouseMove, centre + QPoint(23, 14), Qt::LeftButton);
    // The corner goes from (50, 30) to (73, 44), which rounds to cell (7, 4) and snaps to (72,
    // 42). Only the position is snapped: the width stays 65, where rounding would have made it 70.
    QCOMPARE(button->geometry(), QRect(72, 42, 65, 40));
    // The offset counts from the press point, not from the previous move, and would carry the
    // frame far out of the editor. Held at the corner it is 7 whole cells or 70 pixels wide
    // instead of 65, and it ends within one cell of both edges.
    sendMouse(button, QEvent::MouseMove, centre + QPoint(400, 300), Qt::LeftButton);
    QCOMPARE(button->width(), 70);
    QCOMPARE(button->height(), 40);
    QVERIFY(qAbs(button->geometry().right() - m_editor->rect().right()) <= 10);
    QVERIFY(qAbs(button->geometry().bottom() - m_editor->rect().bottom()) <= 10);
}

void TestRasterEditor::closeButtonFollowsTheHeldFrame_data()
{
    QTest::addColumn<QPoint>("grip");
    QTest::addColumn<QPoint>("drag");

    // The frame is 65 by 40 pixels, so (30, 20) lies inside, x 64 is its last column and y 0 its
    // first row. Every row shifts the top-right corner, by moving, widening or shrinking from the
    // top.
    QTest::newRow("move") << QPoint(30, 20) << QPoint(60, 50);
    QTest::newRow("right edge") << QPoint(64, 20) << QPoint(50, 0);
    QTest::newRow("top edge") << QPoint(30, 0) << QPoint(0, 20);
}

// While a frame is held, its close button stays in the frame's top-right corner and is
// drawn there, not where the frame was at the press.
void TestRasterEditor::closeButtonFollowsTheHeldFrame()
{
    QFETCH(QPoint, grip);
    QFETCH(QPoint, drag);
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 61, 36), QRect(5, 3, 6, 4), true)});
    InstrumentButton* button = frame(0);
    MyCloseButton* close = button->getCloseButton();
    const QRect before = close->geometry();
    const QPoint press = button->mapToGlobal(grip);
    sendMouse(button, QEvent::MouseButtonPress, press, Qt::LeftButton);
    QVERIFY(button->getMouseBehavior() != InstrumentButton::None);
    sendMouse(button, QEvent::MouseMove, press + drag, Qt::LeftButton);
    const QRect held = button->geometry();
    // Without a changed corner the comparison below would also hold for a button that never moved.
    QVERIFY(held.topRight() != QRect(50, 30, 65, 40).topRight());
    QVERIFY(!close->isHidden());
    QCOMPARE(close->geometry(), QRect(held.right() - 12 - 3, held.top() + 4, 12, 12));

    const QImage shot = m_window->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("closeButtonFollowsTheHeldFrame") + QLatin1Char('/')
                      + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
    const QPoint editorAt = m_editor->mapTo(m_window.get(), QPoint(0, 0));
    // The cross is drawn at its new place; the old place shows the instrument view.
    const QImage cross = shot.copy(QRect(editorAt + close->geometry().topLeft(), close->size()));
    QVERIFY(OvConfTest::colourCount(cross) > 3);
    // The old place can only show the bare view if the frame has left it. Widening to the right
    // still covers it, so that row skips the check; the moved and the shrunk frame run it and must
    // leave a single colour there.
    if (!before.intersects(held)) {
        const QImage left = shot.copy(QRect(editorAt + before.topLeft(), before.size()));
        QCOMPARE(OvConfTest::colourCount(left), 1);
    }
    sendMouse(button, QEvent::MouseButtonRelease, press + drag, Qt::NoButton);
}

// Resizing to one cell is red while dragging and springs back with nothing sent.
void TestRasterEditor::oneCellIsRedAndSpringsBack()
{
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 56, 36), QRect(5, 3, 6, 4)),
                positionRecord("Dial", "Audio 1", QRect(202, 32, 56, 36), QRect(20, 3, 6, 4))});
    InstrumentButton* button = frame(0);
    const QRect before = button->geometry();
    const QPoint right = button->mapToGlobal(QPoint(button->width() - 1, 20));
    sendMouse(button, QEvent::MouseButtonPress, right, Qt::LeftButton);
    QCOMPARE(int(button->getMouseBehavior()), int(InstrumentButton::Right));
    // The frame is 60 wide, so pulling its right edge in by 50 leaves 10 pixels, a single cell.
    sendMouse(button, QEvent::MouseMove, right - QPoint(50, 0), Qt::LeftButton);
    QVERIFY(!button->getIsValidRect());
    QCOMPARE(button->property("propertyIsValidRect").toBool(), false);
    const QImage shot = m_window->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("oneCellIsRedAndSpringsBack") + QStringLiteral("/invalid.png")));
    const QPoint inside = button->geometry().center() + m_editor->mapTo(m_window.get(), QPoint(0, 0));
    // Red at 120 of 255 over the instrument view.
    const QColor fill = shot.pixelColor(inside);
    // One frame height below the centre is always outside the frame, so this is the view without
    // the fill. Red at 120 of 255 adds 120 - 0.47 r to a red value of r and lowers the blue.
    const QColor view = shot.pixelColor(inside + QPoint(0, button->height()));
    QVERIFY2(fill.red() > view.red() + 80 && fill.blue() < view.blue(), qPrintable(fill.name() + view.name()));
    sendMouse(button, QEvent::MouseButtonRelease, right - QPoint(50, 0), Qt::NoButton);
    QCOMPARE(button->geometry(), before);
    // The invalid mark must go together with the geometry; otherwise the restored frame would stay
    // red.
    QVERIFY(button->getIsValidRect());
    QVERIFY(calls("UpdateInstrumentSize").isEmpty());
}

// The edge pulled up to one cell leaves the pointer below the shrunk frame, so the release
// clicks nothing; the only frame keeps its outline together with its close button.
void TestRasterEditor::onlyFrameStaysSelectedAfterSpringingBack()
{
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 56, 36), QRect(5, 3, 6, 4), true)});
    InstrumentButton* button = frame(0);
    QVERIFY(button->isChecked());
    const QRect before = button->geometry();
    const QPoint bottom = button->mapToGlobal(QPoint(20, button->height() - 1));
    sendMouse(button, QEvent::MouseButtonPress, bottom, Qt::LeftButton);
    QCOMPARE(int(button->getMouseBehavior()), int(InstrumentButton::Bottom));
    // The edge is pulled from y 39 to y 13, which leaves 14 pixels and so one cell of 10. The
    // pointer then lies below the frame, and Qt does not click a button that is released outside
    // it. The point is mapped before the frame shrinks.
    const QPoint pulled = button->mapToGlobal(QPoint(20, 13));
    sendMouse(button, QEvent::MouseMove, pulled, Qt::LeftButton);
    QVERIFY(!button->getIsValidRect());
    QVERIFY(!button->geometry().contains(button->parentWidget()->mapFromGlobal(pulled)));
    sendMouse(button, QEvent::MouseButtonRelease, pulled, Qt::NoButton);
    QCOMPARE(button->geometry(), before);
    QVERIFY(button->isChecked());
    MyCloseButton* close = button->getCloseButton();
    QVERIFY(!close->isHidden());

    const QImage shot = m_window->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("onlyFrameStaysSelectedAfterSpringingBack")
                      + QStringLiteral("/sprung-back.png")));
    const QPoint editorAt = m_editor->mapTo(m_window.get(), QPoint(0, 0));
    const QColor outline = shot.pixelColor(editorAt + before.topLeft() + QPoint(1, 20));
    // A checked frame draws only its outline, so its centre shows the view and serves as the
    // reference for the other two samples.
    const QColor view = shot.pixelColor(editorAt + before.center());
    QVERIFY2(outline.blue() > outline.red() + 60 && outline != view, qPrintable(outline.name() + view.name()));
    const QColor cross = shot.pixelColor(editorAt + close->geometry().center());
    QVERIFY2(cross != view, qPrintable(cross.name()));
}

void TestRasterEditor::release_data()
{
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<bool>("pluginAccepts");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("springsBack");

    // Pulling the right edge by 40 widens the frame from 60 to 100 pixels, that is 10 cells from
    // cell (5, 3), with the height still at 4.
    QTest::newRow("valid place") << QPoint(40, 0) << true
                                 << QStringList{"UpdateInstrumentSize(PeakMeter, Audio 1, 5, 3, 10, 4)"} << false;
    QTest::newRow("plug-in refuses") << QPoint(40, 0) << false
                                     << QStringList{"UpdateInstrumentSize(PeakMeter, Audio 1, 5, 3, 10, 4)"} << true;
    // The right edge would land near x 230, inside the other frame that starts at x 200. The place
    // is invalid, so the plug-in is not even asked.
    QTest::newRow("over the other frame") << QPoint(120, 0) << true << QStringList() << true;
}

// A valid release sends the cells and takes the plug-in's new rectangles; anything else
// springs back.
void TestRasterEditor::release()
{
    QFETCH(QPoint, drag);
    QFETCH(bool, pluginAccepts);
    QFETCH(QStringList, expected);
    QFETCH(bool, springsBack);
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 56, 36), QRect(5, 3, 6, 4)),
                positionRecord("Dial", "Audio 1", QRect(202, 32, 56, 36), QRect(20, 3, 6, 4))});
    fake()->setAnswers(QStringLiteral("UpdateInstrumentSize"), {pluginAccepts});
    // Set in every row, but it may only take effect after an accepted update. If the plug-in
    // refuses, the frame must return to its old width although this answer would give the wider
    // one.
    fake()->setAnswers(QStringLiteral("QueryInstrumentPositions"),
                       {positions({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 96, 36), QRect(5, 3, 10, 4))})});
    InstrumentButton* button = frame(0);
    const QRect before = button->geometry();
    const QPoint right = button->mapToGlobal(QPoint(button->width() - 1, 20));
    sendMouse(button, QEvent::MouseButtonPress, right, Qt::LeftButton);
    sendMouse(button, QEvent::MouseMove, right + drag, Qt::LeftButton);
    sendMouse(button, QEvent::MouseButtonRelease, right + drag, Qt::NoButton);
    QCOMPARE(calls("UpdateInstrumentSize"), expected);
    // The accepted geometry comes from the plug-in's record, (52, 32, 96, 36) grown by 2. The same
    // button object is used before and after, so a release may move the frames but not rebuild
    // them.
    QCOMPARE(button->geometry(), springsBack ? before : QRect(50, 30, 100, 40));
    QVERIFY(button->getIsValidRect());
    QVERIFY(button->isChecked());
}

// The close button removes the selected instrument and the frames are rebuilt.
void TestRasterEditor::closeButtonRemovesTheInstrument()
{
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 56, 36), QRect(5, 3, 6, 4)),
                positionRecord("Dial", "Audio 2", QRect(202, 32, 56, 36), QRect(20, 3, 6, 4), true)});
    fake()->setAnswers(QStringLiteral("RemoveInstrument"), {true});
    // The answer no longer lists the removed instrument. The frames are built from it again, so
    // the count drops to 1 and the remaining frame becomes index 0.
    fake()->setAnswers(QStringLiteral("QueryInstrumentPositions"),
                       {positions({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 56, 36), QRect(5, 3, 6, 4))})});
    MyCloseButton* close = frame(1)->getCloseButton();
    QVERIFY(!close->isHidden());
    // The frame covers x 200 to 259 from y 30, and the button sits 3 pixels off its right edge and
    // 4 below its top, at (244, 34).
    QCOMPARE(close->geometry(), QRect(259 - 12 - 3, 34, 12, 12));
    // The press deletes the button with its frame: nothing may touch it afterwards.
    sendMouse(close, QEvent::MouseButtonPress, close->mapToGlobal(QPoint(6, 6)), Qt::LeftButton);
    QCOMPARE(calls("RemoveInstrument"), QStringList{"RemoveInstrument(Dial, Audio 2)"});
    QCOMPARE(m_editor->getNumberOfInstruments(), 1);
    QCOMPARE(frame(0)->getInstrumentName(), QStringLiteral("PeakMeter"));
}

void TestRasterEditor::singleUncheckedFrameIsRemoved()
{
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 56, 36), QRect(5, 3, 6, 4))});
    // Switched off first so that Qt's rule for exclusive buttons plays no part in the unchecking.
    // With no frame checked, the removal then falls back to the only one there is.
    frame(0)->setAutoExclusive(false);
    frame(0)->setChecked(false);
    fake()->setAnswers(QStringLiteral("RemoveInstrument"), {true});
    QVERIFY(m_editor->removeInstrument());
    QCOMPARE(calls("RemoveInstrument"), QStringList{"RemoveInstrument(PeakMeter, Audio 1)"});
}

// A selected frame draws its outline in its group colour's gradient; an unchecked one
// draws nothing of its own.
void TestRasterEditor::selectedFrameScreenshot()
{
    showFrames({positionRecord("PeakMeter", "Audio 1", QRect(52, 32, 96, 56), QRect(5, 3, 10, 6), true),
                positionRecord("Dial", "Audio 2", QRect(202, 32, 56, 36), QRect(20, 3, 6, 4))});
    QVERIFY(frame(0)->isChecked());
    const QImage shot = m_window->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("selectedFrameScreenshot") + QStringLiteral("/selected.png")));
    const QPoint editorAt = m_editor->mapTo(m_window.get(), QPoint(0, 0));
    // The outline's middle on the left edge, 1.5 px in.
    const QColor outline = shot.pixelColor(editorAt + frame(0)->geometry().topLeft() + QPoint(1, 30));
    QVERIFY2(outline.blue() > outline.red() + 60, qPrintable(outline.name()));
    // Taken at the same distance from the left edge as the outline of the selected frame, so
    // equality with the frame's centre shows that no outline is drawn.
    const QColor unchecked = shot.pixelColor(editorAt + frame(1)->geometry().topLeft() + QPoint(1, 20));
    const QColor view = shot.pixelColor(editorAt + frame(1)->geometry().center());
    QCOMPARE(unchecked, view);
}

// The class uses Q_OBJECT inside a source file, so moc's output has to be included below, after
// the full class definition; without it the slots could not be found and the link would fail.
QUILLON_TEST(TestRasterEditor)
#include "tst_rastereditor.moc"
