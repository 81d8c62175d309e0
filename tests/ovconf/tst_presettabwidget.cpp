/*
 * Drives the preset page widget through Qt Test against two fake plug-ins, with a temporary home,
 * a temporary resource bundle and real files in a working folder. A test builds the page alone
 * with makePage or inside the main window with makeWindow; both write the preset files and give
 * the fakes their answers. It then scripts the modal dialogs first and calls the action that opens
 * them second. Outcomes are read from the boxes seen, the calls the fakes recorded, hashes of the
 * folder tree, the save state and the preset list timer. The application, settings and flags are
 * process-wide, so init sets them up for each run and cleanup takes down page, window and plug-ins
 * before the folders.
 */
#include "faultyfilelayer.h"
#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/coverflowwidget.h"
#include "ovconf/coverlistmodel.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/newpreset.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/presetlistmodel.h"
#include "ovconf/presettabwidget.h"
#include "ovconf/unifiedlistwidget.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>
#include <optional>

namespace {

// One preset to set up. The name keeps the case the list shows, while presetFile turns it into
// upper case for the file; the orientation picks the ov5h or the ov5v folder.
struct PresetSpec
{
    QString name;
    bool horizontal;
};

// Horizontal presets come first and numbering runs on through the vertical ones: presets(12, 12)
// gives P-01 to P-12 horizontal and P-13 to P-24 vertical, so P-16 is vertical and sits in row 15.
QList<PresetSpec> presets(int horizontal, int vertical)
{
    QList<PresetSpec> list;
    for (int i = 0; i < horizontal + vertical; ++i)
        list.append({QStringLiteral("P-%1").arg(i + 1, 2, 10, QLatin1Char('0')), i < horizontal});
    return list;
}

// A preview shaped like the meter's screenshots: bars in colour on a dark screen.
QImage preview(int number, bool horizontal)
{
    QImage image(horizontal ? QSize(480, 272) : QSize(272, 480), QImage::Format_RGB32);
    image.fill(QColor(10, 12, 18));
    QPainter painter(&image);
    // One bar for each 40 pixels of width: 12 bars on the 480 wide image, 6 on the 272 wide one.
    const int bars = image.width() / 40;
    for (int bar = 0; bar < bars; ++bar) {
        // The remainder keeps a bar inside the image: at a height of 272 it ranges from 60 to 231,
        // so the highest top edge is at 272 - 20 - 231 = 21. The preset number shifts the pattern
        // and gives each preview its own look; the first bar is 60 high for number 0 and 113 for
        // number 1.
        const int height = 60 + (bar * 37 + number * 53) % (image.height() - 100);
        QLinearGradient gradient(0, image.height() - height, 0, image.height());
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(0.3, Qt::yellow);
        gradient.setColorAt(1, Qt::green);
        painter.fillRect(QRect(12 + bar * 40, image.height() - 20 - height, 28, height), gradient);
    }
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans"), 22));
    painter.drawText(QRect(0, 8, image.width(), 40), Qt::AlignCenter, QStringLiteral("Preset %1").arg(number + 1));
    return image;
}

// A small preset file in which the marker is the only part that varies, so comparing contents
// tells which preset ended up in a file. ScreenRotate stays 0 for vertical presets too; the
// orientation comes from what the fake plug-in answers.
QByteArray presetText(const QString& marker)
{
    return QByteArrayLiteral("<Config>\n\t<Info>\n\t\t<ScreenRotate>0</ScreenRotate>\n\t</Info>\n\t<InstrumentGroups>\n"
                             "\t\t<digital SPDIF>")
        + marker.toUtf8() + QByteArrayLiteral("</digital SPDIF>\n\t</InstrumentGroups>\n</Config>\n");
}

// The shared script with the steps of this page's dialogs.
class ModalScript : public OvConfTest::ModalScript
{
public:
    using OvConfTest::ModalScript::ModalScript;

    // Fills the name dialog and presses OK.
    static Step name(const QString& text, std::optional<bool> horizontal = std::nullopt)
    {
        // The step runs later, when the dialog is open, so text and orientation are captured by
        // value.
        return [text, horizontal](QWidget* window) {
            // A window of another type is left untouched, so a dialog that turns up out of order
            // changes nothing here and shows up in the comparison of the boxes seen.
            auto* dialog = qobject_cast<NewPreset*>(window);
            if (!dialog)
                return;
            dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(text);
            // Without an orientation the dialog keeps the one it opened with, which is what the
            // duplicate tests use.
            if (horizontal)
                dialog->findChild<QRadioButton*>(*horizontal ? QStringLiteral("orientationHorz")
                                                             : QStringLiteral("orientationVert"))
                    ->click();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
    }
    static Step chooseFile(const QString& path)
    {
        return [path](QWidget* window) {
            if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
                dialog->selectFile(path);
                // QFileDialog declares accept as protected, while it is public in QDialog. The
                // call through the base class compiles and, being virtual, still runs the file
                // dialog's own version.
                static_cast<QDialog*>(dialog)->accept();
            }
        };
    }
};

// Expected message boxes are written as title, a bar and the text, the form in which script.seen()
// reports them. A dialog such as the name dialog is reported by its title alone.
const QString s_duplicateBox = QStringLiteral("Name error|Can't use duplicate names for multiple presets.");
const QString s_unusableBox = QStringLiteral(
    "Name error|A preset name can't begin with a dot or hold any of the characters \\ / : * ? \" < > |.");
const QString s_limitBox = QStringLiteral("Error|Maximum number of 32 presets reached.");
QString deleteBox(const QString& name)
{
    return QStringLiteral("Delete Preset?|Would you really like to delete the preset %1?").arg(name);
}
// The space at the end belongs to the expected text; the comparison is exact.
const QString s_templateBox =
    QStringLiteral("Warning|Could not find template. Please reinstall Pravik PK2 to make sure it exists. ");

} // namespace

// The preset page against the fake plug-ins: the list and its selection, creating,
// duplicating, importing, deleting and loading presets, the limits and refusals, and
// the page in the main window.
class TestPresetTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageListsThePresetsWithRowZeroCurrent();
    void mainWindowCentresTheLoadedPreset();
    void removeCrossAsksToDelete();
    void presetLimit_data();
    void presetLimit();
    void newPresetName_data();
    void newPresetName();
    void newPresetStartsFromTheTemplate_data();
    void newPresetStartsFromTheTemplate();
    void newPresetOpensTheInstrumentsScene();
    void newPresetIsListedWithItsPreview();
    void newPresetLogo_data();
    void newPresetLogo();
    void missingTemplateCreatesNothing();
    void duplicate_data();
    void duplicate();
    void import_data();
    void import();
    void importOverAPreset_data();
    void importOverAPreset();
    void remove_data();
    void remove();
    void failedWriteIsNamedOnce_data();
    void failedWriteIsNamedOnce();
    void activationLoadsThePreset();
    void vanishedPresetIsSaid_data();
    void vanishedPresetIsSaid();
    void emptyListDoesNothing();
    void screenshots_data();
    void screenshots();
    void catalogueTranslatesThePageTexts_data();
    void catalogueTranslatesThePageTexts();

