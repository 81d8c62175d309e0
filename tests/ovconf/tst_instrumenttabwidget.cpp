/*
 * Drives the instrument page of the main window against fake plug-ins and checks both what the
 * page shows and which plug-in calls it makes, as recorded text. init() starts a window with fakes
 * for each data row, and cleanup() stops it. A test sets the groups and answers first, opens the
 * page through openPage(), clears the recorded calls, acts on a box or button and compares the
 * calls that follow. A ModalScript has to stand ready before an action that opens a dialog,
 * because that action returns only after the dialog has closed. Slot 0 receives the loudness types
 * and slot 1 answers for groups, instruments and the settings menu.
 */
#include "audiogroupfixture.h"
#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/audiogroupsettings.h"
#include "ovconf/coverflowwidget.h"
#include "ovconf/coverlistmodel.h"
#include "ovconf/instrumenttabwidget.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/presettabwidget.h"
#include "ovconf/sysparentwidget.h"
#include "ovconf/unifiedlistwidget.h"

#include <QComboBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace InstrumentTabWidgetTest {

using namespace AudioGroupFixture;
using OvConfTest::ModalScript;

namespace {

// These texts are compared with the group box's entries and used to find their rows, so they must
// match the page's texts letter for letter. With a text that is not found, indexOf() gives -1 and
// the test would clear the selection instead of running the command.
const QString s_new = QStringLiteral("New Audiogroup...");
const QString s_remove = QStringLiteral("Remove current Audiogroup.");
// The order counts: tests reach the types by row and by key, so Down from "EBU R128" gives "ATSC
// A/85" and End gives "OP-59".
const QStringList s_loudnessTypes{"EBU R128", "ATSC A/85", "OP-59"};
const QColor s_red(220, 40, 40);
const QColor s_blue(40, 90, 220);
const QColor s_green(40, 180, 80);

// Lists every row in order, with the separator as an empty text, so a position in the result is
// also a row of the box and can go straight to setCurrentIndex().
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Rows without data, such as the separator and the commands, give an invalid QVariant, which keeps
// the result aligned with entries().
QVariantList userData(const QComboBox* box)
{
    QVariantList data;
    for (int i = 0; i < box->count(); ++i)
        data.append(box->itemData(i));
    return data;
}

// QComboBox::insertSeparator() marks its row with this accessible description. An empty text alone
// would not tell a separator from an ordinary entry without text.
bool isSeparator(const QComboBox* box, int row)
{
    return box->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

// A cover shaped like the plug-in's instrument previews: bars on a dark screen.
QImage instrumentPreview(int bars, const QColor& colour)
{
    // Two bars give 40 + 2 * 30 = 100 pixels of width, so pictures with different bar counts also
    // differ in shape. A new QImage holds undefined pixels, hence the fill before painting.
    QImage image(QSize(40 + bars * 30, 180), QImage::Format_RGB32);
    image.fill(QColor(12, 12, 16));
    QPainter painter(&image);
    for (int bar = 0; bar < bars; ++bar) {
        // Heights vary but stay between 60 and 159: bars 0 to 3 give 60, 107, 154 and 101. With 10
        // pixels left below, even the tallest possible bar starts 11 pixels under the top edge.
        const int height = 60 + (bar * 47) % 100;
        painter.fillRect(QRect(20 + bar * 30, image.height() - 10 - height, 20, height), colour);
    }
    return image;
}

// The group name the instrument payload of an index carries.
QString payloadGroup(UnifiedListWidget* list, const QModelIndex& index)
{
    QPixmap picture;
    int alpha = 0;
    // The payload belongs to the caller, and the unique_ptr deletes it on both ways out.
    std::unique_ptr<QMimeData> mime(list->createPayload(index, &picture, &alpha));
    if (!mime)
        return QStringLiteral("<no payload>");
    QDataStream stream(mime->data(g_instrumentMimeType));
    // How QPixmap and QString are laid out depends on the stream version, so the reader must set
    // the version the payload was written with.
    stream.setVersion(QDataStream::Qt_4_8);
    QPixmap readPicture;
    QString name;
    QString group;
    // The group is the third field, so the picture and the name are read just to move the stream
    // on to it.
    stream >> readPicture >> name >> group;
    return group;
}

} // namespace

// The instrument page in the main window's instruments scene, with fake plug-ins in
// both slots: its group and loudness boxes, creating and removing groups, the group's
// settings and the new-preset question.
class TestInstrumentTabWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, not once per test function, so no
    // row sees the groups, answers or recorded calls of the one before.
    void init();
    void cleanup();
    void groupBoxEntries_data();
    void groupBoxEntries();
    void loudnessBoxFollowsTheGroup_data();
    void loudnessBoxFollowsTheGroup();
    void loudnessRefillSendsEachText();
    void choosingATypeSetsIt_data();
    void choosingATypeSetsIt();
    void choosingAGroupListsItsInstruments();
    void newAudioGroup_data();
    void newAudioGroup();
    void removeAudioGroup_data();
    void removeAudioGroup();
    void settingsButtonOpensTheGroupsPage_data();
    void settingsButtonOpensTheGroupsPage();
    void renamedGroupStaysCurrent();
    void setActiveGroupName_data();
    void setActiveGroupName();
    void newPresetAsksForTheAudioGroup_data();
    void newPresetAsksForTheAudioGroup();
    void withoutMenuPlugin();
    void styleComesFromTheResources();
    void screenshots_data();
    void screenshots();
    void catalogueTranslatesTheTexts_data();
    void catalogueTranslatesTheTexts();

private:
    // These helpers stand outside the private slots, since Qt Test would otherwise run a slot
    // without parameters as a test.
    InstrumentTabWidget* openPage();
    void setInstruments(int count);
    MainOvConfWindow* window() const { return m_fixture.window(); }

