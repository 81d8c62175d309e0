/*
 * Drives the catalogue, editing and selection calls of an in-process client and checks them
 * against return values, memory, the preset file and the refresh calls the host recorded. A
 * typical test starts a RunningClient, puts probe instruments into the group "STATUS", rebuilds
 * the screen so that they get views, and then edits by name and group. A successful save leads to
 * a reload that builds the groups anew, so instrument pointers have to be fetched again
 * afterwards. Tests that keep their pointers make saving fail or clear the host's plug-in entry.
 */
#include "runningclient.h"
#include "testpaths.h"
#include "testregistry.h"
#include "viewinstrument.h"

#include "application/mainwidget.h"
#include "client/presetlocker.h"
#include "client/rasterediting.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/buttonsconfig.h"
#include "menubase/action.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/instrumentview.h"
#include "utility/fastxml.h"
#include "utility/writablepath.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <climits>
#include <functional>

namespace RasterEditingTest {

using namespace NSInstruments;

namespace {

// The probes borrow the second and third class names, so lookups by name, the catalogue and the
// saved file treat a probe like an instrument of that class.
const QString ProgramMeter = QStringLiteral("ProgramMeterInstrument");
const QString Keyboard = QStringLiteral("GlobalKeyboardInstrument");
const QString Timecode = QStringLiteral("TimecodeReaderInstrument");

// A test instrument with a view that counts how often its view was activated.
class FocusProbe : public ViewInstrument
{
public:
    // The size is fixed at 8 by 9 raster cells; positionsOfViews and the rows of
    // badUpdatesChangeNothing rely on these numbers.
    FocusProbe(const QString& className, InstrumentGroup* group, int x0, int y0)
        : ViewInstrument(className, group, x0, y0, 8, 9)
    {
    }
    // Replaces the inherited behaviour instead of extending it: a call changes nothing but the
    // counter.
    void updateButtons() override { ++activations; }

    // Counts from construction on, so a test that is interested in one selection has to reset it
    // first, as selectionMovesFocus does.
    int activations = 0;
};

// Changes made by the test itself, beside the update thread.
void underLocks(const std::function<void()>& change)
{
    // Held until the function returns, so the whole change is one step for other users of the
    // lock.
    const PresetLocker locker;
    change();
}

// A test instrument with a view in the group "STATUS"; shown unless told otherwise.
FocusProbe* addProbe(const QString& className, int x0, int y0, bool visible = true)
{
    // Covers lookup, construction and insertion together. The lock can be taken again by a thread
    // that holds it: editsWhileUpdateThreadCycles calls this function with its own locker alive.
    const PresetLocker locker;
    // The preset must contain this group, as the pointer is used without a test.
    InstrumentGroup* status = groupNamed(QStringLiteral("STATUS"));
    auto* probe = new FocusProbe(className, status, x0, y0);
    // Visibility is settled before the group receives the probe, so it is not in the group in the
    // wrong state even briefly.
    probe->setVisible(visible);
    status->addInstrument(probe);
    // The pointer is good only while the group keeps this object; a reload or a RemoveInstrument
    // of the probe ends that.
    return probe;
}

// The preset's programme meters leave the screen, so that only the probes have views.
void hideProgramMeters()
{
    // The meters are hidden, not removed: they still exist in their groups without a view, which
    // is the case one row of badUpdatesChangeNothing needs.
    const PresetLocker locker;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList()) {
            if (instrument->className() == ProgramMeter)
                instrument->setVisible(false);
        }
    }
}

// Call it after adding a probe or changing visibility. Edits find an instrument through its view,
// and the screen makes views when it is built, not when a group changes.
void rebuild(RunningClient& running)
{
    running.screen()->initInstrumentView(false, false, true);
}

// Replaces the preset folder by a regular file, so that every save fails.
bool failSaves(const RunningClient& running)
{
    const QString folder = PresetFolders::folder(running.root(), true);
    // The order matters, as a file cannot be created under a name a folder still holds; && stops
    // if the removal fails. chopped(1) drops the trailing separator, so "root/presets/" would
    // become the file "root/presets".
    return QDir(folder).removeRecursively() && TestSupport::writeFile(folder.chopped(1), "not a folder");
}

// Gives null for an unknown group and for a group without a meter. Call it again after a reload
// instead of keeping the result.
Instrument* programMeterOf(const QString& group)
{
    InstrumentGroup* found = groupNamed(group);
    return found ? found->getInstrumentByClassName(ProgramMeter) : nullptr;
}

InstrumentView* viewOf(const QString& className)
{
    // Without a screen the loop does not start and the result is null. Children that are no
    // instrument views, and views without an instrument, are passed over; the first match in child
    // order wins.
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (view && view->getInstrument() && view->getInstrument()->className() == className)
            return view;
    }
    return nullptr;
}

// The saved element of the instrument in the named group of the preset file, compact;
// empty when the file holds none.
QString savedInstrument(const RunningClient& running, const QString& group, const QString& className)
{
    // Owns the whole tree; the node pointers below only borrow from it, which is why the result
    // leaves as text.
    std::unique_ptr<XmlNode> root = TestSupport::parse(QString::fromUtf8(running.presetText()));
    XmlNode* groups = xmlGetNode(root.get(), QStringLiteral("InstrumentGroups"));
    // A file without the groups element skips the loop and ends in the empty result.
    for (int i = 0; groups && i < groups->getChildCount(); ++i) {
        XmlNode* element = groups->getChild(i);
        if (xmlGetText(element, QStringLiteral("ObjectName")) != group)
            continue;
        // The path is built per class, for example "Instruments/GlobalKeyboardInstrument".
        XmlNode* instrument = xmlGetNode(element, QStringLiteral("Instruments/") + className);
        // The first group of that name decides: if it lacks the instrument, the search ends with
        // an empty string and does not go on to later groups.
        return instrument ? TestSupport::compactText(instrument) : QString();
    }
    return QString();
}