private:
    // Asked from the settings at each call instead of being stored, since init starts the settings
    // again before each run and one test replaces them halfway.
    QString working() const { return g_Settings->getTempPath(); }
    // The path under which the page files a preset: "Live Copy" horizontal gives ov5h/preset/LIVE
    // COPY.XML in the working folder. Tests take chopped(4) of it to drop ".XML" and build the
    // names of the companion files.
    QString presetFile(const QString& name, bool horizontal) const
    {
        return working() + (horizontal ? QStringLiteral("/ov5h/preset/") : QStringLiteral("/ov5v/preset/"))
            + name.toUpper() + QStringLiteral(".XML");
    }
    // Writes the presets' files into the working folder and has the menu plug-in list them.
    void writePresets(const QList<PresetSpec>& list);
    void loadPlugins();
    void makePage(const QList<PresetSpec>& list);
    void makeWindow(bool horizontal, const QList<PresetSpec>& list);
    // The calls a fake recorded for one operation, in order, each as text like "LoadPreset(path)".
    // The anchor and the escaped parenthesis match the whole operation name, so a longer name that
    // merely contains it is left out. The name goes into the pattern unescaped and must hold no
    // special characters.
    QStringList callsOf(int slot, const QString& operation) const
    {
        return OvConfTest::fakeInSlot(slot)->calls().filter(QRegularExpression(QLatin1Char('^') + operation + QStringLiteral("\\(")));
    }
    // Forgets what both fakes recorded while the fixture was being built, so that callsOf reports
    // what the tested action caused.
    void clearCalls()
    {
        OvConfTest::fakeInSlot(0)->clearCalls();
        OvConfTest::fakeInSlot(1)->clearCalls();
    }

    // Declared with the folders first and the widgets last. Members are destroyed in reverse
    // order, so even without cleanup the page and the window go before the folders whose files
    // they use.
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainOvConfWindow> m_window;
    std::unique_ptr<PresetTabWidget> m_page;
    // Handed to the fake plug-ins in loadPlugins. As plain members they outlive the single runs,
    // while plug-ins and pages come and go.
    QWidget m_hostWidgets[2];
    // The page under test, not owned here: it is either m_page or a child of the window's tab
    // parent. It has to be cleared before the window replaces the page, or it would dangle.
    PresetTabWidget* m_shownPage = nullptr;
};

// Runs before each data row too. When a QVERIFY here fails, Qt Test leaves out the test function,
// so no test runs without its folders.
void TestPresetTabWidget::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // These flags are process-wide and would carry over from the test before.
    g_bFullScreenMode = false;
    g_bIsNewPreset = false;
    OvConfTest::startSettings();
    // No preset counts as loaded at the start; a test that needs one sets it before building its
    // window.
    g_App->SetCurrentPresetName(QString(), QString());
}

void TestPresetTabWidget::cleanup()
{
    // The slot can be empty when a test loaded no plug-in, hence the check. Writing previews is
    // switched off again because only one test wants it.
    if (FakeInstrumentsControl* fake = OvConfTest::fakeInSlot(0))
        fake->setWritesPreviews(false);
    m_shownPage = nullptr;
    m_page.reset();
    // The application must let go of the window pointer before the window is destroyed in the next
    // line.
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    // The host's two parent widgets are cleared as well, so that plug-ins loaded by the next test
    // meet no widget of this one.
    g_Host.SetParentWidget(nullptr, IOVHost::ParentInstrumentWidget);
    g_Host.SetParentWidget(nullptr, IOVHost::ParentMenuWidget);
    g_App->SetCurrentPresetName(QString(), QString());
    // A list update the test started runs out here, so that it reaches no later page.
    g_bPresetListLoaded = true;
    // QTRY_VERIFY runs the event loop until the condition holds, for five seconds by default,
    // which gives a pending timer the chance to fire now.
    QTRY_VERIFY(!g_App->presetListTimer().isActive());
    g_bPresetListLoaded = false;
    g_bIsNewPreset = false;
    g_MenuPageIsVisible = false;
    // The folders are removed last, after the page, the window and the plug-ins that worked on the
    // files in them.
    m_dir.reset();
    m_bundle.reset();
    m_home.reset();
}

// Needs both fakes in their slots and the settings started, as it writes into the working folder
// and sets the fakes' answers.
void TestPresetTabWidget::writePresets(const QList<PresetSpec>& list)
{
    QVariantList records;
    for (int i = 0; i < list.size(); ++i) {
        const QString file = presetFile(list.at(i).name, list.at(i).horizontal);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(TestSupport::writeFile(file, presetText(list.at(i).name)));
        // The preview is named after the whole file name, as in LIVE.XML.png. The cover LIVE.png
        // and the logo LIVE.logo.png are separate companions, which tests add themselves where
        // they matter.
        QVERIFY(preview(i, list.at(i).horizontal).save(file + QStringLiteral(".png")));
        // The record carries the name in its original case next to the upper-case file path, so
        // the list can show "Live" for LIVE.XML. The order of the records is the order of the
        // rows.
        records.append(QVariantMap{{"name", list.at(i).name},
                                   {"presetFileName", file},
                                   {"presetPreviewFileName", file + QStringLiteral(".png")},
                                   {"horizontal", list.at(i).horizontal}});
    }
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryPresetList"), {QVariantMap{{"records", records}}});
    // Both fakes report a successful load; tests then count the recorded calls to see which preset
    // was loaded.
    for (int slot = 0; slot < 2; ++slot)
        OvConfTest::fakeInSlot(slot)->setAnswers(QStringLiteral("LoadPreset"), {true});
}

// A QVERIFY that fails in a helper returns from the helper only. The failure is recorded, but the
// calling test carries on.
void TestPresetTabWidget::loadPlugins()
{
    QVERIFY(OvConfTest::loadFakePlugins(m_hostWidgets));
}

// The order matters: the fakes must exist before writePresets gives them answers, and files and
// answers must be in place before the page is set up, since tests look at its rows straight away.
// The calls are cleared in between so that loading the plug-ins doesn't count.
void TestPresetTabWidget::makePage(const QList<PresetSpec>& list)
{
    loadPlugins();
    writePresets(list);
    clearCalls();
    m_page = std::make_unique<PresetTabWidget>();
    m_page->setupViews();
    // A fixed size gives the list and the cover flow a known layout for tests that click at pixel
    // positions.
    m_page->resize(397, 680);
    m_shownPage = m_page.get();
}

// Builds the page as the application does, inside the window. loadPlugins isn't called here:
// writePresets needs both fakes, so they have to be in their slots once the window is constructed.
// The orientation is set before the window exists, and the answers before setPresetTab creates the
// page.
void TestPresetTabWidget::makeWindow(bool horizontal, const QList<PresetSpec>& list)
{
    g_Settings->setHorizontalScreen(horizontal);
    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    writePresets(list);
    clearCalls();
    m_window->setPresetTab();
    // The window owns this page, so m_page stays empty and cleanup removes the page together with
    // the window.
    m_shownPage = m_window->tabParentWidget()->findChild<PresetTabWidget*>();
    QVERIFY(m_shownPage);
}

// The list and the cover flow show the plug-in's presets with row 0 current; the four
// buttons stand above the list, which sits where the remove cross expects it.
void TestPresetTabWidget::pageListsThePresetsWithRowZeroCurrent()
{
    makePage({{"Live", true}, {"Studio", false}, {"News", true}});
    QCOMPARE(m_page->model()->rowCount(), 3);
    QCOMPARE(m_page->selectionModel()->currentIndex().row(), 0);
    QCOMPARE(m_page->listWidget()->currentIndex().row(), 0);
    // List and page share one selection model, so a row made current in one place is current in
    // the other.
    QCOMPARE(m_page->listWidget()->selectionModel(), m_page->selectionModel());
    // Slides are identified by preset file path and follow the order of the records, with both
    // orientations mixed.
    QCOMPARE(m_page->coverFlow()->slideKeys(),
             (QStringList{presetFile("Live", true), presetFile("Studio", false), presetFile("News", true)}));
    QVERIFY(g_bPresetListLoaded);
    QStringList buttons;
    for (QPushButton* button : m_page->buttons())
        buttons.append(button->objectName() + QLatin1Char('|') + button->toolTip());
    QCOMPARE(buttons, (QStringList{"NewPreset|Add new preset.", "LoadPreset|Load and add preset.",
                                   "CopyPreset|Duplicate active preset.", "DeletePreset|Delete active preset."}));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCOMPARE(m_page->listWidget()->pos(), QPoint(11, 51));
    QVERIFY(m_page->buttons().constFirst()->geometry().bottom() < m_page->listWidget()->y());
    QVERIFY(m_page->listWidget()->geometry().bottom() < m_page->coverFlow()->y());
    QVERIFY(m_page->listWidget()->hasFocus());
    // The page is destroyed here to show that the loaded flag, true while the page exists, falls
    // back to false with it. m_shownPage isn't used after this; cleanup just clears it.
    m_page.reset();
    QVERIFY(!g_bPresetListLoaded);
}