    // Runs from init() to cleanup(); window() is meant for use in between.
    WindowWithFakes m_fixture;
    // Holds the pictures setInstruments() writes. The fake plug-in's answer names them by path, so
    // the folder has to outlast the page.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test forgets the warning pattern at the end of a test function, so it is installed again
// here.
void TestInstrumentTabWidget::init()
{
    // The boxes and the dialogs connect only signals that exist: a warning fails the test.
    QTest::failOnWarning(OvConfTest::anyWarningButThePlatforms());
    // Were the flag still set, openPage() would ask for an audio group, and a test without a
    // script for that dialog would fail.
    g_bIsNewPreset = false;
    QVERIFY(m_fixture.start());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The page fills its boxes while it is built, so the types and the permission for new groups
    // must be set before openPage(). A test that needs other answers replaces them before it opens
    // the page.
    setLoudnessTypes(s_loudnessTypes);
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("isNewAudiogroupAllowed"), {true});
}

// The window goes before the folder, because its page may still show pictures from there. The flag
// is cleared again since cleanup() also runs when a test stopped before the page had reset it.
void TestInstrumentTabWidget::cleanup()
{
    m_fixture.stop();
    g_bIsNewPreset = false;
    m_dir.reset();
}

// Switches the window to the instruments scene and looks the page up below the tab parent, giving
// null if there is none. Groups, types, instruments and the new-preset flag must be set before the
// call, because building the page already queries the plug-ins and may ask its question.
InstrumentTabWidget* TestInstrumentTabWidget::openPage()
{
    window()->setInstrumentTab();
    return window()->tabParentWidget()->findChild<InstrumentTabWidget*>();
}

// Has the menu plug-in list that many instrument kinds, with their pictures.
void TestInstrumentTabWidget::setInstruments(int count)
{
    // Colours repeat after four kinds: kind 4 would be green again, like kind 0.
    const QList<QColor> colours{s_green, s_blue, s_red, QColor(230, 180, 40)};
    QVariantList records;
    for (int i = 0; i < count; ++i) {
        const QString base = m_dir->path() + QStringLiteral("/kind%1").arg(i);
        // Kind i gets 2 + i bars, so kind 0 is 100 pixels wide and kind 3 is 190. A failing
        // QVERIFY leaves just this helper; the test that called it is marked as failed but goes
        // on.
        QVERIFY(instrumentPreview(2 + i, colours.at(i % colours.size())).save(base + QStringLiteral(".png")));
        // One bar makes a 70 × 180 picture, and scaled() ignores the aspect ratio by default, so
        // the icon comes out exactly 16 × 16.
        QVERIFY(instrumentPreview(1, colours.at(i % colours.size())).scaled(16, 16).save(base + QStringLiteral("-icon.png")));
        // Labels count from 1, while internal names and file names count from 0: the record at
        // index 0 is "Meter 1" with "Kind0" and kind0.png.
        records.append(QVariantMap{{"label", QStringLiteral("Meter %1").arg(i + 1)},
                                   {"internalName", QStringLiteral("Kind%1").arg(i)},
                                   {"iconFileName", base + QStringLiteral("-icon.png")},
                                   {"previewFileName", base + QStringLiteral(".png")},
                                   {"defaultPixelWidth", 120},
                                   {"defaultPixelHeight", 90},
                                   {"minPixelWidth", 60},
                                   {"minPixelHeight", 45},
                                   {"rotation", 2}});
    }
    // The answer is one map with the whole list under "records". It has to be set before the page
    // opens, so that the first listing finds it.
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryInstrumentList"), {QVariantMap{{"records", records}}});
}

// The fourth value of a group says that it has no instruments yet, the fifth that it is not
// allowed in the box. The data column holds positions in the plug-in's list, not rows of the box.
void TestInstrumentTabWidget::groupBoxEntries_data()
{
    QTest::addColumn<QList<Group>>("groups");
    QTest::addColumn<bool>("newAllowed");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("data");
    const QVariant none;
    // "SDI 1" at index 1 is left out, so "Audio 2" stands in row 1 but keeps the data 2. Using the
    // row as the group's index would pick the wrong group here.
    QTest::newRow("a group not allowed")
        << QList<Group>{{"Audio 1", s_red, "EBU R128"}, {"SDI 1", s_green, "EBU R128", true, true},
                        {"Audio 2", s_blue, "OP-59"}}
        << true << QStringList{"Audio 1", "Audio 2", "", s_new, s_remove} << QVariantList{0, 2, none, none, none};
    // Without permission for a further group, the command for a new one is missing while the
    // remove command stays.
    QTest::newRow("no further group allowed")
        << QList<Group>{{"Audio 1", s_red, "EBU R128"}, {"Audio 2", s_blue, "OP-59"}} << false
        << QStringList{"Audio 1", "Audio 2", "", s_remove} << QVariantList{0, 1, none, none};
    QTest::newRow("names outside Latin-1")
        << QList<Group>{{QString::fromUtf8("Łódź 5.1"), s_red, "EBU R128"}, {QString::fromUtf8("音声"), s_blue, "OP-59"}}
        << true << QStringList{QString::fromUtf8("Łódź 5.1"), QString::fromUtf8("音声"), "", s_new, s_remove}
        << QVariantList{0, 1, none, none, none};
    // With no groups the separator is row 0, which leaves the loop over the group rows nothing to
    // check.
    QTest::newRow("no group") << QList<Group>{} << true << QStringList{"", s_new, s_remove}
                              << QVariantList{none, none, none};
}