// "name|label|rotation|default w x h|min w x h" per record.
QStringList describe(const InstrumentListItem* items, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // A finished record reads "ProgramMeterInstrument#Button|PPM Buttons|1|40x80". Tests
        // filter on the bar and cut out the label by its position, so the order of the fields must
        // stay.
        lines << QStringLiteral("%1|%2|%3|%4x%5")
                     .arg(items[i].internalName, items[i].label)
                     .arg(items[i].rotation)
                     .arg(items[i].defaultPixelWidth)
                     .arg(items[i].defaultPixelHeight);
    }
    return lines;
}

// Result of one catalogue query. The records belong to the client and go back through
// FreeInstrumentList, which also clears the pointer; a Catalogue does not free them itself.
struct Catalogue
{
    InstrumentListItem* items = nullptr;
    // Starts at a value no list can have, so a later comparison with 0 proves that the query wrote
    // it.
    int count = -1;
    bool result = false;
};

Catalogue listInstruments(CInstrumentsClient& client, const QString& group)
{
    Catalogue catalogue;
    // The query takes a pointer to a modifiable string, hence the local copy.
    QString filter = group;
    // A null QString becomes a null pointer, which asks for all groups. Testing isNull and not
    // isEmpty lets an empty but non-null name reach the client as a filter.
    catalogue.result = client.QueryInstrumentList(&catalogue.items, &catalogue.count, group.isNull() ? nullptr : &filter);
    return catalogue;
}

} // namespace

// The catalogue, placing, moving, removing and selecting of instruments through the
// plug-in object in this process. Instruments with views are test instruments of the
// group "STATUS" until the real views exist.
class TestRasterEditing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here, this one once before the others. A slot
    // ending in _data is no test of its own: it supplies the rows for the slot of the same name.
    void initTestCase();
    void namesOfViews();
    void catalogueListsRotatableClassTwice();
    void catalogueListsHiddenInstrumentsAndButtonParts();
    void catalogueOfUnknownOrEmptyFilter_data();
    void catalogueOfUnknownOrEmptyFilter();
    void catalogueSpeaksTheCataloguesLanguage();
    void previewFollowsWritableIcon();
    void addInstrumentReloadsBothViews_data();
    void addInstrumentReloadsBothViews();
    void addButtonPartShowsExistingPart();
    void badAdditionsChangeNothing_data();
    void badAdditionsChangeNothing();
    void updateSizeSavesPlace();
    void updateSizeOfButtonPart();
    void rebuiltScreenShowsTheButtonPart();
    void badUpdatesChangeNothing_data();
    void badUpdatesChangeNothing();
    void removeInstrumentSaves();
    void removalWithFailedSaveRebuildsScreen();
    void editsWhileUpdateThreadCycles();
    void positionsOfViews();
    void selectBeforeScreenExists();
    void selectionMovesFocus_data();
    void selectionMovesFocus();
};

void TestRasterEditing::initTestCase()
{
    // Moves Qt's standard locations to test folders, so the user's own settings and data are not
    // touched.
    QStandardPaths::setTestModeEnabled(true);
}

// One buttons view answers for two things: while the buttons configuration is visible it names the
// part, "GlobalKeyboardInstrument#Button", and once hidden it falls back to the instrument itself.
void TestRasterEditing::namesOfViews()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    FocusProbe* probe = addProbe(Keyboard, 0, 0);
    rebuild(running);
    InstrumentView* view = viewOf(Keyboard);
    QVERIFY(view);
    auto* buttonsView = new ButtonsView(0, 0, 10, 10, probe, probe->getButtonsConfig());
    ButtonsConfig* buttons = probe->getButtonsConfig();
    underLocks([buttons] { buttons->setVisible(true); });
    QCOMPARE(getUniqueInstrumentsName(view), Keyboard);
    // QCOMPARE wants the same type on both sides, hence the cast to the base class.
    QCOMPARE(getInstrumentBase(view), static_cast<InstrumentBase*>(probe));
    QCOMPARE(getUniqueInstrumentsName(static_cast<InstrumentView*>(buttonsView)), Keyboard + QStringLiteral("#Button"));
    QCOMPARE(getInstrumentBase(buttonsView), static_cast<InstrumentBase*>(buttons));
    underLocks([buttons] { buttons->setVisible(false); });
    QCOMPARE(getUniqueInstrumentsName(static_cast<InstrumentView*>(buttonsView)), Keyboard);
    QCOMPARE(getInstrumentBase(buttonsView), static_cast<InstrumentBase*>(probe));
    // A view without an instrument has to give the same empty answers as a null view.
    auto* empty = new InstrumentView(0, 0, 10, 10, nullptr);
    QCOMPARE(getUniqueInstrumentsName(empty), QString());
    QCOMPARE(getInstrumentBase(empty), nullptr);
    // The cast selects the overload; a bare nullptr would fit both the view and the instrument
    // version.
    QCOMPARE(getUniqueInstrumentsName(static_cast<InstrumentView*>(nullptr)), QString());
    QCOMPARE(getInstrumentBase(nullptr), nullptr);
    QCOMPARE(getUniqueInstrumentsName(static_cast<Instrument*>(nullptr)), QString());
}