// The window's preset page selects the preset loaded last and centres it in the list;
// the Delete key reaches the page. A later start: no first-start switch loads another.
void TestPresetTabWidget::mainWindowCentresTheLoadedPreset()
{
    const QList<PresetSpec> list = presets(12, 12);
    // New settings come before the paths below, because presetFile asks the current settings for
    // the working folder.
    m_home->newSettings();
    g_App->setTempConfigPath(g_Settings->getTempPath());
    QVERIFY(!g_Settings->isTempPathIsEmpty());
    // The loaded preset is set before the window is built, as the page picks its row from it while
    // it is being set up. P-16 is vertical and lies in row 15, well past the first rows.
    g_App->SetCurrentPresetName(QStringLiteral("P-16"), presetFile(QStringLiteral("P-16"), false));
    makeWindow(false, list);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    UnifiedListWidget* list16 = m_shownPage->listWidget();
    QCOMPARE(m_shownPage->selectionModel()->currentIndex().row(), 15);
    // Asked again now that the window is shown and the list has its final height; centring depends
    // on the height of the viewport.
    m_shownPage->setToPreset(presetFile(QStringLiteral("P-16"), false));
    const QRect row = list16->visualRect(m_shownPage->model()->index(15, 0));
    // Up to one row height away from the middle counts as centred, since a row's place also
    // depends on how the list scrolls. On failure the message gives both numbers.
    QVERIFY2(qAbs(row.center().y() - list16->viewport()->height() / 2) <= row.height(),
             qPrintable(QStringLiteral("%1 of %2").arg(row.center().y()).arg(list16->viewport()->height())));

    ModalScript script({ModalScript::answer(QMessageBox::No)});
    // The key event goes straight to the window's handler with the list as its source, and the
    // handler must report it as handled. The answer No keeps all 24 rows, so the question alone
    // proves that the key arrived.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QVERIFY(m_window->myKeyPressEvent(&del, m_shownPage->listWidget()));
    QCOMPARE(script.seen(), QStringList{deleteBox("P-16")});
    QCOMPARE(m_shownPage->model()->rowCount(), 24);
}

// The cross the delegate draws on the selected row reaches the page's delete question.
void TestPresetTabWidget::removeCrossAsksToDelete()
{
    makePage({{"Live", true}, {"Studio", false}});
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->selectionModel()->setCurrentIndex(m_page->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    // repaint paints at once, whereas update would only queue it. The rectangle of the cross is
    // read below and must come from painting this selection.
    m_page->listWidget()->viewport()->repaint();
    const QRect row = m_page->listWidget()->visualRect(m_page->model()->index(1, 0));
    QVERIFY(g_RemoveButtonRect.isValid());
    QVERIFY(row.contains(g_RemoveButtonRect.center()));
    ModalScript script({ModalScript::answer(QMessageBox::No)});
    // The rectangle is in viewport coordinates, like visualRect, so the click is sent to the
    // viewport and not to the list itself. With No as the answer the row stays and remains
    // current.
    QTest::mouseClick(m_page->listWidget()->viewport(), Qt::LeftButton, Qt::NoModifier, g_RemoveButtonRect.center());
    QCOMPARE(script.seen(), QStringList{deleteBox("Studio")});
    QCOMPARE(m_page->model()->rowCount(), 2);
    QCOMPARE(m_page->selectionModel()->currentIndex().row(), 1);
}

// The limit counts both orientations together: 16 + 16 is full although neither folder holds 32,
// while 20 + 11 = 31 still leaves room for one.
void TestPresetTabWidget::presetLimit_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<bool>("full");
    QTest::newRow("32 horizontal") << 32 << 0 << true;
    QTest::newRow("16 of each") << 16 << 16 << true;
    QTest::newRow("32 vertical") << 0 << 32 << true;
    QTest::newRow("31") << 20 << 11 << false;
}

// With 32 presets New and Duplicate refuse before asking for a name; an import still
// adds a 33rd.
void TestPresetTabWidget::presetLimit()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(bool, full);
    makePage(presets(horizontal, vertical));
    const QByteArray before = OvConfTest::treeHash(working());
    // Both member functions have the same signature, so one loop covers them. A new script for
    // each pass keeps the boxes seen apart.
    for (auto operation : {&PresetTabWidget::openNewPreset, &PresetTabWidget::duplicateCurrentItem}) {
        ModalScript script;
        (m_page.get()->*operation)();
        // With 31 presets the name dialog opens, and nothing is entered in it; the tree hash below
        // shows that opening it alone creates no file.
        QCOMPARE(script.seen(), QStringList{full ? s_limitBox : QStringLiteral("New Preset")});
    }
    QCOMPARE(OvConfTest::treeHash(working()), before);
    QVERIFY(callsOf(0, "LoadPreset").isEmpty());

    const QString imported = m_dir->path() + QStringLiteral("/Extra.xml");
    QVERIFY(TestSupport::writeFile(imported, presetText("extra")));
    // The orientation of an imported file is what the menu plug-in answers for it, so this answer
    // sends Extra.xml to ov5h/preset/EXTRA.XML.
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryPresetQuickInfo"), {QVariantMap{{"horizontal", true}}});
    ModalScript script({ModalScript::chooseFile(imported)});
    m_page->loadPresetFile();
    QCOMPARE(TestSupport::readFile(presetFile(QStringLiteral("Extra"), true)), presetText("extra"));
}

// An empty refusal means that the name is accepted. "live" is free as a vertical name although a
// horizontal Live exists, because the two end up in different folders, while "LIVE" horizontal is
// taken: names are compared without regard to case.
void TestPresetTabWidget::newPresetName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("same orientation, other case") << "LIVE" << true << s_duplicateBox;
    QTest::newRow("same orientation, vertical") << "studio" << false << s_duplicateBox;
    QTest::newRow("other orientation") << "live" << false << QString();
    QTest::newRow("other orientation, horizontal") << "Studio" << true << QString();
    QTest::newRow("new name") << "Morning Show" << true << QString();
    QTest::newRow("pasted path") << "../x" << true << s_unusableBox;
    QTest::newRow("slash") << "a/b" << false << s_unusableBox;
    QTest::newRow("leading dot") << ".x" << false << s_unusableBox;
}