// The allowed groups with their list index and a 10 × 10 icon in their colour, a
// separator and the two commands; the first group is current and its instruments are
// listed.
void TestInstrumentTabWidget::groupBoxEntries()
{
    QFETCH(QList<Group>, groups);
    QFETCH(bool, newAllowed);
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, data);
    // Both the groups and the permission have to be in place before openPage(), which fills the
    // box.
    setGroups(groups);
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("isNewAudiogroupAllowed"), {newAllowed});
    InstrumentTabWidget* page = openPage();
    QVERIFY(page);
    QComboBox* box = page->audioGroupBox();
    QCOMPARE(entries(box), texts);
    QCOMPARE(userData(box), data);
    // The first empty text is the separator, so its row is also the number of groups listed above
    // it.
    const int separator = texts.indexOf(QString());
    QVERIFY(isSeparator(box, separator));
    for (int row = 0; row < separator; ++row) {
        const QIcon icon = box->itemIcon(row);
        // A single available size means the icon was made as 10 × 10 and nothing else, so the
        // pixel read next is not the result of scaling.
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(10, 10)});
        // The row's data leads back to the group in the plug-in's list: in the first case row 1
        // holds 2, so its icon must be blue, not the green of "SDI 1". The pixel is taken from the
        // middle, away from a possible border.
        QCOMPARE(icon.pixmap(10, 10).toImage().pixelColor(5, 5), groups.at(data.at(row).toInt()).colour);
    }
    const QString first = separator > 0 ? texts.first() : QString();
    QCOMPARE(box->currentText(), first);
    QCOMPARE(page->currentGroup(), first);
    QCOMPARE(page->listWidget()->currentGroupName(), first);
    // Only the last listing counts, as building the page may list more than once. Without a group
    // the plug-in gets a null name, which the fake records as "null", unlike an empty one.
    QCOMPARE(callsOf(1, "QueryInstrumentList").constLast(),
             QStringLiteral("QueryInstrumentList(ptr, ptr, %1)").arg(first.isEmpty() ? QStringLiteral("null") : first));
}

// The shown column is the row of the loudness box, with -1 for no selection. The calls are those
// made while the page is built, without any input.
void TestInstrumentTabWidget::loudnessBoxFollowsTheGroup_data()
{
    QTest::addColumn<Group>("group");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("typeCalls");
    // Filling the box first makes "EBU R128" current, which sends it; selecting the group's own
    // type then sends "ATSC A/85". The plug-in therefore ends with the type it had.
    QTest::newRow("empty audio group") << Group{"Audio 1", s_red, "ATSC A/85", true} << true << 1
                                       << QStringList{"Audio 1, EBU R128", "Audio 1, ATSC A/85"};
    QTest::newRow("audio group with instruments") << Group{"Audio 1", s_red, "ATSC A/85", false} << false << 1
                                                  << QStringList{"Audio 1, EBU R128", "Audio 1, ATSC A/85"};
    // The group's type is already current after filling, so selecting it changes nothing and no
    // second call follows.
    QTest::newRow("own type first") << Group{"Audio 1", s_red, "EBU R128", true} << true << 0
                                    << QStringList{"Audio 1, EBU R128"};
    // "Custom 3" is not among the entries, so the box stays on row 0 and no call carries the
    // group's own type.
    QTest::newRow("own type not configured") << Group{"Audio 1", s_red, "Custom 3", true} << true << 0
                                             << QStringList{"Audio 1, EBU R128"};
    // A group without a type ends with row -1, whose text is empty, and that empty text is sent
    // too.
    QTest::newRow("not an audio group") << Group{"Keys", s_green, "", false} << false << -1
                                        << QStringList{"Keys, EBU R128", "Keys, "};
}

// The loudness box can change only an empty audio group's type and shows the group's
// type; a group without audio shows none. Building the page sends each text the box
// passes through, the group's own type last.
void TestInstrumentTabWidget::loudnessBoxFollowsTheGroup()
{
    QFETCH(Group, group);
    QFETCH(bool, enabled);
    QFETCH(int, shown);
    QFETCH(QStringList, typeCalls);
    setGroups({group});
    InstrumentTabWidget* page = openPage();
    QVERIFY(page);
    QComboBox* box = page->loudnessBox();
    QCOMPARE(entries(box), s_loudnessTypes);
    QCOMPARE(box->isEnabled(), enabled);
    QCOMPARE(box->currentIndex(), shown);
    // The complete list is compared, so an extra call or another order fails as well.
    QStringList expected;
    for (const QString& arguments : typeCalls)
        expected.append(QStringLiteral("SetLoudnessType(%1)").arg(arguments));
    QCOMPARE(callsOf(0, "SetLoudnessType"), expected);
    // The type goes to the plug-in in slot 0 alone, even though the groups come from slot 1.
    QVERIFY(callsOf(1, "SetLoudnessType").isEmpty());
}

