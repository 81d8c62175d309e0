/*
 * Drives UnifiedListWidget through payloads, drag pictures, keys, clicks, drops and name editing,
 * against records and expected bytes built by hand. init() gives each test a fresh home and bundle
 * and clears two globals; makeList() then builds the page, model and list, and cleanup() takes
 * them down again before the bundle and the home go. The helpers at the top put the payload's
 * numbers and texts together without QDataStream, so a slip in the serialisation can't cancel
 * itself out. The cross tests read g_RemoveButtonRect, which has a value only after a selected row
 * has been painted, so a grab has to come first.
 */
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/styledpresetitemdelegate.h"
#include "ovconf/unifiedlisteditor.h"
#include "ovconf/unifiedlistwidget.h"

#include <QBuffer>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QImageWriter>
#include <QItemEditorFactory>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// Matches QDataStream's default byte order, most significant byte first: 8 becomes 00 00 00 08.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A QString of the payload: its byte count, then its UTF-16 code units, big-endian.
QByteArray payloadString(const QString& text)
{
    // Two bytes per code unit, so "Live" has the count 8, followed by 00 4C 00 69 00 76 00 65. Fit
    // for non-null text: QDataStream writes a null QString as the count FFFFFFFF, while this gives
    // 0.
    QByteArray bytes = bigEndian32(quint32(text.size() * 2));
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return bytes;
}

// Width before height: QSize(120, 60) becomes 00 00 00 78 00 00 00 3C.
QByteArray payloadSize(const QSize& size)
{
    return bigEndian32(quint32(size.width())) + bigEndian32(quint32(size.height()));
}

// A picture: 0 for none, else 1 and the picture as a PNG file.
QByteArray payloadPicture(const QImage& image)
{
    if (image.isNull())
        return bigEndian32(0);
    // No length goes in front of the PNG, so whoever reads the fields after it relies on the PNG
    // decoder stopping exactly at the picture's end.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter(&png, "png").write(image);
    return bigEndian32(1) + png.data();
}

// Colour and alpha depend on the position, so a shifted, turned or flattened picture compares
// unequal. Pixel (1, 0) has red 40, green 200, blue 0 and alpha 255; its neighbour (0, 0) has
// alpha 60.
QImage stripes(const QSize& size)
{
    // A new QImage holds uninitialised pixels; the loops below write each one.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(40 * (x % 6), 200, 30 * (y % 8), (x + y) % 2 ? 255 : 60));
    return image;
}

// The values are stored under role 38, from which createPayload() tells the kinds apart.
// payloadRefusals() puts 2 there to get a record that is neither.
enum RecordKind { Preset = 0, Instrument = 1 };

// Builds one row with the roles the payload is made from. Both kinds use 38 for the kind, 34 for
// the picture and 37 for the size; a preset adds its file under 39, an instrument its class name
// under 41, minimum size under 40 and orientation under 42. The caller owns the item until
// appendRow() hands it to the model.
QStandardItem* listRecord(RecordKind kind, const QString& name, const QImage& cover)
{
    auto* item = new QStandardItem(name);
    item->setData(int(kind), 38);
    item->setData(cover, 34);
    if (kind == Preset) {
        item->setData(QStringLiteral("/w/ov5h/preset/%1.XML").arg(name.toUpper()), 39);
        // Half the picture, rounded up: 48 x 24 gives 24 x 12, and 481 x 273 would give the 241 x
        // 137 used in dragPicture_data(). A null picture gives 0 x 0.
        item->setData(QSize((cover.width() + 1) / 2, (cover.height() + 1) / 2), 37);
    } else {
        // Differs from the display text on purpose of the check: the payload has to carry
        // "LiveClass", not "Live".
        item->setData(name + QStringLiteral("Class"), 41);
        item->setData(QSize(120, 60), 37);
        item->setData(QSize(40, 20), 40);
        item->setData(true, 42);
    }
    return item;
}

} // namespace

// The list view of both pages: payloads byte for byte, the drag picture, keys, the
// remove cross, drops onto the list and the name editor.
class TestUnifiedListWidget : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() and cleanup() around every data row, not once per function, so rows share
    // neither page nor model.
    void init();
    void cleanup();
    void payloadsAreByteExact_data();
    void payloadsAreByteExact();
    void payloadRefusals_data();
    void payloadRefusals();
    void dragPicture_data();
    void dragPicture();
    void moveCursorKeepsTheEnds_data();
    void moveCursorKeepsTheEnds();
    void removeCrossOnlyInThePresetList_data();
    void removeCrossOnlyInThePresetList();
    void payloadDroppedOnTheListIsAMove();
    void nameEditorLimitsTheName();
    void presetListScreenshot();