// A name taken in the chosen orientation, in any case, or one that cannot name files is
// refused with a message, and nothing is created anywhere.
void TestPresetTabWidget::newPresetName()
{
    QFETCH(QString, name);
    QFETCH(bool, horizontal);
    QFETCH(QString, refusal);
    makePage({{"Live", true}, {"Studio", false}});
    // The hash covers the folder above the working folder, since a name like "../x" would put its
    // file there.
    const QByteArray before = OvConfTest::treeHash(QFileInfo(working()).path());
    QSignalSpy switches(m_page.get(), &PresetTabWidget::switchToInstrumentTab);
    // The second step answers the refusal. When the name is accepted no further box appears and
    // the step stays unused.
    ModalScript script({ModalScript::name(name, horizontal), ModalScript::answer(QMessageBox::Ok)});
    m_page->openNewPreset();
    if (!refusal.isEmpty()) {
        QCOMPARE(script.seen(), (QStringList{QStringLiteral("New Preset"), refusal}));
        QCOMPARE(OvConfTest::treeHash(QFileInfo(working()).path()), before);
        QVERIFY(callsOf(0, "LoadPreset").isEmpty());
        QCOMPARE(switches.size(), 0);
        QVERIFY(!g_bIsNewPreset);
        return;
    }
    QCOMPARE(script.seen(), QStringList{QStringLiteral("New Preset")});
    // The file that gets loaded lies directly in the working folder under the name as typed, for
    // example live.xml, and not in one of the preset folders.
    QCOMPARE(callsOf(0, "LoadPreset"), QStringList{QStringLiteral("LoadPreset(%1/%2.xml)").arg(working(), name)});
    QCOMPARE(switches.size(), 1);
}

// Meter model and orientation together choose one of four templates. The domain is an element that
// tells the analog templates from the SDI ones.
void TestPresetTabWidget::newPresetStartsFromTheTemplate_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QString>("domain");
    QTest::newRow("OV5 vertical") << false << false << "TempSix.xml" << "<analog>";
    QTest::newRow("OV5 horizontal") << false << true << "TempHorzSix.xml" << "<analog>";
    QTest::newRow("OV5-3G vertical") << true << false << "TempSDI.xml" << "<sdi>";
    QTest::newRow("OV5-3G horizontal") << true << true << "TempHorzSDI.xml" << "<sdi>";
}

// The template of the meter model and orientation is copied under the new name into the
// working folder, loaded by both plug-ins and deleted, and the configuration is marked
// unsaved; the page asks for the rotation first and for the instruments scene last.
void TestPresetTabWidget::newPresetStartsFromTheTemplate()
{
    QFETCH(bool, sdi);
    QFETCH(bool, horizontal);
    QFETCH(QString, templateFile);
    QFETCH(QString, domain);
    makePage({{"Live", true}});
    // The meter model is taken from the plug-in's answer: "1" leads to the SDI templates, "0" to
    // the others.
    OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("GetGlobalConfigInfo"), {sdi ? "1" : "0"});
    const QString copy = working() + QStringLiteral("/Morning.xml");
    // While LoadPreset runs, the fake calls back with the new preset's name. That makes the
    // application emit presetChanged at a moment when the copy still exists.
    OvConfTest::fakeInSlot(0)->setCallbacks(QStringLiteral("LoadPreset"),
                                            {{QStringLiteral("SetCurrentPresetName"), QStringLiteral("MORNING"), copy}});
    QByteArray loaded;
    // The copy is gone by the time openNewPreset returns, so its content is read inside the
    // signal. If the file were deleted before the load, the comparison below would fail.
    connect(g_App, &OvConfApp::presetChanged, m_page.get(), [&loaded, copy]() { loaded = TestSupport::readFile(copy); });
    QSignalSpy rotations(m_page.get(), &PresetTabWidget::screenRotation);
    QSignalSpy switches(m_page.get(), &PresetTabWidget::switchToInstrumentTab);

    ModalScript script({ModalScript::name(QStringLiteral("Morning"), horizontal)});
    m_page->openNewPreset();
    const QByteArray shipped =
        TestSupport::readFile(m_bundle->resourceFolder() + QStringLiteral("/ovconf/Res/Templates/") + templateFile);
    QVERIFY(shipped.startsWith("<Config>"));
    // The shipped templates are checked too: the horizontal ones carry ScreenRotate 0, the
    // vertical ones 1. A template of the wrong orientation can't pass by merely being copied
    // faithfully.
    QVERIFY(shipped.contains(horizontal ? "<ScreenRotate>0</ScreenRotate>" : "<ScreenRotate>1</ScreenRotate>"));
    QVERIFY(shipped.contains("<AudioGroup>"));
    QVERIFY(shipped.contains(domain.toUtf8()));
    QCOMPARE(loaded, shipped);
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(rotations.size(), 1);
    QCOMPARE(rotations.first().first().toBool(), horizontal);
    // Both plug-ins must load the same copy, each exactly once.
    for (int slot = 0; slot < 2; ++slot)
        QCOMPARE(callsOf(slot, "LoadPreset"), QStringList{QStringLiteral("LoadPreset(%1)").arg(copy)});
    // No window takes the page's signal here, so the flag stays set. In the window it is cleared
    // again once the instruments scene has opened.
    QVERIFY(g_bIsNewPreset);
    QVERIFY(g_Settings->getSaveState());
    QCOMPARE(switches.size(), 1);
}

// Clicked in the window, New turns the window to the new preset's orientation and opens
// the instruments scene in place of the page, whose page asks for the audio group.
void TestPresetTabWidget::newPresetOpensTheInstrumentsScene()
{
    makeWindow(false, {{"Live", true}});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // QPointer becomes null when the page is deleted, which is checked below. The plain pointer is
    // cleared first because it would dangle after the click.
    QPointer<PresetTabWidget> page = m_shownPage;
    m_shownPage = nullptr;
    ModalScript script({ModalScript::name(QStringLiteral("Morning"), true)});
    QTest::mouseClick(page->buttons().constFirst(), Qt::LeftButton);
    QCOMPARE(script.seen(), (QStringList{QStringLiteral("New Preset"), QStringLiteral("Choose Audio Group.")}));
    QVERIFY(m_window->isHorizontal());
    // The scene may change only after control is back in the event loop, so the test waits for it
    // instead of comparing once.
    QTRY_COMPARE(m_window->currentScene(), int(MainOvConfWindow::InstrumentsScene));
    QVERIFY(page.isNull());
    QVERIFY(!g_bIsNewPreset);
}

// The plug-in saves a new preset without a preview: one is painted as soon as the preset
// is made, so that the page shown next lists it with its cover.
void TestPresetTabWidget::newPresetIsListedWithItsPreview()
{
    makeWindow(false, {{"Live", true}});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QString created = presetFile(QStringLiteral("Morning"), true);
    // The plug-in's list is replaced before New is clicked, so that the page built later already
    // finds both presets. Only the files of Live were written; the preview of Morning has to come
    // from the run itself.
    const QVariantMap live{{"name", "Live"},
                           {"presetFileName", presetFile(QStringLiteral("Live"), true)},
                           {"presetPreviewFileName", presetFile(QStringLiteral("Live"), true) + ".png"},
                           {"horizontal", true}};
    const QVariantMap morning{
        {"name", "Morning"}, {"presetFileName", created}, {"presetPreviewFileName", created + ".png"}, {"horizontal", true}};
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryPresetList"),
                                          {QVariantMap{{"records", QVariantList{live, morning}}}});
    // The name asked for and the name called back both point to the filed preset, so the preview
    // is made for that file and not for the temporary copy in the working folder.
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("GetCurrentPresetName"), {created});
    OvConfTest::fakeInSlot(0)->setCallbacks(QStringLiteral("LoadPreset"),
                                            {{QStringLiteral("SetCurrentPresetName"), QStringLiteral("MORNING"), created}});
    // Switched on for this test only: the fake now writes an image file when asked for a
    // screenshot, which gives the cover below something to load.
    OvConfTest::fakeInSlot(0)->setWritesPreviews(true);
    ModalScript script({ModalScript::name(QStringLiteral("Morning"), true)});
    QTest::mouseClick(m_shownPage->buttons().constFirst(), Qt::LeftButton);
    m_shownPage = nullptr;
    QTRY_COMPARE(m_window->currentScene(), int(MainOvConfWindow::InstrumentsScene));
    QVERIFY(callsOf(0, "MakeScreenShotFromPreset").contains("MakeScreenShotFromPreset(" + created + ")"));

    // Capturing starts just before the page is built again, so only messages from listing the
    // presets count.
    TestSupport::MessageCapture capture;
    m_window->setPresetTab();
    auto* page = m_window->tabParentWidget()->findChild<PresetTabWidget*>();
    QVERIFY(page);
    QCOMPARE(page->model()->rowCount(), 2);
    // Morning is the second record, hence row 1.
    const QModelIndex row = page->model()->index(1, 0);
    QCOMPARE(row.data(PresetListModel::PresetFileRole).toString(), created);
    QVERIFY(!row.data(CoverListModel::CoverRole).value<QImage>().isNull());
    QVERIFY(!capture.lines().contains(QStringLiteral("Couldn't get Cover")));
}