// The rotatable programme meter is offered once per form under one name; the sizes
// table keeps the second form's sizes.
void TestRasterEditing::catalogueListsRotatableClassTwice()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    Catalogue catalogue = listInstruments(running.client, QStringLiteral("EMPTY"));
    QVERIFY(catalogue.result);
    // The programme meter comes first; the loudness instruments follow it.
    QVERIFY(catalogue.count >= 2);
    // Safe to index only because the count was checked just before; a failed QVERIFY leaves the
    // function.
    QCOMPARE(catalogue.items[0].internalName, ProgramMeter);
    QCOMPARE(catalogue.items[1].internalName, ProgramMeter);
    QCOMPARE(catalogue.items[0].label, QStringLiteral("PPM"));
    // A new meter stands vertical: the first entry shows its horizontal form.
    QCOMPARE(QList<int>({catalogue.items[0].rotation, catalogue.items[1].rotation}), QList<int>({2, 1}));
    // Rotation 2 goes with the "_hor" picture and rotation 1 with "_ver".
    QVERIFY(catalogue.items[0].iconFileName.endsWith(QStringLiteral("ProgramMeterInstrument_hor.png")));
    QVERIFY(catalogue.items[1].iconFileName.endsWith(QStringLiteral("ProgramMeterInstrument_ver.png")));
    QVERIFY(catalogue.items[0].previewFileName.endsWith(QStringLiteral("/icons/preview/ProgramMeterInstrument_hor.png")));
    QVERIFY(catalogue.items[1].minPixelWidth > 0);
    // Takes the address of the pointer so that it can set it to null.
    running.client.FreeInstrumentList(&catalogue.items);
    QCOMPARE(catalogue.items, nullptr);
}

// Checks three states of one group: a visible meter with a hidden button part, a hidden meter with
// no enabled buttons, and finally the whole catalogue. The queries must leave the rotations as
// they were, although both forms are listed.
void TestRasterEditing::catalogueListsHiddenInstrumentsAndButtonParts()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    Instrument* meter = programMeterOf(QStringLiteral("MAIN"));
    // Buttons must be enabled for the part to be on offer, and the part must be hidden. Its
    // rotation is set to horizontal to show later that listing does not alter it.
    underLocks([meter] {
        meter->enableAllButtons();
        meter->getButtonsConfig()->setVisible(false);
        meter->getButtonsConfig()->setInstrumentRotation(InstrumentRotationHorizontal);
    });
    // Remembered because the catalogue describes both forms of the instrument and has to leave it
    // in its own.
    const InstrumentRotation rotation = meter->getInstrumentRotation();
    Catalogue catalogue = listInstruments(running.client, QStringLiteral("MAIN"));
    QVERIFY(catalogue.result);
    const QString name = ProgramMeter + QStringLiteral("#Button|PPM Buttons|");
    // The filter matches any record containing the class name, so exactly two hits also prove that
    // the visible meter itself is not offered. The part's size swaps with the form: 40x80 for
    // rotation 1, 80x40 for rotation 2.
    QCOMPARE(describe(catalogue.items, catalogue.count).filter(ProgramMeter),
             (QStringList{name + "1|40x80", name + "2|80x40"}));
    QVERIFY(std::any_of(catalogue.items, catalogue.items + catalogue.count, [](const auto& item) {
        return item.iconFileName.endsWith(QStringLiteral("ProgramMeterInstrumentButton_hor.png"));
    }));
    QCOMPARE(meter->getInstrumentRotation(), rotation);
    QCOMPARE(meter->getButtonsConfig()->getInstrumentRotation(), InstrumentRotationHorizontal);
    running.client.FreeInstrumentList(&catalogue.items);

    // A hidden instrument stands for itself, in both forms, and keeps its form.
    underLocks([meter] {
        meter->setVisible(false);
        for (const std::shared_ptr<Action>& action : meter->getAllActions())
            action->setButtonEnabled(false);
    });
    catalogue = listInstruments(running.client, QStringLiteral("MAIN"));
    // The added bar limits the filter to the instrument: "ProgramMeterInstrument#Button|" does not
    // match it.
    QCOMPARE(describe(catalogue.items, catalogue.count).filter(ProgramMeter + QLatin1Char('|')).size(), 2);
    QCOMPARE(meter->getInstrumentRotation(), rotation);
    running.client.FreeInstrumentList(&catalogue.items);

    // Both audio groups: the meter in both forms, the correlator, the loudness sum and the
    // loudness range in both, the numerics, the chart recorder of each, the moving coil of
    // the one group that is stereo or single-channel, and the AES/EBU status of the one on
    // the AES domain; then the non-audio group's timecode reader and its global keyboard
    // in both forms.
    catalogue = listInstruments(running.client, QString());
    // Each audio group gives four classes in two forms and two in one, so 10, and both give 20.
    // The moving coil and the AES/EBU status add 2, the timecode reader 1 and the keyboard 2,
    // which makes 25.
    QCOMPARE(catalogue.count, 25);
    running.client.FreeInstrumentList(&catalogue.items);
}