private:
    // presetList sets the mode of the widget, kind the records in the model, and the two may
    // differ. The list belongs to m_page, so the returned pointer is dead after cleanup() or
    // another makeList().
    UnifiedListWidget* makeList(bool presetList, RecordKind kind, int rows);

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<QWidget> m_page;
    // A view does not own its model, hence a separate pointer that has to outlast m_page.
    std::unique_ptr<QStandardItemModel> m_model;
};

void TestUnifiedListWidget::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_home->newSettings();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid());
    // Both globals outlive a test. A rectangle left from an earlier list would let the check for a
    // painted cross pass without any painting.
    g_avoidRemoveItem = false;
    g_RemoveButtonRect = QRect();
}

void TestUnifiedListWidget::cleanup()
{
    // Takes the list and any open editor with it while the model they refer to still exists.
    m_page.reset();
    m_model.reset();
    // Cleared after the page is gone, so an editor that dies with its list leaves no trace for the
    // next test.
    g_avoidRemoveItem = false;
    g_RemoveButtonRect = QRect();
    m_bundle.reset();
    m_home.reset();
}

// A list at its place on a page: (11, 51), as the pages put it.
UnifiedListWidget* TestUnifiedListWidget::makeList(bool presetList, RecordKind kind, int rows)
{
    m_page = std::make_unique<QWidget>();
    m_page->resize(397, 400);
    m_page->setStyleSheet(QStringLiteral("background: #202020;"));
    m_model = std::make_unique<QStandardItemModel>();
    for (int row = 0; row < rows; ++row)
        m_model->appendRow(listRecord(kind, QStringLiteral("Preset %1").arg(row + 1), stripes(QSize(48, 24))));
    auto* list = new UnifiedListWidget(m_page.get(), presetList);
    list->setGeometry(11, 51, 300, 300);
    list->setModel(m_model.get());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(true);
    return list;
}

void TestUnifiedListWidget::payloadsAreByteExact_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QImage>("cover");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("alpha");

    // Presets are dragged opaque, instruments at alpha 180; dragPicture_data() uses the same
    // pairs.
    QTest::newRow("preset") << int(Preset) << stripes(QSize(8, 4)) << g_presetMimeType << 255;
    QTest::newRow("preset without picture") << int(Preset) << QImage() << g_presetMimeType << 255;
    QTest::newRow("instrument") << int(Instrument) << stripes(QSize(6, 3)) << g_instrumentMimeType << 180;
    QTest::newRow("instrument without picture") << int(Instrument) << QImage() << g_instrumentMimeType << 180;
}

// The bytes equal the layout built by hand, and a reader with the same types in the same
// order gets every field back.
void TestUnifiedListWidget::payloadsAreByteExact()
{
    QFETCH(int, kind);
    QFETCH(QImage, cover);
    QFETCH(QString, format);
    QFETCH(int, alpha);
    // Made without rows, so that the record with this row's picture becomes row 0. The widget is
    // not in preset mode even for preset records: the payload follows the record's kind.
    UnifiedListWidget* list = makeList(false, RecordKind(kind), 0);
    m_model->appendRow(listRecord(RecordKind(kind), QStringLiteral("Live"), cover));
    // Ends up in the instrument payload alone; the preset's expected bytes have no group in them.
    list->setCurrentGroupName(QStringLiteral("Audio 1"));

    QPixmap picture;
    int dragAlpha = 0;
    std::unique_ptr<QMimeData> mime(list->createPayload(m_model->index(0, 0), &picture, &dragAlpha));
    QVERIFY(mime);
    QCOMPARE(mime->formats(), QStringList{format});
    QCOMPARE(dragAlpha, alpha);

    // The picture travels as the pixmap's image, so its PNG file is that image's.
    QByteArray golden = payloadPicture(cover.isNull() ? QImage() : QPixmap::fromImage(cover).toImage());
    if (kind == Preset) {
        golden += payloadString(QStringLiteral("/w/ov5h/preset/LIVE.XML"));
    } else {
        // Class name, group, default size, minimum size, then one byte for the orientation.
        // Without a picture that makes 4 + 22 + 18 + 8 + 8 + 1 = 61 bytes.
        golden += payloadString(QStringLiteral("LiveClass")) + payloadString(QStringLiteral("Audio 1"))
            + payloadSize(QSize(120, 60)) + payloadSize(QSize(40, 20)) + QByteArray(1, '\1');
    }
    QCOMPARE(mime->data(format).toHex(), golden.toHex());

    QDataStream stream(mime->data(format));
    // The layout of Qt types depends on the stream version, so the reader is pinned to one instead
    // of using the default of the installed Qt.
    stream.setVersion(QDataStream::Qt_4_8);
    QPixmap readPicture;
    stream >> readPicture;
    QCOMPARE(readPicture.isNull(), cover.isNull());
    // QCOMPARE also fails on images of different formats, and a PNG may come back in another
    // format than the pixmap's, so both sides are converted first.
    if (!cover.isNull())
        QCOMPARE(readPicture.toImage().convertToFormat(QImage::Format_ARGB32),
                 QPixmap::fromImage(cover).toImage().convertToFormat(QImage::Format_ARGB32));
    if (kind == Preset) {
        QString presetFile;
        stream >> presetFile;
        QCOMPARE(presetFile, QStringLiteral("/w/ov5h/preset/LIVE.XML"));
    } else {
        QString name, group;
        QSize defaultSize, minimumSize;
        bool horizontal = false;
        stream >> name >> group >> defaultSize >> minimumSize >> horizontal;
        QCOMPARE(name, QStringLiteral("LiveClass"));
        QCOMPARE(group, QStringLiteral("Audio 1"));
        QCOMPARE(defaultSize, QSize(120, 60));
        QCOMPARE(minimumSize, QSize(40, 20));
        QVERIFY(horizontal);
    }
    // Ok means that no field ran past the end, atEnd() that no bytes follow the last field.
    QCOMPARE(stream.status(), QDataStream::Ok);
    QVERIFY(stream.atEnd());
}