// The second column is the preset the plug-in reports as loaded after New. The logo is installed
// only when that is the new preset; an empty last column means that no logo may appear.
void TestPresetTabWidget::newPresetLogo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("currentPreset");
    QTest::addColumn<bool>("staleLogo");
    QTest::addColumn<QString>("installedAs");
    QTest::newRow("the new preset is loaded") << "Morning" << "MORNING" << false << "MORNING";
    QTest::newRow("a logo left behind under the name") << "Morning" << "MORNING" << true << "MORNING";
    QTest::newRow("the old preset is still loaded") << "Morning" << "LIVE" << false << QString();
    QTest::newRow("refused name") << "live" << "LIVE" << false << QString();
}

// The logo the dialog handed over becomes the new preset's logo and goes from the
// working folder; it never reaches another preset, and a refused preset leaves none.
void TestPresetTabWidget::newPresetLogo()
{
    QFETCH(QString, name);
    QFETCH(QString, currentPreset);
    QFETCH(bool, staleLogo);
    QFETCH(QString, installedAs);
    makePage({{"Live", true}});
    QImage logo(400, 100, QImage::Format_RGB32);
    logo.fill(QColor(20, 90, 200));
    QVERIFY(logo.save(working() + QStringLiteral("/logo.png")));
    // A text instead of an image: if the new logo were written over that of Live, the content
    // would no longer match.
    QVERIFY(TestSupport::writeFile(GetLogoFileForPreset(presetFile("Live", true)), "old live logo"));
    if (staleLogo)
        QVERIFY(TestSupport::writeFile(GetLogoFileForPreset(presetFile("Morning", true)), "stale"));
    // Decides where the logo may go. When the answer is still LIVE, the new preset was not loaded
    // and the logo must not be given to the old one.
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("GetCurrentPresetName"), {presetFile(currentPreset, true)});

    ModalScript script({ModalScript::name(name, true), ModalScript::answer(QMessageBox::Ok)});
    m_page->openNewPreset();
    QVERIFY(!QFileInfo::exists(working() + QStringLiteral("/TempLogo.png")));
    QCOMPARE(TestSupport::readFile(GetLogoFileForPreset(presetFile("Live", true))), QByteArray("old live logo"));
    const QString newLogo = GetLogoFileForPreset(presetFile("Morning", true));
    if (installedAs.isEmpty()) {
        QVERIFY(!QFileInfo::exists(newLogo) || staleLogo);
        return;
    }
    const QImage installed(newLogo);
    // The 400 x 100 logo is scaled by 0.4 to 160 x 40, which keeps its shape of 4 to 1. The single
    // colour survives scaling, and the pixel in the middle is clear of the edges.
    QCOMPARE(installed.size(), QSize(160, 40));
    QCOMPARE(installed.pixelColor(80, 20), QColor(20, 90, 200));
}

void TestPresetTabWidget::missingTemplateCreatesNothing()
{
    makePage({{"Live", true}});
    // A vertical preset with no SDI answer set uses TempSix.xml, so the file removed is the very
    // one New asks for. It is taken from this run's temporary bundle.
    QVERIFY(QFile::remove(m_bundle->resourceFolder() + QStringLiteral("/ovconf/Res/Templates/TempSix.xml")));
    const QByteArray before = OvConfTest::treeHash(working());
    ModalScript script({ModalScript::name(QStringLiteral("Morning"), false), ModalScript::answer(QMessageBox::Ok)});
    m_page->openNewPreset();
    QCOMPARE(script.seen(), (QStringList{QStringLiteral("New Preset"), s_templateBox}));
    QCOMPARE(OvConfTest::treeHash(working()), before);
    QVERIFY(callsOf(0, "LoadPreset").isEmpty());
    QVERIFY(!g_bIsNewPreset);
    QVERIFY(!g_Settings->getSaveState());
}

// An empty name stands for accepting the dialog as it opened. Its proposal is the name of the
// current preset, which is taken, so it is refused. "Studio" exists only as a vertical preset and
// is free for a copy of the horizontal Live.
void TestPresetTabWidget::duplicate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new name") << "Live Copy" << QString();
    QTest::newRow("name of the other orientation") << "Studio" << QString();
    QTest::newRow("unchanged proposal") << QString() << s_duplicateBox;
    QTest::newRow("other case") << "LIVE" << s_duplicateBox;
    QTest::newRow("slash") << "x/y" << s_unusableBox;
}

// The current preset is copied with its companions beside itself under the new name and
// loaded; the list is updated at once.
void TestPresetTabWidget::duplicate()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    makePage({{"Live", true}, {"Studio", false}});
    const QString source = presetFile("Live", true);
    // Together with the preview from writePresets the source now has three companions:
    // LIVE.XML.png, LIVE.png and LIVE.logo.png. Each has its own content, so a mix-up in copying
    // would show.
    QVERIFY(TestSupport::writeFile(source.chopped(4) + QStringLiteral(".png"), "cover"));
    QVERIFY(TestSupport::writeFile(source.chopped(4) + QStringLiteral(".logo.png"), "logo"));
    const QByteArray before = OvConfTest::treeHash(working());

    // The lambda is wrapped in a Step because both branches of the conditional need a common type.
    ModalScript script({name.isEmpty() ? ModalScript::Step([](QWidget* window) {
                            qobject_cast<QDialog*>(window)->accept();
                        })
                                       : ModalScript::name(name),
                        ModalScript::answer(QMessageBox::Ok)});
    m_page->duplicateCurrentItem();
    QCOMPARE(g_Settings->getSaveState(), refusal.isEmpty());
    if (!refusal.isEmpty()) {
        QCOMPARE(script.seen(), (QStringList{QStringLiteral("New Preset"), refusal}));
        QCOMPARE(OvConfTest::treeHash(working()), before);
        QVERIFY(callsOf(0, "LoadPreset").isEmpty());
        return;
    }
    // The copy keeps the orientation of its source, so even "Studio" lands in the ov5h folder and
    // leaves the vertical Studio alone.
    const QString copy = presetFile(name, true);
    const QString base = copy.chopped(4);
    QCOMPARE(TestSupport::readFile(copy), TestSupport::readFile(source));
    QCOMPARE(TestSupport::readFile(base + QStringLiteral(".XML.png")), TestSupport::readFile(source + QStringLiteral(".png")));
    QCOMPARE(TestSupport::readFile(base + QStringLiteral(".png")), QByteArray("cover"));
    QCOMPARE(TestSupport::readFile(base + QStringLiteral(".logo.png")), QByteArray("logo"));
    QVERIFY(!QFileInfo::exists(working() + QStringLiteral("/TempLogo.png")));
    QCOMPARE(callsOf(1, "LoadPreset"), QStringList{QStringLiteral("LoadPreset(%1)").arg(copy)});
    // An active timer with interval 0 means that the list is read again as soon as the event loop
    // runs. It hasn't run since the duplicate was made, so the timer is still pending here.
    QVERIFY(g_App->presetListTimer().isActive());
    QCOMPARE(g_App->presetListTimer().interval(), 0);
}