// Every entry the instrument list shows, a button part's too, comes from the German
// catalogue while it is installed, not only those whose words differ.
void TestRasterEditing::catalogueSpeaksTheCataloguesLanguage()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    Instrument* meter = programMeterOf(QStringLiteral("MAIN"));
    underLocks([meter] {
        meter->enableAllButtons();
        meter->getButtonsConfig()->setVisible(false);
    });
    Catalogue catalogue = listInstruments(running.client, QString());
    // Copies the texts into strings of its own, so the records can be freed before the second
    // query.
    const QStringList english = describe(catalogue.items, catalogue.count);
    running.client.FreeInstrumentList(&catalogue.items);

    QTranslator german;
    QVERIFY(german.load(TestSupport::buildPath("Resources/vantrelfs/language/de/instruments.qm")));
    QCoreApplication::installTranslator(&german);
    catalogue = listInstruments(running.client, QString());
    // Taken out right after the query, so a failing check below cannot leave later tests in
    // German. The object stays loaded and is asked directly for the expected words.
    QCoreApplication::removeTranslator(&german);
    // The loop pairs entries by index, which is sound only if both queries list the same number.
    QCOMPARE(catalogue.count, int(english.size()));
    // Faults are gathered so that a single run reports all of them, not just the first.
    QStringList faults;
    for (int i = 0; i < catalogue.count; ++i) {
        // Field 1 is the label: "ProgramMeterInstrument#Button|PPM Buttons|1|40x80" gives "PPM
        // Buttons".
        QString label = english[i].section(QLatin1Char('|'), 1, 1);
        QString expected;
        if (label.endsWith(QLatin1String(" Buttons"))) {
            // " Buttons" has 8 characters, so "PPM Buttons" becomes "PPM". The base label and the
            // pattern "%1 Buttons" are translated apart and then joined.
            label.chop(8);
            expected = german.translate("Instrument", "%1 Buttons").arg(german.translate("Instrument", label.toUtf8()));
        } else {
            expected = german.translate("Instrument", label.toUtf8());
        }
        // translate returns an empty string for a text the catalogue lacks, so a missing entry is
        // a fault even where an English label would look right.
        if (expected.isEmpty() || expected.contains(QLatin1String("%1")) || catalogue.items[i].label != expected)
            faults.append(english[i] + QStringLiteral(" shows '") + catalogue.items[i].label + QLatin1Char('\''));
    }
    running.client.FreeInstrumentList(&catalogue.items);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestRasterEditing::catalogueOfUnknownOrEmptyFilter_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("unknown group") << "NOPE";
    QTest::newRow("empty name") << "";
    // The non-audio group offers nothing more once it holds a timecode reader and a
    // global keyboard.
    QTest::newRow("group offering nothing") << "STATUS";
}

// The two probes use up what "STATUS" could offer, which the third row needs; the other rows are
// not affected by them.
void TestRasterEditing::catalogueOfUnknownOrEmptyFilter()
{
    QFETCH(QString, group);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    addProbe(Timecode, 24, 0);
    addProbe(Keyboard, 16, 0);
    Catalogue catalogue = listInstruments(running.client, group);
    QVERIFY(!catalogue.result);
    QCOMPARE(catalogue.count, 0);
    running.client.FreeInstrumentList(&catalogue.items);
    // An arbitrary value that must survive: a call with either output pointer missing is refused
    // before the count is written.
    int count = 5;
    QVERIFY(!running.client.QueryInstrumentList(nullptr, &count, nullptr));
    QVERIFY(!running.client.QueryInstrumentList(&catalogue.items, nullptr, nullptr));
    QCOMPARE(count, 5);
}

// Previews lie in "preview/" beside the icon as the application writes it, resolved
// against the working folder rather than the program's folder.
void TestRasterEditing::previewFollowsWritableIcon()
{
    // The relative paths below depend on the current folder, so this object has to live to the end
    // of the test.
    TestSupport::TemporaryWorkFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(QStringLiteral("../icons")));
    const QString icons = QFileInfo(QStringLiteral("../icons")).absoluteFilePath();
    QCOMPARE(getPreviewFileNameFromIconName(QStringLiteral("../icons/Meter_hor.png")),
             icons + QStringLiteral("/preview/Meter_hor.png"));
    QCOMPARE(getPreviewFileNameFromIconName(QString()), QString());
    // Without the owner's write permission the icon folder can no longer take the preview.
    QVERIFY(QFile::setPermissions(icons, QFile::ReadOwner | QFile::ExeOwner));
    // The result is kept in a variable so that the permission can be given back before anything is
    // compared. A failing QCOMPARE returns at once and would leave the folder read-only.
    const QString redirected = getPreviewFileNameFromIconName(QStringLiteral("../icons/Meter_hor.png"));
    QFile::setPermissions(icons, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString expected = QFileInfo(writablePath(QStringLiteral("../icons/Meter_hor.png"))).absolutePath();
    QCOMPARE(redirected, expected + QStringLiteral("/preview/Meter_hor.png"));
}