// Refilled, the box sends the emptied box's text, the first entry, the type shown
// before and the group's own type, in that order.
void TestInstrumentTabWidget::loudnessRefillSendsEachText()
{
    setGroups({{"Audio 1", s_red, "ATSC A/85", true}});
    InstrumentTabWidget* page = openPage();
    // End moves the box to "OP-59", but the fake's group list still says "ATSC A/85". This
    // difference makes the type shown before and the group's own type appear as two separate calls
    // in the refill.
    QTest::keyClick(page->loudnessBox(), Qt::Key_End);
    QCOMPARE(page->currentLoudnessType(), QStringLiteral("OP-59"));
    // Drops the calls from building the page and from the key, leaving only those of the refill.
    clearCalls();
    page->updateLoudnessComboBox();
    QCOMPARE(callsOf(0, "SetLoudnessType"),
             (QStringList{"SetLoudnessType(Audio 1, )", "SetLoudnessType(Audio 1, EBU R128)",
                          "SetLoudnessType(Audio 1, OP-59)", "SetLoudnessType(Audio 1, ATSC A/85)"}));
    QCOMPARE(page->loudnessBox()->currentText(), QStringLiteral("ATSC A/85"));
}

void TestInstrumentTabWidget::choosingATypeSetsIt_data()
{
    // The first column is what the plug-in answers to SetLoudnessType, the second the listings
    // that must follow.
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("listings");
    QTest::newRow("taken") << true << QStringList{"QueryInstrumentList(ptr, ptr, Audio 2)"};
    QTest::newRow("refused") << false << QStringList{};
}

// A standard the plug-in took lists the group's instruments anew: they depend on it.
void TestInstrumentTabWidget::choosingATypeSetsIt()
{
    QFETCH(bool, taken);
    QFETCH(QStringList, listings);
    setGroups({{"Audio 1", s_red, "EBU R128", true}, {"Audio 2", s_blue, "EBU R128", true}});
    InstrumentTabWidget* page = openPage();
    // The second group is made active so that a call naming the first group would show up.
    window()->setActiveGroupName(QStringLiteral("Audio 2"));
    // Set after the page was built, so this answer decides about the key press below and not about
    // the calls made while filling the box.
    OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("SetLoudnessType"), {taken});
    clearCalls();
    QTest::keyClick(page->loudnessBox(), Qt::Key_Down);
    QCOMPARE(callsOf(0, "SetLoudnessType"), QStringList{"SetLoudnessType(Audio 2, ATSC A/85)"});
    // Holds in both rows: even a refused type stays shown in the box.
    QCOMPARE(page->currentLoudnessType(), QStringLiteral("ATSC A/85"));
    QCOMPARE(callsOf(1, "QueryInstrumentList"), listings);
}

// The list shows the chosen group's instruments and every instrument dragged from it
// carries the group box's text.
void TestInstrumentTabWidget::choosingAGroupListsItsInstruments()
{
    // "Audio 1" is empty and "Audio 2" is not, so moving between them must also switch the
    // loudness box between enabled and disabled.
    setGroups({{"Audio 1", s_red, "EBU R128", true}, {"Audio 2", s_blue, "OP-59", false}});
    setInstruments(3);
    InstrumentTabWidget* page = openPage();
    QCOMPARE(page->model()->rowCount(), 3);
    QVERIFY(page->loudnessBox()->isEnabled());
    clearCalls();
    QTest::keyClick(page->audioGroupBox(), Qt::Key_Down);
    QCOMPARE(page->currentGroup(), QStringLiteral("Audio 2"));
    QCOMPARE(callsOf(1, "QueryInstrumentList"), QStringList{"QueryInstrumentList(ptr, ptr, Audio 2)"});
    QCOMPARE(page->model()->rowCount(), 3);
    QVERIFY(!page->loudnessBox()->isEnabled());
    QCOMPARE(page->loudnessBox()->currentText(), QStringLiteral("OP-59"));
    // A drag carries the group of the moment, so the payload is read after each change: "Audio 2"
    // here and "Audio 1" once the box has moved back.
    QCOMPARE(payloadGroup(page->listWidget(), page->model()->index(1, 0)), QStringLiteral("Audio 2"));
    QTest::keyClick(page->audioGroupBox(), Qt::Key_Up);
    QCOMPARE(payloadGroup(page->listWidget(), page->model()->index(0, 0)), QStringLiteral("Audio 1"));
    // The separator and the commands are not reached with the keys.
    QTest::keyClick(page->audioGroupBox(), Qt::Key_Up);
    QCOMPARE(page->audioGroupBox()->currentText(), QStringLiteral("Audio 1"));
}

// An empty added name stands for a plug-in that refuses. The calls are listed across three
// functions because their order matters: the group is made, its menu page shown, the answer passed
// on and, if cancelled, the group removed last.
void TestInstrumentTabWidget::newAudioGroup_data()
{
    QTest::addColumn<QString>("added");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("pluginCalls");
    // The new group is asked for with the shown type and "Audio 1", the group current until then.
    // After the opening call, Ok leads to two ShowMenu calls where Cancel leads to one; both end
    // with ShowMenu(2, 1, null).
    QTest::newRow("accepted") << "Audio 2" << true << "Audio 2"
                              << QStringList{"AddNewAudioGroup(EBU R128, Audio 1)", "ShowMenu(2, -1, Audio 2)",
                                             "ShowMenu(2, 2, null)", "ShowMenu(-1, 0, null)", "ShowMenu(2, 1, null)"};
    QTest::newRow("cancelled") << "Audio 2" << false << s_new
                               << QStringList{"AddNewAudioGroup(EBU R128, Audio 1)", "ShowMenu(2, -1, Audio 2)",
                                              "ShowMenu(-1, 1, null)", "ShowMenu(2, 1, null)",
                                              "RemoveAudioGroup(Audio 2)"};
    // The page goes on with the empty name: the settings still open, and cancelling them still
    // calls RemoveAudioGroup, with an empty argument.
    QTest::newRow("refused, then cancelled")
        << "" << false << s_new
        << QStringList{"AddNewAudioGroup(EBU R128, Audio 1)", "ShowMenu(2, -1, )", "ShowMenu(-1, 1, null)",
                       "ShowMenu(2, 1, null)", "RemoveAudioGroup()"};
    // No new group exists to choose, so after Ok the box falls back to the first group.
    QTest::newRow("refused, then accepted")
        << "" << true << "Audio 1"
        << QStringList{"AddNewAudioGroup(EBU R128, Audio 1)", "ShowMenu(2, -1, )", "ShowMenu(2, 2, null)",
                       "ShowMenu(-1, 0, null)", "ShowMenu(2, 1, null)"};
}