void TestPresetTabWidget::import_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("filedAs");
    QTest::addColumn<QString>("warning");
    const QString notAPreset = QStringLiteral("Preset not imported|%1 is not a preset and was not imported.");
    // Qt Test calls the data function before init, when the run's working folder isn't known yet;
    // the test puts it in place of {working}. The text ends at the colon because the system's
    // reason follows.
    const QString notStored = QStringLiteral("Change not stored|Could not write {working}/%1: ");
    QTest::newRow("new preset") << "Show.xml" << presetText("show") << true << "SHOW" << QString();
    QTest::newRow("vertical, its preset folder missing")
        << "Night.XML" << presetText("night") << false << QString() << notStored.arg("ov5v/preset/NIGHT.XML");
    QTest::newRow("working folder removed from outside")
        << "Show.xml" << presetText("show") << true << QString() << notStored.arg("ov5h/preset/SHOW.XML");
    QTest::newRow("not a preset") << "global.xml" << QByteArray("<GlobalConfig></GlobalConfig>") << true << QString()
                                  << notAPreset;
    QTest::newRow("not XML") << "notes.xml" << QByteArray("just text") << true << QString() << notAPreset;
    QTest::newRow("empty") << "empty.xml" << QByteArray() << true << QString() << notAPreset;
    QTest::newRow("preset folder is a file") << "Late.xml" << presetText("late") << false << QString()
                                             << notStored.arg("ov5v/preset/LATE.XML");
    QTest::newRow("from its own folder") << "{own}" << QByteArray() << true << "LIVE" << QString();
    // The names Duplicate and Rename refuse.
    const QString unusable = QStringLiteral("Name error|%1 was not imported. ") + s_unusableBox.section(QLatin1Char('|'), 1);
    QTest::newRow("name with a colon") << "Show 10:30.XML" << presetText("show") << true << QString() << unusable;
    QTest::newRow("name with a leading dot") << ".notes.XML" << presetText("notes") << false << QString() << unusable;
}

// An import files a preset with its companions in its orientation's folder under the
// preset manager's names; a file that is no preset, or whose name no preset may bear,
// is left out, and a preset chosen in its own folder stays as it is. A preset folder or
// working folder that is gone is not made anew: the write fails, named with its reason.
void TestPresetTabWidget::import()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, horizontal);
    QFETCH(QString, filedAs);
    QFETCH(QString, warning);
    makePage({{"Live", true}});
    // The cover of the existing preset must come through each import unchanged, also when another
    // file brings its own preview.
    QVERIFY(TestSupport::writeFile(presetFile("Live", true).chopped(4) + QStringLiteral(".png"), "old cover"));
    QString chosen = m_dir->path() + QLatin1Char('/') + file;
    if (file == QLatin1String("{own}")) {
        chosen = presetFile("Live", true);
    } else {
        QVERIFY(TestSupport::writeFile(chosen, content));
        QVERIFY(TestSupport::writeFile(chosen + QStringLiteral(".png"), "new preview"));
    }
    if (file == QLatin1String("Late.xml")) {
        // With a plain file in the folder's place the write can't succeed, not even by creating
        // the folder.
        QVERIFY(QDir(working() + QStringLiteral("/ov5v/preset")).removeRecursively());
        QVERIFY(QDir().mkpath(working() + QStringLiteral("/ov5v")));
        QVERIFY(TestSupport::writeFile(working() + QStringLiteral("/ov5v/preset"), "a file where the folder belongs"));
    }
    // These two cases are told apart by the row's tag, because their file names alone don't say
    // which folder has to go.
    if (QString(QTest::currentDataTag()).startsWith(QLatin1String("working folder removed")))
        QVERIFY(QDir(working()).removeRecursively());
    if (QString(QTest::currentDataTag()).endsWith(QLatin1String("preset folder missing")))
        QVERIFY(QDir(working() + QStringLiteral("/ov5v/preset")).removeRecursively());
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryPresetQuickInfo"), {QVariantMap{{"horizontal", horizontal}}});
    // Taken after the folders were damaged: an import that fails must also not repair them on the
    // way.
    const QByteArray before = OvConfTest::treeHash(working());
    const QByteArray ownPreset = TestSupport::readFile(presetFile("Live", true));

    ModalScript script({ModalScript::chooseFile(chosen)});
    m_page->loadPresetFile();
    // The file dialog counts as one window, and a refused import adds exactly one box.
    QCOMPARE(script.seen().size(), warning.isEmpty() ? 1 : 2);
    if (warning.startsWith(QLatin1String("Change not stored"))) {
        warning.replace(QLatin1String("{working}"), working());
        // The reason is the system's own wording, so only its presence is checked: the box must
        // begin with the expected text and be longer than it.
        QVERIFY2(script.seen().last().startsWith(warning) && script.seen().last().size() > warning.size(),
                 qPrintable(script.seen().last()));
    } else if (!warning.isEmpty()) {
        QCOMPARE(script.seen().last(), warning.arg(QDir::toNativeSeparators(chosen)));
    }
    // Only a filed preset reloads the list and, with it, the running preset.
    QCOMPARE(g_App->presetListTimer().isActive(), !filedAs.isEmpty());
    // Choosing a preset in its own folder has the list read again but changes no file, so the
    // configuration isn't marked unsaved.
    QCOMPARE(g_Settings->getSaveState(), !filedAs.isEmpty() && file != QLatin1String("{own}"));
    if (filedAs.isEmpty() || file == QLatin1String("{own}")) {
        QCOMPARE(OvConfTest::treeHash(working()), before);
        QCOMPARE(TestSupport::readFile(presetFile("Live", true)), ownPreset);
        return;
    }
    const QString filed = presetFile(filedAs, horizontal);
    // Show.xml is now expected as ov5h/preset/SHOW.XML with its preview beside it as SHOW.XML.png.
    QCOMPARE(TestSupport::readFile(filed), content);
    QCOMPARE(TestSupport::readFile(filed + QStringLiteral(".png")), QByteArray("new preview"));
    QCOMPARE(TestSupport::readFile(presetFile("Live", true).chopped(4) + QStringLiteral(".png")), QByteArray("old cover"));
    // Filed under the manager's names only, never beside them under the name it came with.
    const QStringList names = QDir(QFileInfo(filed).path()).entryList(QDir::Files);
    QVERIFY2(file == QFileInfo(filed).fileName() || !names.contains(file), qPrintable(names.join(QLatin1Char(' '))));
}

// NoButton stands for pressing Return, which triggers the default button of the box. The %1 in the
// refusal is filled with the chosen path in the test.
void TestPresetTabWidget::importOverAPreset_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("incompatibility");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("replaced");
    const QString question = QStringLiteral("Replace preset?|Replace preset LIVE?");
    const QString sdi = QStringLiteral("Required input domain interface not found: sdi");
    const QString refusal =
        QStringLiteral("Preset not imported|%1 can't be loaded by this meter model and was not imported: ") + sdi;
    QTest::newRow("same name, Yes replaces") << "live.xml" << QString() << QMessageBox::Yes << question << true;
    QTest::newRow("same name, No keeps both") << "live.xml" << QString() << QMessageBox::No << question << false;
    QTest::newRow("same name, Return takes the default, No") << "LIVE.XML" << QString() << QMessageBox::NoButton
                                                             << question << false;
    QTest::newRow("same name, the meter model cannot load it") << "live.xml" << sdi << QMessageBox::Ok << refusal << false;
    QTest::newRow("new name, the meter model cannot load it") << "Sdi.xml" << sdi << QMessageBox::Ok << refusal << false;
}