void TestUnifiedListWidget::payloadRefusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("noDrag");

    QTest::newRow("preset without file") << int(Preset) << 39 << QVariant() << true;
    QTest::newRow("instrument without name") << int(Instrument) << 41 << QVariant() << true;
    // A value that is present but of the wrong type: text has no conversion to QSize, so it is
    // refused like a missing one.
    QTest::newRow("instrument size not a size") << int(Instrument) << 37 << QVariant(QStringLiteral("big")) << true;
    QTest::newRow("instrument without minimum") << int(Instrument) << 40 << QVariant() << true;
    QTest::newRow("instrument without orientation") << int(Instrument) << 42 << QVariant() << true;
    QTest::newRow("another kind of list") << int(Preset) << 38 << QVariant(2) << false;
}

// A value that does not convert ends without a drag; a list of another kind drags no data.
void TestUnifiedListWidget::payloadRefusals()
{
    QFETCH(int, kind);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, noDrag);
    UnifiedListWidget* list = makeList(false, RecordKind(kind), 1);
    // Spoils one role of an otherwise complete record. An invalid QVariant reads back just like a
    // role that was never set.
    m_model->item(0)->setData(value, role);
    QPixmap picture;
    int alpha = 0;
    std::unique_ptr<QMimeData> mime(list->createPayload(m_model->index(0, 0), &picture, &alpha));
    // There are two empty results: a null pointer for a refusal, and an object without formats
    // when there is nothing to carry.
    QCOMPARE(!mime, noDrag);
    if (mime)
        QVERIFY(mime->formats().isEmpty());
    // An invalid index gives the second of these, whichever role the row has spoilt.
    std::unique_ptr<QMimeData> invalid(list->createPayload(QModelIndex(), &picture, &alpha));
    QVERIFY(invalid && invalid->formats().isEmpty());
}

void TestUnifiedListWidget::dragPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("rect");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QSize>("expected");

    // In whole numbers 137 * 481 / 273 is 241, so the picture fills the rectangle on both sides.
    QTest::newRow("preset, half the preview") << QSize(481, 273) << QSize(241, 137) << 255 << QSize(241, 137);
    // The width is the limit: 120 / 200 = 0.6, and 50 * 0.6 = 30.
    QTest::newRow("instrument wider than its size") << QSize(200, 50) << QSize(120, 60) << 180 << QSize(120, 30);
    // Here the height is the limit: 60 / 90 is two thirds, which turns a width of 30 into 20.
    QTest::newRow("instrument taller than its size") << QSize(30, 90) << QSize(120, 60) << 180 << QSize(20, 60);
}