// "New Audiogroup..." has the plug-in make a group of the shown loudness type and opens
// its settings; accepted, the plug-in keeps the changes and the new group is listed and
// chosen; cancelled, the plug-in drops them and removes the group again.
void TestInstrumentTabWidget::newAudioGroup()
{
    QFETCH(QString, added);
    QFETCH(bool, accept);
    QFETCH(QString, boxText);
    QFETCH(QStringList, pluginCalls);
    setGroups({{"Audio 1", s_red, "EBU R128", false}});
    InstrumentTabWidget* page = openPage();
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("AddNewAudioGroup"), {added});
    // The fake does not add the group itself, so its list is extended here. The page is already
    // open and keeps its old entries until its next refresh.
    if (!added.isEmpty())
        setGroups({{"Audio 1", s_red, "EBU R128", false}, {added, s_blue, "EBU R128", true}});
    clearCalls();
    bool borrowed = false;
    // The step runs while setCurrentIndex() below is still waiting for the dialog. Its button
    // click closes the dialog, which lets that call return. The step's parameter hides the member
    // window().
    ModalScript steps({[&](QWidget* window) {
        auto* dialog = static_cast<AudioGroupSettings*>(window);
        // While the dialog is open, the plug-in's widget sits in the dialog's menu host; the last
        // check of this test sees that it has gone back to the main window.
        borrowed = g_pInstruments[1]->GetWidget()->parentWidget() == dialog->menuHost();
        dialog->buttonBox()->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    }});
    page->audioGroupBox()->setCurrentIndex(entries(page->audioGroupBox()).indexOf(s_new));
    // One window was seen, and its title is empty.
    QCOMPARE(steps.seen(), QStringList{QString()});
    QVERIFY(borrowed);
    // filter() also accepts a partial match, so the expression is anchored at the start and
    // includes the bracket. Queries made in between are left out, while the order of the three
    // functions is kept.
    QCOMPARE(OvConfTest::fakeInSlot(1)->calls().filter(
                 QRegularExpression(QStringLiteral("^(AddNewAudioGroup|ShowMenu|RemoveAudioGroup)\\("))),
             pluginCalls);
    QCOMPARE(page->audioGroupBox()->currentText(), boxText);
    // The list follows the text of the box even while that is a command, as after a cancelled new
    // group.
    QCOMPARE(page->listWidget()->currentGroupName(), boxText);
    // A command's text is not a group, so currentGroup() is compared only when the box stands on a
    // real one.
    if (boxText != s_new)
        QCOMPARE(page->currentGroup(), boxText);
    QCOMPARE(g_pInstruments[1]->GetWidget()->parentWidget(), window()->menuWidget());
}

void TestInstrumentTabWidget::removeAudioGroup_data()
{
    // The last column is the box's text afterwards: the remaining group if the plug-in agreed, the
    // command's own text if it refused.
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("second group") << "Audio 2" << true << "Audio 1";
    QTest::newRow("first group") << "Audio 1" << true << "Audio 2";
    QTest::newRow("refused") << "Audio 2" << false << s_remove;
}

// "Remove current Audiogroup." removes the group chosen before, without a question,
// redraws the frames on the raster and chooses the first group; refused, the entry
// stays, and no later refresh asks again.
void TestInstrumentTabWidget::removeAudioGroup()
{
    QFETCH(QString, current);
    QFETCH(bool, removed);
    QFETCH(QString, boxText);
    const QList<Group> groups{{"Audio 1", s_red, "EBU R128", false}, {"Audio 2", s_blue, "OP-59", false}};
    setGroups(groups);
    InstrumentTabWidget* page = openPage();
    window()->setActiveGroupName(current);
    QCOMPARE(page->currentGroup(), current);
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("RemoveAudioGroup"), {removed});
    // The fake keeps its list unless told otherwise, so the remaining group is set before the
    // command runs: index 1 when "Audio 1" goes, index 0 when "Audio 2" goes.
    if (removed)
        setGroups({groups.at(current == QLatin1String("Audio 1") ? 1 : 0)});
    clearCalls();
    // A script without steps still records each dialog, so an empty seen() shows that nothing was
    // asked.
    ModalScript steps;
    page->audioGroupBox()->setCurrentIndex(entries(page->audioGroupBox()).indexOf(s_remove));
    QVERIFY(steps.seen().isEmpty());
    // The box already stands on the command when the call is made, so the page has to remember the
    // group chosen before it.
    QCOMPARE(callsOf(1, "RemoveAudioGroup"), QStringList{QStringLiteral("RemoveAudioGroup(%1)").arg(current)});
    QCOMPARE(page->audioGroupBox()->currentText(), boxText);
    QCOMPARE(page->currentGroup(), boxText);
    QCOMPARE(page->listWidget()->currentGroupName(), boxText);
    // The positions are queried from the plug-in in slot 0 exactly when the group was removed.
    QCOMPARE(callsOf(0, "QueryInstrumentPositions").isEmpty(), !removed);
    if (removed) {
        QCOMPARE(callsOf(1, "QueryInstrumentList").constLast(), QStringLiteral("QueryInstrumentList(ptr, ptr, %1)").arg(boxText));
        return;
    }
    // The refresh starts from a box that stands on the remove command. Calls were not cleared
    // since, so a count of one means it did not run the command again; it moves the box to the
    // first group, although "Audio 2" was current before.
    page->updateContent();
    QCOMPARE(callsOf(1, "RemoveAudioGroup").size(), 1);
    QCOMPARE(page->audioGroupBox()->currentText(), QStringLiteral("Audio 1"));
}

