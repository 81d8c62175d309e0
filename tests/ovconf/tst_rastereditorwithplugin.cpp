/*
 * Sends synthetic drag and drop events to a raster editor backed by a really loaded plug-in, then
 * checks the editor's frames, the preset file and the pixels drawn. The setup puts the plug-in
 * into a global slot, which the helpers read to empty a preset and to look up what can be dragged.
 * A looked-up entry is serialised into mime data, dropped, and then searched for among the
 * editor's frames. Preset, settings and working directory are temporary, and teardown order
 * matters because the editor, the plug-in library and the files depend on one another.
 */
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/cinstrumentwidget.h"
#include "ovconf/instrumentbutton.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "ovconf/unifiedlistwidget.h"

#include "client/interface/IInstruments"

#include <QDataStream>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPluginLoader>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

// An entry of the plug-in's catalogue for a group, as the instrument list drags it.
struct Offer
{
    QString name;
    QSize defaultSize;
    QSize minimumSize;
    bool horizontal = false;
};

// The stream carries no field names, so the order of the values and the stream version are the
// format: the receiver must read them back in the same way. A null pixmap fills the leading
// picture field.
QByteArray payloadOf(const Offer& offer, const QString& group)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream << QPixmap() << offer.name << group << offer.defaultSize << offer.minimumSize << offer.horizontal;
    return bytes;
}

} // namespace

// The raster editor over the meter's own plug-in in the instrument slot, on a copy of the
// shipped default configuration in the vertical orientation: what a drop leaves drawn
// and framed.
class TestRasterEditorWithPlugin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondDropIsDrawnAndFramed();

private:
    // Read from the global slot on each call, so it is usable only after init has filled the slot
    // and before cleanup empties it.
    IInstruments* plugin() const { return g_pInstruments[IOVHost::ParentInstrumentWidget]; }
    // Loads a preset of the copy and removes every instrument from it.
    bool loadEmptied(const QString& relative);
    Offer offer(const QString& group, const QString& name, bool horizontal) const;
    // Drags the offer over the editor to the point and drops it there; whether the drop
    // was accepted.
    bool drop(const Offer& offer, const QString& group, const QPoint& at);
    InstrumentButton* frameOf(const QString& name, const QString& group) const;

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestSupport::ScopedCurrentDir> m_currentDir;
    std::unique_ptr<CInstrumentWidget> m_editor;
    std::unique_ptr<QPluginLoader> m_loader;
    // Path inside m_folder; the files are gone once that temporary directory is reset.
    QString m_copy;
};

void TestRasterEditorWithPlugin::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    OvConfTest::startSettings();
    g_Settings->setHorizontalScreen(false);
    m_folder = std::make_unique<QTemporaryDir>();
    m_copy = m_folder->path() + QStringLiteral("/QOR-Default");
    QVERIFY(OvConfTest::copyTree(OvConfTest::shippedConfigurations() + QStringLiteral("/QOR-Default"), m_copy));
    g_App->setTempConfigPath(m_copy);
    m_currentDir =
        std::make_unique<TestSupport::ScopedCurrentDir>(OvConfTest::builtFile("Resources/vantrelfs/instruments"));
    m_editor = std::make_unique<CInstrumentWidget>(nullptr);
    // Drop points in the test are in these coordinates: x 136 is the middle of 272, and y 360 and
    // 110 fall in the lower and upper part of 480.
    m_editor->resize(272, 480);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    m_loader = std::make_unique<QPluginLoader>(OvConfTest::builtQuillonFile());
    QVERIFY(LoadPluginInstance(m_loader->instance(), IOVHost::ParentInstrumentWidget));
    // The editor was built before the slot was filled, so these two calls have to follow the
    // plug-in load.
    m_editor->ChangeDestinationWidgetSize();
    m_editor->readRasterArray();
}

void TestRasterEditorWithPlugin::cleanup()
{
    // The slots are emptied and the editor destroyed while the library is still loaded. Unloading
    // is explicit because destroying a QPluginLoader does not unload its library.
    OvConfTest::emptyPluginSlots();
    m_editor.reset();
    if (m_loader)
        m_loader->unload();
    m_loader.reset();
    // Pool tasks finish before the working directory, the preset copy and the home are taken away.
    QThreadPool::globalInstance()->waitForDone();
    m_currentDir.reset();
    g_App->setTempConfigPath(QString());
    m_folder.reset();
    m_home.reset();
}

bool TestRasterEditorWithPlugin::loadEmptied(const QString& relative)
{
    QString preset = m_copy + QLatin1Char('/') + relative;
    if (!plugin()->LoadPreset(&preset))
        return false;
    NSInstruments::InstrumentPositionItem* array = nullptr;
    int count = 0;
    plugin()->QueryInstrumentPositions(&array, &count, false);
    // Names and groups are collected first, so the array can be freed before the removals change
    // the set of instruments it describes.
    QList<QPair<QString, QString>> placed;
    for (int i = 0; array && i < count; ++i)
        placed.append({array[i].internalName, array[i].groupName});
    plugin()->FreeInstrumentPositions(&array);
    for (const auto& [name, group] : placed) {
        if (!plugin()->RemoveInstrument(name, group))
            return false;
    }
    // The removals went straight to the plug-in, so the editor is refreshed before its own count
    // is trusted.
    m_editor->showInstruments(nullptr);
    return m_editor->getNumberOfInstruments() == 0;
}