// An import that would replace a preset of the working configuration asks first; a
// preset the meter model cannot load is refused before that. Whatever is not filed
// leaves the working folder and the chosen file as they were, byte for byte.
void TestPresetTabWidget::importOverAPreset()
{
    QFETCH(QString, file);
    QFETCH(QString, incompatibility);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, box);
    QFETCH(bool, replaced);
    makePage({{"Live", true}});
    const QString live = presetFile("Live", true);
    QVERIFY(TestSupport::writeFile(live + QStringLiteral(".png"), "old preview"));
    const QString chosen = m_dir->path() + QLatin1Char('/') + file;
    QVERIFY(TestSupport::writeFile(chosen, presetText("new live")));
    QVERIFY(TestSupport::writeFile(chosen + QStringLiteral(".png"), "new preview"));
    // An empty incompatibility means that the meter can load the preset; any other text is the
    // reason, which the refusal repeats.
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryPresetQuickInfo"),
                                          {QVariantMap{{"horizontal", true}, {"incompatibility", incompatibility}}});
    const QByteArray workingBefore = OvConfTest::treeHash(working());
    // The folder of the chosen file is hashed as well, because an import has to copy and never
    // move.
    const QByteArray chosenBefore = OvConfTest::treeHash(m_dir->path());

    const ModalScript::Step pressReturn = [](QWidget* window) { QTest::keyClick(window, Qt::Key_Return); };
    ModalScript script({ModalScript::chooseFile(chosen),
                        answer == QMessageBox::NoButton ? pressReturn : ModalScript::answer(answer)});
    m_page->loadPresetFile();
    // The first window is the file dialog; exactly one box may follow. An incompatible preset of
    // the same name is therefore refused without the question about replacing.
    QCOMPARE(script.seen().mid(1), QStringList{box.arg(QDir::toNativeSeparators(chosen))});
    QCOMPARE(OvConfTest::treeHash(m_dir->path()), chosenBefore);
    QCOMPARE(g_Settings->getSaveState(), replaced);
    QCOMPARE(g_App->presetListTimer().isActive(), replaced);
    if (!replaced) {
        QCOMPARE(OvConfTest::treeHash(working()), workingBefore);
        return;
    }
    QCOMPARE(TestSupport::readFile(live), presetText("new live"));
    QCOMPARE(TestSupport::readFile(live + QStringLiteral(".png")), QByteArray("new preview"));
}

// The last column names the preset loaded afterwards, empty for none. The neighbour that moves
// into the removed row is preferred, and the one before it is used when the last row goes.
void TestPresetTabWidget::remove_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("middle row loads the one after it") << 3 << 1 << QMessageBox::Yes << "P-03";
    QTest::newRow("last row loads the one before it") << 3 << 2 << QMessageBox::Yes << "P-02";
    QTest::newRow("only row loads nothing") << 1 << 0 << QMessageBox::Yes << QString();
    QTest::newRow("answered No") << 3 << 1 << QMessageBox::No << QString();
    QTest::newRow("Return takes the default, No") << 3 << 1 << QMessageBox::NoButton << QString();
}

void TestPresetTabWidget::remove()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, loaded);
    makePage(presets(rows, 0));
    // Rows count from zero and names from one: row 1 is P-02, in the same format that presets()
    // uses.
    const QString removedName = QStringLiteral("P-%1").arg(current + 1, 2, 10, QLatin1Char('0'));
    const QString removed = presetFile(removedName, true);
    QVERIFY(TestSupport::writeFile(removed.chopped(4) + QStringLiteral(".png"), "cover"));
    QVERIFY(TestSupport::writeFile(removed.chopped(4) + QStringLiteral(".logo.png"), "logo"));
    m_page->selectionModel()->setCurrentIndex(m_page->model()->index(current, 0), QItemSelectionModel::ClearAndSelect);
    const ModalScript::Step pressReturn = [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); };
    ModalScript script({answer == QMessageBox::NoButton ? pressReturn : ModalScript::answer(answer)});
    m_page->removeCurrentItem();
    QCOMPARE(script.seen(), QStringList{deleteBox(removedName)});
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(g_Settings->getSaveState(), yes);
    // A preset can consist of four files, for row 1 P-02.XML, P-02.XML.png, P-02.png and
    // P-02.logo.png. Yes removes all of them; any other answer leaves all in place.
    for (const QString& file : {removed, removed + QStringLiteral(".png"), removed.chopped(4) + QStringLiteral(".png"),
                                removed.chopped(4) + QStringLiteral(".logo.png")})
        QCOMPARE(QFileInfo::exists(file), !yes);
    QCOMPARE(m_page->model()->rowCount(), yes ? rows - 1 : rows);
    QCOMPARE(callsOf(0, "LoadPreset"),
             loaded.isEmpty() ? QStringList() : QStringList{QStringLiteral("LoadPreset(%1)").arg(presetFile(loaded, true))});
    QCOMPARE(g_App->presetListTimer().isActive(), yes);
}

void TestPresetTabWidget::failedWriteIsNamedOnce_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("duplicate on a full disk") << "duplicate";
    QTest::newRow("delete on a read-only volume") << "delete";
}

// With the working folder's writes failing, a duplicate or a delete names the file and
// the reason in one box; the list and the stored files stay as they were, nothing else
// is loaded and the configuration is not marked unsaved.
void TestPresetTabWidget::failedWriteIsNamedOnce()
{
    QFETCH(QString, operation);
    makePage({{"Live", true}, {"Studio", true}});
    const QString source = presetFile("Live", true);
    const QByteArray before = OvConfTest::treeHash(working());
    const bool duplicate = operation == QLatin1String("duplicate");
    // Created after the fixture has written its files, so that the faults hit only the tested
    // action. As a local it lasts until the end of the test, and the checks below only read.
    OvConfTest::FaultyFileLayer layer;
    if (duplicate)
        layer.failAfterBytes(0);
    else
        layer.makeReadOnly(working());
    // The box names the file that could not be changed: for a duplicate the copy to be written,
    // for a delete the preset itself.
    const QString file = duplicate ? presetFile("Live Copy", true) : source;
    // The expected reason is taken from the system's text for the same error code, so the test
    // depends on no particular wording.
    const QString reason = QString::fromLocal8Bit(strerror(duplicate ? ENOSPC : EROFS));
    ModalScript script({duplicate ? ModalScript::name(QStringLiteral("Live Copy")) : ModalScript::answer(QMessageBox::Yes),
                        ModalScript::answer(QMessageBox::Ok)});
    if (duplicate)
        m_page->duplicateCurrentItem();
    else
        m_page->removeCurrentItem();
    // The first window is the name dialog or the delete question, the second is the failure. A
    // third would mean that the failure was reported twice.
    QCOMPARE(script.seen().size(), 2);
    QCOMPARE(script.seen().last(), QStringLiteral("Change not stored|Could not write %1: %2").arg(file, reason));
    QCOMPARE(OvConfTest::treeHash(working()), before);
    QCOMPARE(m_page->model()->rowCount(), 2);
    QVERIFY(callsOf(0, "LoadPreset").isEmpty() && callsOf(1, "LoadPreset").isEmpty());
    QVERIFY(!g_Settings->getSaveState());
    QVERIFY(!g_App->presetListTimer().isActive());
}