void TestRasterEditing::addInstrumentReloadsBothViews_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestRasterEditing::addInstrumentReloadsBothViews()
{
    QFETCH(bool, horizontal);
    RunningClient running(0);
    QVERIFY(running.isRunning());
    QVERIFY(running.client.AddInstrument(ProgramMeter, QStringLiteral("EMPTY"), horizontal, 16, 0, 16, 18));
    // The order is part of the check: plug-in 1 is refreshed before plug-in 0.
    QCOMPARE(running.host.callsOf(QStringLiteral("ForceInstrumentRefresh")),
             (QStringList{"ForceInstrumentRefresh(1)", "ForceInstrumentRefresh(0)"}));
    QVERIFY(savedInstrument(running, QStringLiteral("EMPTY"), ProgramMeter).contains("<RasterX0>16</RasterX0>"));
    // The reload built the group anew from the file.
    Instrument* meter = programMeterOf(QStringLiteral("EMPTY"));
    QVERIFY(meter);
    QVERIFY(meter->isVisible());
    QVERIFY(meter->isButtonEnabled());
    QCOMPARE(meter->getRasterX0(), 16);
    QCOMPARE(meter->getRasterHeight(), 18);
    QCOMPARE(meter->getInstrumentRotation(), horizontal ? InstrumentRotationHorizontal : InstrumentRotationVertical);
}

// A name ending in "#Button" creates nothing. It shows, places and turns the button part of an
// instrument the group already holds, so the count stays at 1 and the meter keeps its own place.
void TestRasterEditing::addButtonPartShowsExistingPart()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    Instrument* meter = programMeterOf(QStringLiteral("MAIN"));
    // Without an enabled button the same call is refused, as a row of badAdditionsChangeNothing
    // shows.
    underLocks([meter] { meter->enableAllButtons(); });
    QVERIFY(running.client.AddInstrument(ProgramMeter + QStringLiteral("#Button"), QStringLiteral("MAIN"), false, 16,
                                         0, 2, 6));
    QCOMPARE(running.host.callsOf(QStringLiteral("ForceInstrumentRefresh")).size(), 2);
    // The reload replaced the group's instruments, so the earlier pointer must not be used any
    // more.
    meter = programMeterOf(QStringLiteral("MAIN"));
    QCOMPARE(groupNamed(QStringLiteral("MAIN"))->getInstrumentsCount(), 1);
    ButtonsConfig* buttons = meter->getButtonsConfig();
    QVERIFY(buttons->isVisible());
    QCOMPARE(buttons->getRasterX0(), 16);
    QCOMPARE(buttons->getRasterHeight(), 6);
    QCOMPARE(buttons->getInstrumentRotation(), InstrumentRotationVertical);
    QCOMPARE(meter->getRasterX0(), 0);
}

void TestRasterEditing::badAdditionsChangeNothing_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<int>>("place");
    // This place is accepted for a valid meter: 16 + 16 = 32 columns and 0 + 18 = 18 rows. A row
    // using it can therefore fail only because of its name or group.
    const QList<int> fits{16, 0, 16, 18};
    QTest::newRow("unknown class") << "Bogus" << "EMPTY" << fits;
    QTest::newRow("class the factory does not make") << "LoggingInstrument" << "EMPTY" << fits;
    QTest::newRow("unknown group") << ProgramMeter << "NOPE" << fits;
    // A group takes one instrument per class, and "MAIN" already has its meter.
    QTest::newRow("class the group holds") << ProgramMeter << "MAIN" << fits;
    QTest::newRow("audio class in non-audio group") << ProgramMeter << "STATUS" << fits;
    QTest::newRow("button part without buttons") << ProgramMeter + "#Button" << "MAIN" << fits;
    QTest::newRow("button part of missing instrument") << ProgramMeter + "#Button" << "EMPTY" << fits;
    QTest::newRow("negative x") << ProgramMeter << "EMPTY" << QList<int>{-1, 0, 16, 18};
    QTest::newRow("negative y") << ProgramMeter << "EMPTY" << QList<int>{0, -5, 16, 18};
    QTest::newRow("no width") << ProgramMeter << "EMPTY" << QList<int>{0, 0, 0, 18};
    // 20 + 13 = 33 is one column too many; the next row is one too many downwards, 1 + 18 = 19.
    QTest::newRow("past the right edge") << ProgramMeter << "EMPTY" << QList<int>{20, 0, 13, 18};
    QTest::newRow("past the bottom edge") << ProgramMeter << "EMPTY" << QList<int>{0, 1, 16, 18};
    // x + width overflows an int here, INT_MAX + 16, and so does 1 + INT_MAX in the next row. A
    // limit check that simply adds the two could let them through.
    QTest::newRow("huge x") << ProgramMeter << "EMPTY" << QList<int>{INT_MAX, 0, 16, 18};
    QTest::newRow("huge width") << ProgramMeter << "EMPTY" << QList<int>{1, 0, INT_MAX, 18};
    QTest::newRow("lowest numbers") << ProgramMeter << "EMPTY" << QList<int>{INT_MIN, INT_MIN, INT_MIN, INT_MIN};
}

// A refusal has to be complete: same bytes in the file, no call to the host, no new instrument in
// either group and no button part shown.
void TestRasterEditing::badAdditionsChangeNothing()
{
    QFETCH(QString, instrument);
    QFETCH(QString, group);
    QFETCH(QList<int>, place);
    RunningClient running(0);
    QVERIFY(running.isRunning());
    // Taken after the start and before the call, so the comparison sees only what the refused call
    // did.
    const QByteArray saved = running.presetText();
    QVERIFY(!running.client.AddInstrument(instrument, group, true, place[0], place[1], place[2], place[3]));
    QCOMPARE(running.presetText(), saved);
    QVERIFY(running.host.calls.isEmpty());
    QCOMPARE(groupNamed(QStringLiteral("EMPTY"))->getInstrumentsCount(), 0);
    QCOMPARE(groupNamed(QStringLiteral("STATUS"))->getInstrumentsCount(), 0);
    QVERIFY(!programMeterOf(QStringLiteral("MAIN"))->getButtonsConfig()->isVisible());
}