void TestInstrumentTabWidget::settingsButtonOpensTheGroupsPage_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("menuCalls");
    // The opening call alone names the group. The calls after it are the same as those for a new
    // group that was accepted or cancelled.
    QTest::newRow("Ok") << true
                        << QStringList{"ShowMenu(2, -1, Audio 2)", "ShowMenu(2, 2, null)", "ShowMenu(-1, 0, null)",
                                       "ShowMenu(2, 1, null)"};
    QTest::newRow("Cancel") << false
                            << QStringList{"ShowMenu(2, -1, Audio 2)", "ShowMenu(-1, 1, null)", "ShowMenu(2, 1, null)"};
}

// The settings button opens the current group's page; Ok keeps the plug-in's changes,
// Cancel drops them, and the page then refreshes its lists.
void TestInstrumentTabWidget::settingsButtonOpensTheGroupsPage()
{
    QFETCH(bool, accept);
    QFETCH(QStringList, menuCalls);
    setGroups({{"Audio 1", s_red, "EBU R128"}, {"Audio 2", s_blue, "OP-59"}});
    InstrumentTabWidget* page = openPage();
    window()->setActiveGroupName(QStringLiteral("Audio 2"));
    QCOMPARE(page->settingsButton()->toolTip(), QStringLiteral("Audio Group settings."));
    clearCalls();
    // The flag is true only while the dialog is open, so the step has to copy it before its click
    // closes the dialog.
    bool menuPageShown = false;
    ModalScript steps({[&](QWidget* window) {
        menuPageShown = g_MenuPageIsVisible;
        static_cast<AudioGroupSettings*>(window)->buttonBox()->button(accept ? QDialogButtonBox::Ok
                                                                            : QDialogButtonBox::Cancel)->click();
    }});
    QTest::mouseClick(page->settingsButton(), Qt::LeftButton);
    QCOMPARE(steps.seen().size(), 1);
    QVERIFY(menuPageShown);
    QVERIFY(!g_MenuPageIsVisible);
    QCOMPARE(callsOf(1, "ShowMenu"), menuCalls);
    const QStringList calls = OvConfTest::fakeInSlot(1)->calls();
    // With a regular expression, QStringList::lastIndexOf() needs the whole text to match, hence
    // the trailing ".*". The last group query has to come after the closing ShowMenu call; an
    // earlier one could still have read the old groups.
    QVERIFY(calls.lastIndexOf(QRegularExpression(QStringLiteral("QueryGroupList\\(.*")))
            > calls.indexOf(QStringLiteral("ShowMenu(2, 1, null)")));
    QCOMPARE(page->audioGroupBox()->currentText(), QStringLiteral("Audio 2"));
}

// A group renamed on its settings page is the page's group afterwards: its type can be
// set and it can be removed under its new name.
void TestInstrumentTabWidget::renamedGroupStaysCurrent()
{
    setGroups({{"Studio", s_red, "EBU R128", true}, {"Aux", s_blue, "OP-59"}});
    InstrumentTabWidget* page = openPage();
    // Changing the fake's list after the page has opened plays the part of a rename on the
    // settings page: the box still says "Studio" while the plug-in already knows "Studio A".
    setGroups({{"Studio A", s_red, "EBU R128", true}, {"Aux", s_blue, "OP-59"}});
    ModalScript steps({[](QWidget* window) {
        static_cast<AudioGroupSettings*>(window)->buttonBox()->button(QDialogButtonBox::Ok)->click();
    }});
    QTest::mouseClick(page->settingsButton(), Qt::LeftButton);
    QCOMPARE(page->audioGroupBox()->currentText(), QStringLiteral("Studio A"));
    QCOMPARE(page->currentGroup(), QStringLiteral("Studio A"));
    clearCalls();
    QTest::keyClick(page->loudnessBox(), Qt::Key_End);
    QCOMPARE(callsOf(0, "SetLoudnessType"), QStringList{"SetLoudnessType(Studio A, OP-59)"});
    // A refusal is enough here, as only the name in the call matters and the fake's list can stay
    // as it is.
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("RemoveAudioGroup"), {false});
    page->audioGroupBox()->setCurrentIndex(entries(page->audioGroupBox()).indexOf(s_remove));
    QCOMPARE(callsOf(1, "RemoveAudioGroup"), QStringList{"RemoveAudioGroup(Studio A)"});
}

// Each name that is not an exact match must lead to the first group, "Audio 1". The command text
// does stand in the box, so a plain search for the text would find it and start making a group.
void TestInstrumentTabWidget::setActiveGroupName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("exact name") << "Audio 2" << "Audio 2";
    QTest::newRow("other letter case") << "audio 2" << "Audio 1";
    QTest::newRow("unknown group") << "Audio 9" << "Audio 1";
    QTest::newRow("empty name") << "" << "Audio 1";
    QTest::newRow("command text") << s_new << "Audio 1";
}