// Activating a list entry and double-clicking the cover flow load that preset.
void TestPresetTabWidget::activationLoadsThePreset()
{
    makePage({{"Live", true}, {"Studio", false}, {"News", true}});
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The signal is emitted directly, because which click activates an entry depends on the
    // platform's style.
    emit m_page->listWidget()->activated(m_page->model()->index(1, 0));
    QCOMPARE(callsOf(1, "LoadPreset"), QStringList{QStringLiteral("LoadPreset(%1)").arg(presetFile("Studio", false))});
    clearCalls();
    // News is made current first, so it is the preset that a double-click in the middle of the
    // flow loads. The calls were cleared above, so the earlier load of Studio doesn't count.
    m_page->selectionModel()->setCurrentIndex(m_page->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    CoverFlowWidget* flow = m_page->coverFlow();
    QTest::mouseDClick(flow->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(flow->width() / 2, 60));
    QCOMPARE(callsOf(0, "LoadPreset"), QStringList{QStringLiteral("LoadPreset(%1)").arg(presetFile("News", true))});
}

void TestPresetTabWidget::vanishedPresetIsSaid_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("duplicate") << "duplicate";
    QTest::newRow("open") << "open";
    QTest::newRow("delete") << "delete";
    QTest::newRow("rename") << "rename";
}

// A preset whose file something outside removed: each action on it says so once,
// changes nothing and has the list read from the disk again.
void TestPresetTabWidget::vanishedPresetIsSaid()
{
    QFETCH(QString, action);
    makePage({{"Live", true}, {"Studio", false}});
    const QString gone = presetFile("Live", true);
    // Removed after the page was built, so the model still lists Live while its file is gone.
    QVERIFY(QFile::remove(gone));
    const QByteArray before = OvConfTest::treeHash(working());

    // One step and one expected box: the missing file is noticed before a name dialog or a delete
    // question would open.
    ModalScript script({ModalScript::answer(QMessageBox::Ok)});
    const QModelIndex live = m_page->model()->index(0, 0);
    // Renaming goes through the model with EditRole, the way an item editor in the list hands over
    // its text.
    if (action == QLatin1String("duplicate"))
        m_page->duplicateCurrentItem();
    else if (action == QLatin1String("open"))
        emit m_page->listWidget()->activated(live);
    else if (action == QLatin1String("delete"))
        m_page->removeCurrentItem();
    else
        m_page->model()->setData(live, QStringLiteral("Renamed"), Qt::EditRole);

    QCOMPARE(script.seen(), QStringList{QStringLiteral("Preset gone|The preset file %1 is gone: something outside the "
                                                       "Pravik removed it. The list shows the presets on disk again.")
                                            .arg(QDir::toNativeSeparators(gone))});
    QCOMPARE(OvConfTest::treeHash(working()), before);
    QVERIFY(!g_Settings->getSaveState());
    QVERIFY(callsOf(0, "LoadPreset").isEmpty() && callsOf(1, "LoadPreset").isEmpty());
    QVERIFY(g_App->presetListTimer().isActive());
    QCOMPARE(g_App->presetListTimer().interval(), 0);
}

// Without the menu plug-in's list the page is empty, and what needs a row does nothing.
void TestPresetTabWidget::emptyListDoesNothing()
{
    // writePresets is left out, so the fake has no list to answer with.
    loadPlugins();
    m_page = std::make_unique<PresetTabWidget>();
    m_page->setupViews();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCOMPARE(m_page->model()->rowCount(), 0);
    QVERIFY(!m_page->selectionModel()->currentIndex().isValid());
    QVERIFY(m_page->coverFlow()->slideItems().isEmpty());
    // A script without steps: any dialog that opened would be listed in seen().
    ModalScript script;
    m_page->duplicateCurrentItem();
    m_page->removeCurrentItem();
    m_page->setToPreset(QStringLiteral("/nowhere/P-01.XML"));
    m_page->reloadModel(QStringLiteral("/nowhere/P-01.XML"), true);
    CoverFlowWidget* flow = m_page->coverFlow();
    // The first click lands near the right edge, beside the middle, and the double-click on the
    // middle. Neither may assume that there is a slide.
    QTest::mouseClick(flow->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(flow->width() - 5, 60));
    QTest::mouseDClick(flow->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(flow->width() / 2, 60));
    // Lets events already posted run, so that a delayed reaction would still be noticed by the
    // checks below.
    QTest::qWait(0);
    QVERIFY(script.seen().isEmpty());
    QVERIFY(callsOf(0, "LoadPreset").isEmpty());
    QCOMPARE(m_page->model()->rowCount(), 0);
}

void TestPresetTabWidget::screenshots_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The page in the window's presets scene: buttons, list and cover flow in the tab
// parent's place.
void TestPresetTabWidget::screenshots()
{
    QFETCH(bool, horizontal);
    makeWindow(horizontal, presets(4, 3));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_shownPage->selectionModel()->setCurrentIndex(m_shownPage->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    MyPropertyAnimation& animation = m_shownPage->coverFlow()->animation();
    // Jumping to the end saves waiting in real time. The loop repeats the jump should the
    // animation still be running afterwards, so the picture shows the flow at rest on row 2.
    while (animation.state() == QAbstractAnimation::Running)
        animation.setCurrentTime(animation.duration());
    QCOMPARE(m_shownPage->coverFlow()->index(), 2.0);
    QCOMPARE(m_shownPage->geometry(), QRect(QPoint(0, 0), m_window->tabParentWidget()->size()));
    QVERIFY(m_shownPage->coverFlow()->isVisible());
    // 4 horizontal and 3 vertical presets share one flow, whatever the orientation of the window.
    QCOMPARE(m_shownPage->coverFlow()->slideItems().size(), 7);
    QVERIFY(m_shownPage->coverFlow()->geometry().bottom() <= m_shownPage->height());
    const QImage shot = m_window->grab().toImage();
    // The picture is stored under the row's tag for looking at; no reference image is compared.
    QVERIFY(shot.save(OvConfTest::artifactFolder("presettabwidget") + QLatin1Char('/') + QLatin1String(QTest::currentDataTag())
                      + QStringLiteral(".png")));
}

// The texts must match the sources in the code letter by letter, placeholders included, because a
// translation is looked up by context and exact source text.
void TestPresetTabWidget::catalogueTranslatesThePageTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    for (const char* text : {"Add new preset.", "Load and add preset.", "Duplicate active preset.", "Delete active preset.",
                             "Error", "Maximum number of 32 presets reached.", "Delete Preset?",
                             "Would you really like to delete the preset %1?", "New Preset", "Presets",
                             "Preset not imported", "%1 is not a preset and was not imported.",
                             "%1 could not be imported.",
                             "%1 can't be loaded by this meter model and was not imported: %2", "Replace preset?",
                             "Replace preset %1?"})
        QTest::newRow(text) << "PresetTabWidget" << text;
    for (const char* text : {"New Preset", "Preset Name:", "Orientation:", "Horizontal", "Vertical", "Preset-Logo:",
                             "there is no working folder", "Open Image", "Image Files (*.png *.jpg *.bmp)"})
        QTest::newRow(text) << "NewPreset" << text;
    // The catalogue holds the text without the box title, so everything up to and including the
    // bar is cut off.
    QTest::newRow("unusable name") << "PresetListModel" << s_unusableBox.mid(s_unusableBox.indexOf(QLatin1Char('|')) + 1);
    QTest::newRow("unusable name of an import") << "PresetListModel" << "%1 was not imported. %2";
}

void TestPresetTabWidget::catalogueTranslatesThePageTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QTranslator german;
    QVERIFY(german.load(OvConfTest::builtFile("Resources/vantrelfs/language/de/pravikpk2.qm")));
    // A translator returns an empty string for a text it doesn't know. This finds missing entries
    // but says nothing about the wording of those present.
    QVERIFY(!german.translate(context.toLatin1().constData(), source.toUtf8().constData()).isEmpty());
}

QUILLON_TEST(TestPresetTabWidget)
#include "tst_presettabwidget.moc"