void TestRasterEditing::updateSizeSavesPlace()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    addProbe(Keyboard, 16, 0);
    rebuild(running);
    // The new place touches both edges: 20 + 12 = 32 columns and 9 + 9 = 18 rows.
    QVERIFY(running.client.UpdateInstrumentSize(Keyboard, QStringLiteral("STATUS"), 20, 9, 12, 9));
    QCOMPARE(running.host.callsOf(QStringLiteral("ForceInstrumentRefresh")),
             (QStringList{"ForceInstrumentRefresh(1)", "ForceInstrumentRefresh(0)"}));
    const QString element = savedInstrument(running, QStringLiteral("STATUS"), Keyboard);
    // Compact text has no gaps between elements, so a single search checks all four values and
    // their order.
    QVERIFY2(element.contains("<RasterX0>20</RasterX0><RasterY0>9</RasterY0><RasterWidth>12</RasterWidth>"
                              "<RasterHeight>9</RasterHeight>"),
             qPrintable(element));
}

// With no reload the change shows in memory: the part's place, not the instrument's.
void TestRasterEditing::updateSizeOfButtonPart()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    // With this entry cleared no reload follows the save, so the probe pointer stays valid for the
    // checks below.
    running.host.refreshedPlugins[0] = nullptr;
    FocusProbe* probe = addProbe(Keyboard, 16, 0);
    underLocks([probe] { probe->getButtonsConfig()->setVisible(true); });
    rebuild(running);
    // The edit needs a view for the part, and this one is made by hand;
    // rebuiltScreenShowsTheButtonPart covers the view the rebuild makes.
    new ButtonsView(0, 0, 10, 10, probe, probe->getButtonsConfig());
    QVERIFY(running.client.UpdateInstrumentSize(Keyboard + QStringLiteral("#Button"), QStringLiteral("STATUS"), 30, 0,
                                                2, 4));
    QCOMPARE(probe->getButtonsConfig()->getRasterX0(), 30);
    QCOMPARE(probe->getButtonsConfig()->getRasterHeight(), 4);
    QCOMPARE(probe->getRasterX0(), 16);
}

// The rebuild makes the block's view itself: its size and its removal find it.
void TestRasterEditing::rebuiltScreenShowsTheButtonPart()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    running.host.refreshedPlugins[0] = nullptr;
    FocusProbe* probe = addProbe(Keyboard, 16, 0);
    // An enabled button and a visible configuration are set before the rebuild, which reads them.
    // Column 24 puts the part right beside the probe, 16 + 8.
    underLocks([probe] {
        probe->addTestAction(QStringLiteral("Start"))->setButtonEnabled(true);
        probe->getButtonsConfig()->setVisible(true);
        probe->getButtonsConfig()->setRasterX0(24);
    });
    rebuild(running);
    const QString part = Keyboard + QStringLiteral("#Button");
    QVERIFY(running.client.UpdateInstrumentSize(part, QStringLiteral("STATUS"), 30, 0, 2, 4));
    QCOMPARE(probe->getButtonsConfig()->getRasterX0(), 30);
    QCOMPARE(probe->getRasterX0(), 16);
    // Removing a part only hides its configuration; the instrument stays in place and visible.
    QVERIFY(running.client.RemoveInstrument(part, QStringLiteral("STATUS")));
    QVERIFY(!probe->getButtonsConfig()->isVisible());
    QVERIFY(probe->isVisible());
}

void TestRasterEditing::badUpdatesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<int>>("place");
    // Doubles as a marker: badUpdatesChangeNothing recognises the rows with a wrong name or group
    // by this very place, so rows testing a bad place must use other numbers.
    const QList<int> fits{0, 0, 8, 9};
    QTest::newRow("unknown name") << "Bogus" << "STATUS" << fits;
    QTest::newRow("other group") << Keyboard << "MAIN" << fits;
    QTest::newRow("instrument without view") << ProgramMeter << "MAIN" << fits;
    QTest::newRow("button part without view") << Keyboard + "#Button" << "STATUS" << fits;
    QTest::newRow("negative place") << Keyboard << "STATUS" << QList<int>{-3, 0, 8, 9};
    QTest::newRow("huge size") << Keyboard << "STATUS" << QList<int>{0, 0, 8, INT_MAX};
}

void TestRasterEditing::badUpdatesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QList<int>, place);
    RunningClient running(0);
    QVERIFY(running.isRunning());
    FocusProbe* probe = addProbe(Keyboard, 16, 0);
    // Takes the view from the meter in "MAIN", so that its row meets an instrument that exists but
    // is not on the screen.
    hideProgramMeters();
    rebuild(running);
    const QByteArray saved = running.presetText();
    QVERIFY(!running.client.UpdateInstrumentSize(name, group, place[0], place[1], place[2], place[3]));
    // Removal takes no place. In the rows with a bad place the name and group are right, so a
    // removal there would succeed and spoil the checks that follow.
    if (place == QList<int>{0, 0, 8, 9})
        QVERIFY(!running.client.RemoveInstrument(name, group));
    QCOMPARE(running.presetText(), saved);
    QVERIFY(running.host.calls.isEmpty());
    QCOMPARE(probe->getRasterX0(), 16);
    QVERIFY(viewOf(Keyboard));
}