// The main window's active group becomes current when the box lists it exactly, else
// the first group; a command's text or an empty name is no group.
void TestInstrumentTabWidget::setActiveGroupName()
{
    QFETCH(QString, name);
    QFETCH(QString, chosen);
    setGroups({{"Audio 1", s_red, "EBU R128"}, {"Audio 2", s_blue, "OP-59"}, {"Audio 3", s_green, "OP-59"}});
    InstrumentTabWidget* page = openPage();
    // Starts on a group that no row expects, so both the chosen group and the fallback to the
    // first one are real changes.
    window()->setActiveGroupName(QStringLiteral("Audio 3"));
    QCOMPARE(page->currentGroup(), QStringLiteral("Audio 3"));
    clearCalls();
    window()->setActiveGroupName(name);
    QCOMPARE(page->audioGroupBox()->currentText(), chosen);
    QCOMPARE(page->currentGroup(), chosen);
    // Shows that the command text was turned down before it reached the box's command.
    QVERIFY(callsOf(1, "AddNewAudioGroup").isEmpty());

    // A page opened afresh starts on the active group too.
    window()->setPresetTab();
    page = openPage();
    QCOMPARE(page->audioGroupBox()->currentText(), chosen);
}

void TestInstrumentTabWidget::newPresetAsksForTheAudioGroup_data()
{
    // The second column lists the titles of the dialogs that must appear.
    QTest::addColumn<bool>("dontShow");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("asked") << false << QStringList{"Choose Audio Group."};
    QTest::newRow("not asked again") << true << QStringList{};
}

// After a new preset the page asks for its group and type (or, told not to ask, takes
// the stored ones), gives the group the type and starts on that group.
void TestInstrumentTabWidget::newPresetAsksForTheAudioGroup()
{
    QFETCH(bool, dontShow);
    QFETCH(QStringList, seen);
    // "Aux" is second and "ATSC A/85" is the second type, so one Down key in each of the dialog's
    // boxes reaches the values that the other row takes from the settings.
    setGroups({{"Main", s_red, "EBU R128", true}, {"Aux", s_blue, "ATSC A/85", true}});
    g_Settings->setDontShowMeAgainChooseAudioGroup(dontShow);
    // With no dialog to choose in, the stored defaults are the only source. They are set to the
    // same values, so both rows share the checks below.
    if (dontShow) {
        g_Settings->setDefaultAudioGroup(QStringLiteral("Aux"));
        g_Settings->setDefaultLoudnessType(QStringLiteral("ATSC A/85"));
    }
    ModalScript steps({[](QWidget* window) {
        QTest::keyClick(window->findChild<QComboBox*>(QStringLiteral("cmbAudioGroup")), Qt::Key_Down);
        QTest::keyClick(window->findChild<QComboBox*>(QStringLiteral("cmbLoudnessType")), Qt::Key_Down);
        window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }});
    // Set last, with the script already waiting, since openPage() itself runs the dialog.
    g_bIsNewPreset = true;
    InstrumentTabWidget* page = openPage();
    QCOMPARE(steps.seen(), seen);
    // The page clears the flag, so opening it again does not ask a second time.
    QVERIFY(!g_bIsNewPreset);
    const QStringList typeCalls = callsOf(0, "SetLoudnessType");
    // The first call gives the chosen group its type before the boxes are filled. Filling them
    // sends further texts, and the last call must bring back the same type.
    QCOMPARE(typeCalls.value(0), QStringLiteral("SetLoudnessType(Aux, ATSC A/85)"));
    QCOMPARE(typeCalls.constLast(), QStringLiteral("SetLoudnessType(Aux, ATSC A/85)"));
    QCOMPARE(window()->getActiveGroupName(), QStringLiteral("Aux"));
    QCOMPARE(page->audioGroupBox()->currentText(), QStringLiteral("Aux"));
    QCOMPARE(page->loudnessBox()->currentText(), QStringLiteral("ATSC A/85"));
    // The choice made in the dialog is stored as the new default; without the dialog the defaults
    // stay as they were.
    QCOMPARE(g_Settings->getDefaultAudioGroup(), QStringLiteral("Aux"));
    QCOMPARE(g_Settings->getDefaultLoudnessType(), QStringLiteral("ATSC A/85"));
}

// Without the menu plug-in the group box holds the separator and the remove command,
// the other lists are empty, and the commands change nothing.
void TestInstrumentTabWidget::withoutMenuPlugin()
{
    // The application lets go of the plug-in before the slot is emptied, and both happen before
    // the page is built.
    if (IInstruments* menu = g_pInstruments[1])
        g_App->RemoveInstruments(menu);
    g_pInstruments[1] = nullptr;
    InstrumentTabWidget* page = openPage();
    QVERIFY(page);
    QCOMPARE(entries(page->audioGroupBox()), (QStringList{"", s_remove}));
    // The types set in init() do not appear, since they reach the page through the menu plug-in.
    QCOMPARE(page->loudnessBox()->count(), 0);
    QCOMPARE(page->model()->rowCount(), 0);
    ModalScript steps;
    // Row 1 is the remove command, as the separator is row 0 here.
    page->audioGroupBox()->setCurrentIndex(1);
    QCOMPARE(page->audioGroupBox()->currentText(), s_remove);
    QTest::mouseClick(page->settingsButton(), Qt::LeftButton);
    // The one dialog seen comes from the settings button, which opens even without a plug-in; the
    // remove command opened none.
    QCOMPARE(steps.seen(), QStringList{QString()});
    page->updateContent();
    QCOMPARE(entries(page->audioGroupBox()), (QStringList{"", s_remove}));
}