// Name and orientation must both match, and the last match wins. Without a match the result keeps
// an empty name and invalid sizes, which callers can test for.
Offer TestRasterEditorWithPlugin::offer(const QString& group, const QString& name, bool horizontal) const
{
    NSInstruments::InstrumentListItem* array = nullptr;
    int count = 0;
    QString filter = group;
    plugin()->QueryInstrumentList(&array, &count, &filter);
    Offer found;
    for (int i = 0; array && i < count; ++i) {
        const NSInstruments::InstrumentListItem& item = array[i];
        // Orientation is bit 1 of the rotation: 2 and 3 count as horizontal, 0 and 1 do not.
        const bool itemHorizontal = (item.rotation & 2) != 0;
        if (item.internalName == name && itemHorizontal == horizontal)
            found = {item.internalName, QSize(item.defaultPixelWidth, item.defaultPixelHeight),
                     QSize(item.minPixelWidth, item.minPixelHeight), itemHorizontal};
    }
    plugin()->FreeInstrumentList(&array);
    return found;
}

bool TestRasterEditorWithPlugin::drop(const Offer& offer, const QString& group, const QPoint& at)
{
    QMimeData mime;
    mime.setData(g_instrumentMimeType, payloadOf(offer, group));
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_editor.get(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Clearing the flag first means that a true result can only come from the editor's handling of
    // the event; the same is done for the drop.
    move.setAccepted(false);
    QApplication::sendEvent(m_editor.get(), &move);
    QDropEvent dropped(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    dropped.setAccepted(false);
    QApplication::sendEvent(m_editor.get(), &dropped);
    return move.isAccepted() && dropped.isAccepted();
}

InstrumentButton* TestRasterEditorWithPlugin::frameOf(const QString& name, const QString& group) const
{
    for (InstrumentButton* frame : m_editor->getFrames()) {
        if (frame->getInstrumentName() == name && frame->getGroupName() == group)
            return frame;
    }
    return nullptr;
}

// A loudness sum dropped into a new group after a programme meter: both are framed, and
// the sum draws its scale and bars at the size it was given, not an empty box.
void TestRasterEditorWithPlugin::secondDropIsDrawnAndFramed()
{
    QVERIFY(loadEmptied(QStringLiteral("ov5v/preset/SPL.XML")));
    const Offer meter = offer(QStringLiteral("SPL"), QStringLiteral("ProgramMeterInstrument"), true);
    QVERIFY(drop(meter, QStringLiteral("SPL"), QPoint(136, 360)));
    QCOMPARE(m_editor->getNumberOfInstruments(), 1);

    // The returned name is used from here on, not the requested "EBU", since the plug-in decides
    // what the group is called.
    const QString group = plugin()->AddNewAudioGroup(QStringLiteral("EBU"), QString());
    QVERIFY(!group.isEmpty());
    const Offer sum = offer(group, QStringLiteral("LoudnessSumInstrument"), true);
    QVERIFY(!sum.name.isEmpty());
    QVERIFY(drop(sum, group, QPoint(136, 110)));
    QCOMPARE(m_editor->getNumberOfInstruments(), 2);
    QVERIFY(frameOf(QStringLiteral("ProgramMeterInstrument"), QStringLiteral("SPL")));
    InstrumentButton* placed = frameOf(QStringLiteral("LoudnessSumInstrument"), group);
    QVERIFY(placed);
    // No save is requested here, so the drop itself must have reached the preset file.
    QVERIFY(TestSupport::readFile(m_copy + QStringLiteral("/ov5v/preset/SPL.XML")).contains("<LoudnessSumInstrument>"));
    QVERIFY(!m_editor->getSnapLabel()->isVisible());

    // Inside the frame's margin: the view's own picture.
    const QRect inside = placed->geometry().adjusted(6, 6, -6, -6);
    QImage shot;
    // Drawing may lag behind the drop, so the editor is grabbed again until the cropped area shows
    // at least 7 colours or 20 seconds pass. The comma expression keeps the latest grab in shot,
    // which is the picture saved below.
    QTRY_VERIFY_WITH_TIMEOUT((shot = m_editor->grab().toImage(), OvConfTest::colourCount(shot.copy(inside)) > 6), 20000);
    QVERIFY(shot.save(OvConfTest::artifactFolder("secondDropIsDrawnAndFramed") + QStringLiteral("/dropped.png")));
}

QUILLON_TEST(TestRasterEditorWithPlugin)
#include "tst_rastereditorwithplugin.moc"