void TestRasterEditing::removeInstrumentSaves()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    addProbe(Keyboard, 16, 0);
    addProbe(Timecode, 24, 0);
    rebuild(running);
    // Puts both probes into the file first; otherwise their absence after the removal would prove
    // nothing.
    QVERIFY(g_configManager.save());
    QVERIFY(!savedInstrument(running, QStringLiteral("STATUS"), Keyboard).isEmpty());
    // Drops what was recorded so far, so that the comparison below sees only the removal's own
    // calls.
    running.host.calls.clear();
    TestSupport::MessageCapture messages;
    QVERIFY(running.client.RemoveInstrument(Keyboard, QStringLiteral("STATUS")));
    QVERIFY(messages.lines().contains(QStringLiteral("Remove Instrument: GlobalKeyboardInstrument Group: STATUS")));
    QCOMPARE(running.host.callsOf(QStringLiteral("ForceInstrumentRefresh")),
             (QStringList{"ForceInstrumentRefresh(1)", "ForceInstrumentRefresh(0)"}));
    QCOMPARE(savedInstrument(running, QStringLiteral("STATUS"), Keyboard), QString());
    QVERIFY(!savedInstrument(running, QStringLiteral("STATUS"), Timecode).isEmpty());
}

// Nothing reloads after a failed save: the screen is rebuilt at once, so the frames
// that follow paint no view of the deleted instrument.
void TestRasterEditing::removalWithFailedSaveRebuildsScreen()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    addProbe(Keyboard, 16, 0);
    addProbe(Timecode, 24, 0);
    hideProgramMeters();
    rebuild(running);
    // Comes after the setup, so that the removal is the first edit to meet the failing save.
    QVERIFY(failSaves(running));

    // The removal counts as done even though it could not be saved.
    QVERIFY(running.client.RemoveInstrument(Keyboard, QStringLiteral("STATUS")));
    QVERIFY(running.host.calls.isEmpty());
    QCOMPARE(viewOf(Keyboard), nullptr);
    QVERIFY(viewOf(Timecode));
    // Gives the event loop and the update thread time for several frames on the rebuilt screen.
    QTest::qWait(300);
    InstrumentPositionItem* items = nullptr;
    int count = 0;
    // The expected result is false although the list is filled, so the items are read whatever is
    // returned. Passing true adds the info element, which positionsOfViews leaves out with false.
    QVERIFY(!running.client.QueryInstrumentPositions(&items, &count, true));
    QStringList listed;
    for (int i = 0; i < count; ++i)
        listed << items[i].internalName;
    running.client.FreeInstrumentPositions(&items);
    // The info element, which the screen places by itself, comes last.
    QCOMPARE(listed, (QStringList{Timecode, QStringLiteral("InfoInstrument")}));
}

// Every edit changes instruments and rebuilds the screen while the update thread runs
// their updates; failed saves keep the test instruments in memory.
void TestRasterEditing::editsWhileUpdateThreadCycles()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    QVERIFY(failSaves(running));
    const QString status = QStringLiteral("STATUS");
    QVERIFY(running.client.AddInstrument(ProgramMeter, QStringLiteral("EMPTY"), true, 0, 9, 16, 9));
    for (int round = 0; round < 3; ++round) {
        FocusProbe* keyboard = nullptr;
        {
            // Held over adding, enabling and rebuilding, so the update thread does not meet the
            // probe halfway. The block ends before the edits, which have to compete with that
            // thread.
            const PresetLocker locker;
            keyboard = addProbe(Keyboard, 16, 0);
            keyboard->enableAllButtons();
            rebuild(running);
        }
        // Polls until the update thread has really worked on this probe; without it the edits
        // could all run before the first cycle.
        QTRY_VERIFY(keyboard->asyncUpdateCount > 0);
        QVERIFY(running.client.AddInstrument(Keyboard + QStringLiteral("#Button"), status, true, 30, 0, 2, 4));
        QVERIFY(running.client.UpdateInstrumentSize(Keyboard, status, 16, 9, 8, 9));
        QTest::qWait(20);
        // From here on the probe pointer is dead; the next round makes a new one.
        QVERIFY(running.client.RemoveInstrument(Keyboard, status));
        QTest::qWait(20);
    }
    QVERIFY(running.client.RemoveAudioGroup(QStringLiteral("EMPTY")));
    QTest::qWait(20);
    // With each save failing, none of the edits may have asked the host for a refresh.
    QVERIFY(running.host.calls.isEmpty());
}