// Scaled into the rectangle with the aspect ratio kept, every pixel at the one alpha,
// the hot spot in the middle.
void TestUnifiedListWidget::dragPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, rect);
    QFETCH(int, alpha);
    QFETCH(QSize, expected);
    // Parent of both drags and declared before them, so they are destroyed first. The other way
    // round it would delete objects that live on the stack.
    QObject source;
    QDrag drag(&source);
    QPixmap pixmap = QPixmap::fromImage(stripes(picture));
    QVERIFY(setDragPixmap(&drag, pixmap, QRect(QPoint(0, 0), rect), alpha));
    const QImage shown = drag.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), expected);
    // Halves are cut to whole pixels: 241 x 137 has its hot spot at (120, 68).
    QCOMPARE(drag.hotSpot(), QPoint(expected.width() / 2, expected.height() / 2));
    // The source mixes alpha 60 and 255, so a single value everywhere means the alpha was
    // replaced. Multiplying by 180 would have left some pixels near 42.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            QCOMPARE(qAlpha(shown.pixel(x, y)), alpha);

    // Without a drag of its own the picture goes to the running drag.
    QDrag running(&source);
    g_drag = &running;
    QVERIFY(setDragPixmap(nullptr, pixmap, QRect(QPoint(0, 0), rect), alpha));
    g_drag = nullptr;
    QCOMPARE(running.pixmap().size(), expected);
}

void TestUnifiedListWidget::moveCursorKeepsTheEnds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("up on row 0") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("left") << 2 << int(Qt::Key_Left) << 1;
    QTest::newRow("down") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("right") << 1 << int(Qt::Key_Right) << 2;
    QTest::newRow("down on the last row") << 3 << int(Qt::Key_Down) << 3;
    // A plain list view would jump with this key and the three below. Each row starts where such a
    // jump would show, for instance Home from row 2.
    QTest::newRow("home") << 2 << int(Qt::Key_Home) << 2;
    QTest::newRow("end") << 1 << int(Qt::Key_End) << 1;
    QTest::newRow("page up") << 3 << int(Qt::Key_PageUp) << 3;
    QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << 0;
}

void TestUnifiedListWidget::moveCursorKeepsTheEnds()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, expected);
    UnifiedListWidget* list = makeList(false, Instrument, 4);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    list->setCurrentIndex(m_model->index(row, 0));
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(list->currentIndex().row(), expected);
}

void TestUnifiedListWidget::removeCrossOnlyInThePresetList_data()
{
    QTest::addColumn<bool>("presetList");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("removes");

    QTest::newRow("preset, on the cross") << true << QPoint(0, 0) << true;
    // Offsets count from the top left corner of the painted cross. This row and the next pin the
    // edge of the sensitive area: 10 pixels outside still removes, 11 does not.
    QTest::newRow("preset, 10 px left of it") << true << QPoint(-10, 0) << true;
    QTest::newRow("preset, 11 px left of it") << true << QPoint(-11, 0) << false;
    QTest::newRow("instrument, on the cross") << false << QPoint(0, 0) << false;
}

// The cross of the selected row, drawn by the delegate, removes; the press goes no further.
void TestUnifiedListWidget::removeCrossOnlyInThePresetList()
{
    QFETCH(bool, presetList);
    QFETCH(QPoint, offset);
    QFETCH(bool, removes);
    // Starts in preset mode even for the instrument row, because a preset list has to paint the
    // cross whose position is then tried on an instrument list.
    UnifiedListWidget* list = makeList(true, presetList ? Preset : Instrument, 4);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    list->setCurrentIndex(m_model->index(1, 0));
    // Renders at once, so the delegate has set g_RemoveButtonRect by the next line. The copy taken
    // there stays put when later painting changes the global.
    list->grab();
    const QRect cross = g_RemoveButtonRect;
    QVERIFY(!cross.isNull());
    if (!presetList) {
        delete list;
        list = new UnifiedListWidget(m_page.get(), false);
        list->setGeometry(11, 51, 300, 300);
        list->setModel(m_model.get());
        // A child added to a page that is already visible stays hidden until it is shown itself.
        list->show();
        // Not row 1, whose cross was measured, so that an ordinary click there shows up as a
        // change of the current row.
        list->setCurrentIndex(m_model->index(3, 0));
    }
    // Created after the list may have been replaced, since a spy on the deleted list would record
    // nothing.
    QSignalSpy removed(list, &UnifiedListWidget::removeCurrentItem);
    // Where the press lands in the list's viewport at its place on the page.
    const QPoint onPage = cross.topLeft() + offset + QPoint(11, 51);
    // Takes off the list's place on the page and the viewport's offset inside the list, such as a
    // frame.
    const QPoint inViewport = list->viewport()->mapFrom(m_page.get(), onPage);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, inViewport);
    QCOMPARE(removed.count(), removes ? 1 : 0);
    // In the preset list row 1 stays current for a hit and a miss alike. The instrument list
    // treats the press as a normal click and selects what lies under it.
    if (presetList)
        QCOMPARE(list->currentIndex().row(), 1);
    else
        QCOMPARE(list->currentIndex(), list->indexAt(inViewport));
}