// The boxes and the button take their look from the style sheets beside the program,
// which are also in the compiled-in collection with the pictures they name.
void TestInstrumentTabWidget::styleComesFromTheResources()
{
    setGroups({{"Audio 1", s_red, "EBU R128"}});
    InstrumentTabWidget* page = openPage();
    for (const char* name : {"agcombobox.qss", "agsettingsButton.qss"}) {
        // The file and its compiled-in copy are compared byte for byte, and the check for an empty
        // file keeps two missing files from counting as equal.
        const QByteArray onDisk = TestSupport::readFile(m_fixture.bundle().resourceFolder() + QStringLiteral("/ovconf/Res/")
                                                        + QLatin1String(name));
        QVERIFY(!onDisk.isEmpty());
        QCOMPARE(TestSupport::readFile(QStringLiteral(":/styles/Res/") + QLatin1String(name)), onDisk);
    }
    QCOMPARE(page->audioGroupBox()->styleSheet().toUtf8(),
             TestSupport::readFile(m_fixture.bundle().resourceFolder() + QStringLiteral("/ovconf/Res/agcombobox.qss")));
    QCOMPARE(page->loudnessBox()->styleSheet(), page->audioGroupBox()->styleSheet());
    QCOMPARE(page->settingsButton()->styleSheet().toUtf8(),
             TestSupport::readFile(m_fixture.bundle().resourceFolder() + QStringLiteral("/ovconf/Res/agsettingsButton.qss")));
    // A QImage is null when its resource is missing or cannot be read; the second argument names
    // the picture in the failure.
    for (const char* picture : {"MainBtnDwn_small.png", "SettingsBtn.png", "SettingsBtnHigh.png", "SettingsBtnDwnHigh.png"})
        QVERIFY2(!QImage(QStringLiteral(":/images/Res/") + QLatin1String(picture)).isNull(), picture);
    // The labels are found by type and recognised by their text.
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    QStringList labelTexts;
    for (QLabel* label : labels)
        labelTexts.append(label->text());
    QVERIFY(labelTexts.contains(QStringLiteral("Audio Group:")) && labelTexts.contains(QStringLiteral("Loudness Type:")));
}

void TestInstrumentTabWidget::screenshots_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The page in the window's instruments scene: the top row, the list and the cover flow
// in the tab parent's place.
void TestInstrumentTabWidget::screenshots()
{
    QFETCH(bool, horizontal);
    // The window is turned before the page opens, so the page is laid out for the rotated scene
    // from the start.
    if (!horizontal)
        window()->screenRotation();
    // The first group is empty and the second is not, so the two pictures show the loudness box
    // enabled and then disabled.
    setGroups({{"Audio 1", s_red, "EBU R128", true}, {QString::fromUtf8("Łódź 5.1"), s_blue, "OP-59", false}});
    setInstruments(4);
    window()->show();
    // Visibility and final geometry can only be relied on once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    InstrumentTabWidget* page = openPage();
    QCOMPARE(page->geometry(), QRect(QPoint(0, 0), window()->tabParentWidget()->size()));
    QVERIFY(page->audioGroupBox()->isVisible() && page->settingsButton()->isVisible());
    // bottom() is the last row of pixels inside a widget, so "less than" the next widget's y means
    // the two do not overlap.
    QVERIFY(page->audioGroupBox()->geometry().bottom() < page->listWidget()->y());
    QVERIFY(page->listWidget()->geometry().bottom() < page->coverFlow()->y());
    QVERIFY(page->settingsButton()->x() > page->loudnessBox()->geometry().right());
    QCOMPARE(page->coverFlow()->slideItems().size(), 4);
    const QImage shot = window()->grab().toImage();
    // The data tag names the picture, which keeps the horizontal and vertical shots apart.
    QVERIFY(shot.save(OvConfTest::artifactFolder("instrumenttabwidget") + QLatin1Char('/')
                      + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
    page->audioGroupBox()->setCurrentIndex(1);
    QVERIFY(window()->grab().toImage().save(OvConfTest::artifactFolder("instrumenttabwidget") + QLatin1Char('/')
                                            + QLatin1String(QTest::currentDataTag())
                                            + QStringLiteral("-group-with-instruments.png")));
}

void TestInstrumentTabWidget::catalogueTranslatesTheTexts_data()
{
    // A catalogue looks texts up by context and source together, so a text used in two classes,
    // such as "Audio Group:", needs an entry under each and is checked under each.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    for (const char* text : {"Audio Group:", "Loudness Type:", "Audio Group settings.", "New Audiogroup...",
                             "Remove current Audiogroup."})
        QTest::newRow(text) << "InstrumentTabWidget" << text;
    for (const char* text : {"Back", "Ok", "Cancel", "Help", "Name error", "Can't use duplicate names for multiple groups."})
        QTest::newRow(text) << "AudioGroupSettings" << text;
    for (const char* text : {"Choose Audio Group.", "Audio Group:", "Loudness Type:", "Don't show this dialog again."})
        QTest::newRow(text) << "ChooseAudiogroupDialog" << text;
}

void TestInstrumentTabWidget::catalogueTranslatesTheTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    // The translator is asked directly and never installed, so the texts of the other tests stay
    // as they are. translate() gives an empty string for a text without an entry, which makes a
    // missing translation fail.
    QTranslator german;
    QVERIFY(german.load(OvConfTest::builtFile("Resources/vantrelfs/language/de/pravikpk2.qm")));
    QVERIFY(!german.translate(context.toLatin1().constData(), source.toUtf8().constData()).isEmpty());
}

QUILLON_TEST(TestInstrumentTabWidget)

} // namespace InstrumentTabWidgetTest

#include "tst_instrumenttabwidget.moc"