// Frames reach 3 pixels beyond each view; only names the catalogue listed carry sizes.
void TestRasterEditing::positionsOfViews()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    // Added hidden on purpose: the catalogue offers hidden instruments, so the query below lists
    // the keyboard and not the visible timecode reader.
    FocusProbe* keyboard = addProbe(Keyboard, 16, 0, false);
    addProbe(Timecode, 24, 9);
    // Run for its side effect: the sizes of the listed names are remembered beyond the freeing of
    // the list and turn up in the positions later.
    Catalogue catalogue = listInstruments(running.client, QStringLiteral("STATUS"));
    QCOMPARE(catalogue.count, 1);
    running.client.FreeInstrumentList(&catalogue.items);
    underLocks([keyboard] { keyboard->setVisible(true); });
    hideProgramMeters();
    rebuild(running);
    QString name = Keyboard;
    QString group = QStringLiteral("STATUS");
    QVERIFY(running.client.SetSelectedInstrument(&name, &group));

    InstrumentPositionItem* items = nullptr;
    int count = -1;
    QVERIFY(!running.client.QueryInstrumentPositions(&items, &count, false));
    QCOMPARE(count, 2);
    for (int i = 0; i < count; ++i) {
        const InstrumentPositionItem& item = items[i];
        InstrumentView* view = viewOf(item.internalName);
        QVERIFY(view);
        // For example, a view at 100, 50 of 80 by 90 pixels is reported as 97, 47 with 86 by 96: 3
        // pixels more on each side.
        QCOMPARE(QRect(item.pixelX, item.pixelY, item.pixelWidth, item.pixelHeight),
                 QRect(view->getScreenX0(), view->getScreenY0(), view->getWidth(), view->getHeight())
                     .adjusted(-3, -3, 3, 3));
        QCOMPARE(item.groupName, group);
        QCOMPARE(QColor(item.red, item.green, item.blue, item.alpha), groupNamed(group)->getIdentifierColor());
        QCOMPARE(item.focus, item.internalName == Keyboard);
        Instrument* instrument = view->getInstrument();
        // Raster values carry no such margin; 8 and 9 are the probe's size in cells.
        QCOMPARE(QRect(item.rasterX0, item.rasterY0, item.rasterWidth, item.rasterHeight),
                 QRect(instrument->getRasterX0(), instrument->getRasterY0(), 8, 9));
        const bool listed = item.internalName == Keyboard;
        // The timecode reader was not listed, so its minimum and default sizes stay 0.
        QCOMPARE(item.minRasterWidth, listed ? instrument->getMinRasterWidth() : 0);
        QCOMPARE(item.minRasterHeight, listed ? instrument->getMinRasterHeight() : 0);
        QCOMPARE(item.defaultRasterWidth, listed ? instrument->getDefaultRasterWidth() : 0);
        QCOMPARE(item.defaultRasterHeight, listed ? instrument->getDefaultRasterHeight() : 0);
    }
    // Keeps the comparisons above from passing as 0 against 0 for both items.
    QVERIFY(items[0].minRasterWidth > 0 || items[1].minRasterWidth > 0);
    running.client.FreeInstrumentPositions(&items);
    QCOMPARE(items, nullptr);
    QVERIFY(!running.client.QueryInstrumentPositions(nullptr, &count, false));
}

// No RunningClient is made, so there is no screen. A selection is still accepted, a null name or
// group is refused, and the position query leaves its outputs as they were.
void TestRasterEditing::selectBeforeScreenExists()
{
    CInstrumentsClient client;
    QCOMPARE(g_mainWidget, nullptr);
    QString name = Keyboard;
    QString group = QStringLiteral("STATUS");
    QVERIFY(client.SetSelectedInstrument(&name, &group));
    QVERIFY(!client.SetSelectedInstrument(nullptr, &group));
    QVERIFY(!client.SetSelectedInstrument(&name, nullptr));
    InstrumentPositionItem* items = nullptr;
    // A value that has to come back unchanged, since the query fails before writing.
    int count = 7;
    QVERIFY(!client.QueryInstrumentPositions(&items, &count, false));
    QCOMPARE(items, nullptr);
    QCOMPARE(count, 7);
}

void TestRasterEditing::selectionMovesFocus_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("activations");
    QTest::newRow("raster view activates") << 0 << 1;
    QTest::newRow("menu view only focuses") << 1 << 0;
}

// The same selection is made on both kinds of view: each moves the focus, but only the raster
// view, id 0, also activates the instrument.
void TestRasterEditing::selectionMovesFocus()
{
    QFETCH(int, id);
    QFETCH(int, activations);
    RunningClient running(id);
    QVERIFY(running.isRunning());
    FocusProbe* keyboard = addProbe(Keyboard, 16, 0);
    FocusProbe* timecode = addProbe(Timecode, 24, 0);
    rebuild(running);
    QString name = Timecode;
    QString group = QStringLiteral("STATUS");
    // Puts the focus on the other probe first, so the next selection has to take it away from
    // there.
    QVERIFY(running.client.SetSelectedInstrument(&name, &group));
    // Clears what the first selection may have counted.
    keyboard->activations = timecode->activations = 0;
    name = Keyboard;
    QVERIFY(running.client.SetSelectedInstrument(&name, &group));
    QVERIFY(viewOf(Keyboard)->isFocus());
    QVERIFY(!viewOf(Timecode)->isFocus());
    QCOMPARE(keyboard->activations, activations);
    QCOMPARE(timecode->activations, 0);

    // The keyboard is not in "MAIN", yet the call succeeds because the selection changed; name and
    // group together decide, so the view in "STATUS" loses the focus.
    group = QStringLiteral("MAIN");
    QVERIFY(running.client.SetSelectedInstrument(&name, &group));
    QVERIFY(!viewOf(Keyboard)->isFocus());
    // Repeating the current selection returns false, as nothing changes.
    QVERIFY(!running.client.SetSelectedInstrument(&name, &group));
}

QUILLON_TEST(TestRasterEditing)

} // namespace RasterEditingTest

#include "tst_rasterediting.moc"