// Accepted as a move, nothing inserted.
void TestUnifiedListWidget::payloadDroppedOnTheListIsAMove()
{
    UnifiedListWidget* list = makeList(false, Instrument, 2);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QPixmap picture;
    int alpha = 0;
    // Has to live until the last event that uses it, as drag events keep a bare pointer to their
    // data.
    std::unique_ptr<QMimeData> mime(list->createPayload(m_model->index(0, 0), &picture, &alpha));
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport because that is where a scroll area receives drag events before the
    // view handles them.
    QApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // Starts from not accepted, so that acceptance below can come from the handler alone.
    drop.setAccepted(false);
    QApplication::sendEvent(list->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::MoveAction);
    QCOMPARE(m_model->rowCount(), 2);

    // Carries neither payload format. Refusing the enter is enough, since Qt delivers no drop to a
    // widget that did not accept it.
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    QDragEnterEvent foreign(at, Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    foreign.setAccepted(false);
    QApplication::sendEvent(list->viewport(), &foreign);
    QVERIFY(!foreign.isAccepted());
}

// The program-wide editor of texts: 25 characters, none a file name cannot hold, and
// Delete removes no preset while it is open.
void TestUnifiedListWidget::nameEditorLimitsTheName()
{
    UnifiedListWidget* list = makeList(true, Preset, 2);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Asks the factory directly, without a list, to show that any delegate relying on the default
    // factory gets this editor for a string.
    QWidget* made = QItemEditorFactory::defaultFactory()->createEditor(QMetaType::QString, m_page.get());
    QVERIFY(qobject_cast<unifiedListEditor*>(made));
    QCOMPARE(QItemEditorFactory::defaultFactory()->valuePropertyName(QMetaType::QString), QByteArray("editText"));
    delete made;
    // The flag is down before a list opens its editor, so the true found below comes from that
    // editor.
    QVERIFY(!g_avoidRemoveItem);

    list->edit(m_model->index(1, 0));
    // The view makes its editor a child of the viewport; findChild() searches the whole tree and
    // so reaches it.
    auto* editor = list->findChild<unifiedListEditor*>();
    QVERIFY(editor);
    QVERIFY(g_avoidRemoveItem);
    QCOMPARE(editor->editText(), QStringLiteral("Preset 2"));
    editor->setEditText(QString());
    // Of these 47 keys, 8 are refused and 39 allowed. The limit of 25 keeps the nine letters a to
    // i and 16 of the 30 x.
    QTest::keyClicks(editor, QStringLiteral("a*b/c<d>e?f\\g|h\"i") + QString(30, QLatin1Char('x')));
    QCOMPARE(editor->text(), QStringLiteral("abcdefghi") + QString(16, QLatin1Char('x')));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view disposes of a closed editor through the event loop, not inside the key press, so
    // the flag and the model are checked after a wait.
    QTRY_VERIFY_WITH_TIMEOUT(!list->findChild<unifiedListEditor*>(), 10000);
    QVERIFY(!g_avoidRemoveItem);
    QCOMPARE(m_model->index(1, 0).data().toString(), QStringLiteral("abcdefghi") + QString(16, QLatin1Char('x')));
}

// The loaded preset in bold white, the cross on the selected row.
void TestUnifiedListWidget::presetListScreenshot()
{
    UnifiedListWidget* list = makeList(true, Preset, 5);
    // Name and file match the second record, whose file listRecord() spells in capitals. The
    // current row is the fourth, which keeps the bold name and the cross on different rows.
    g_App->SetCurrentPresetName(QStringLiteral("Preset 2"), QStringLiteral("/w/ov5h/preset/PRESET 2.XML"));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    list->setCurrentIndex(m_model->index(3, 0));
    const QImage shot = m_page->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("presetListScreenshot") + QStringLiteral("/presetlist.png")));
    // The cross is drawn in light strokes over the selected row's right end.
    const QRect cross = g_RemoveButtonRect.translated(list->viewport()->mapTo(m_page.get(), QPoint(0, 0)));
    QVERIFY(cross.intersects(list->visualRect(m_model->index(3, 0)).translated(list->viewport()->mapTo(m_page.get(), QPoint(0, 0)))));
    // The strokes meet in the centre, while a point one full height above it lies outside the
    // cross and shows plain background.
    QVERIFY(qGray(shot.pixel(cross.center())) > qGray(shot.pixel(cross.center() + QPoint(0, -cross.height()))));
    // g_App outlives the test, so the loaded preset is taken back.
    g_App->SetCurrentPresetName(QString(), QString());
}

QUILLON_TEST(TestUnifiedListWidget)
#include "tst_unifiedlistwidget.moc"
