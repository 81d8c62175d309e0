/*
 * Drives the main window through switching, saving, creating and uploading configurations, and
 * injects faults on the way. Data moves between three places: the configuration root (m_root), the
 * working folder that the plug-ins edit (m_working) and the fake meter's volume. A test builds the
 * window with makeWindow, mostly changes the working folder, installs the answers to the dialogs,
 * starts the action and then compares folder hashes, the current configuration, the selector and
 * the unsaved flag with what they were before. Answers have to be installed before the action,
 * because the dialogs block it.
 */
#include "fakemeter.h"
#include "faultyfilelayer.h"
#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/longtouchhintdialog.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/backgroundwidget.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/multicontrolwidget.h"
#include "ovconf/mycombobox.h"
#include "ovconf/newconfiguration.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "ovconf/workingcopy.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace {

// The plug-ins write their own firmware version "OV5_0.00" into the settings they save.
QByteArray settingsOf(const QString& configuration, const QByteArray& firmware = "OV5_3.20")
{
    // The name makes the settings files differ, so that a hash tells Studio's folder from Live's.
    // The default firmware version is the one init also gives the fake meter.
    return "<GlobalConfig>\n  <Name>" + configuration.toUtf8() + "</Name>\n  <FirmwareVersion>" + firmware
        + "</FirmwareVersion>\n</GlobalConfig>\n";
}

// Writes the files (paths relative to the root, with their contents) and the folders.
bool writeTree(const QString& root, const QMap<QString, QByteArray>& files, const QStringList& folders = {})
{
    // Folders are listed separately because an empty one can't be deduced from a file path;
    // Studio's "ov5v/preset" is such a case.
    for (const QString& folder : folders) {
        if (!QDir().mkpath(root + QLatin1Char('/') + folder))
            return false;
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        // Makes the parent folders first and stops at the first failure, leaving what was already
        // written.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !TestSupport::writeFile(path, it.value()))
            return false;
    }
    return true;
}

// The fingerprint of a configuration folder as a filtered copy takes it: without the
// top-level items other than the settings, the logo and the orientation folders; as the
// working copy of a chosen configuration, also with both orientations' preset folders.
QByteArray filteredHash(const QString& folder, bool asWorkingCopy = false)
{
    // The filtering deletes items, so it works on a copy that goes away with this object; the
    // configuration itself is not touched.
    QTemporaryDir copy;
    const QString target = copy.path() + QStringLiteral("/copy");
    if (!OvConfTest::copyTree(folder, target))
        return QByteArray();
    // A configuration that lacks one of the two preset folders gets it, private like its parent.
    // For the test's "Broken", which has just "ov5h/preset", this adds "ov5v" and "ov5v/preset".
    for (const char* presets : {"ov5h/preset", "ov5v/preset"}) {
        const QString path = target + QLatin1Char('/') + QLatin1String(presets);
        // Made private, as the working folder is.
        if (asWorkingCopy && !QFileInfo::exists(path)
            && !(QDir().mkpath(path) && QFile::setPermissions(QFileInfo(path).path(), OvConfTest::userOnly())
                 && QFile::setPermissions(path, OvConfTest::userOnly())))
            return QByteArray();
    }
    // Hidden entries are listed too, so that a stray dot file at the top level is dropped as well.
    for (const QString& entry : QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // For Studio this keeps "global.xml", "logo.png", "ov5h" and "ov5v" and drops "notes.xml"
        // and "backup". Below the top level nothing is filtered.
        const bool kept = entry == QLatin1String("global.xml") || entry == QLatin1String("logo.png")
            || entry.startsWith(QLatin1String("ov5"));
        const QString path = target + QLatin1Char('/') + entry;
        if (!kept && !(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path)))
            return QByteArray();
    }
    return OvConfTest::treeHash(target);
}

// Removes the hidden folders and files a copy prepared beside its destination, as a
// pulled volume keeps them; returns how many there were.
int removeStagingLeftovers(const QString& root)
{
    // Matches a dot, a name, ".new-" or ".old-" and hexadecimal digits up to the end, for example
    // ".configfs.new-3f". The meter's own file names don't have this form.
    static const QRegularExpression staging(QStringLiteral("^\\..+\\.(new|old)-[0-9a-f]+$"));
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (staging.match(it.fileName()).hasMatch())
            found.append(it.filePath());
    }
    // Deleting starts after the walk has ended, so that the iterator is not sent into folders that
    // have just been removed.
    for (const QString& path : found) {
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    return int(found.size());
}

// The log holds one text for each call, such as "SetPath(3, <folder>, true)"; expectations below
// have to match it to the letter.
QStringList callsOf(int slot)
{
    return OvConfTest::fakeInSlot(slot)->calls();
}

} // namespace

// Switching, saving and uploading configurations from the main window, with the fake
// plug-ins, a configuration root of its own and the fake meter.
class TestConfigurationTransfers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectorFollowsTheOrientation();
    void switchTable_data();
    void switchTable();
    void saveAsTable_data();
    void saveAsTable();
    void saveOnTheMeterKeepsItsOtherFiles();
    void newConfigurationTable_data();
    void newConfigurationTable();
    void cancelKeepsTheUnsavedChanges_data();
    void cancelKeepsTheUnsavedChanges();
    void uploadTable_data();
    void uploadTable();
    void closingAsksAboutUnsavedChanges_data();
    void closingAsksAboutUnsavedChanges();
    void firstStartLoadsTheShownConfiguration();
    void failureTable_data();
    void failureTable();
    void workingCopyChangedFromOutsideIsNotSaved_data();
    void workingCopyChangedFromOutsideIsNotSaved();
    void completePresetMayHoldMarkup_data();
    void completePresetMayHoldMarkup();
    void removedCacheIsMadeAnewBySwitching();
    void savedConfigurationChangedOnDiskIsReplacedOnlyOnYes_data();
    void savedConfigurationChangedOnDiskIsReplacedOnlyOnYes();
    void failedWriteShowsTheStoredConfiguration_data();
    void failedWriteShowsTheStoredConfiguration();

private:
    // The window, with the meter's question at start answered as given while the meter
    // is mounted.
    void makeWindow(QMessageBox::StandardButton meterAnswer = QMessageBox::No);
    // A change of the plug-in in the working folder: a new preset and other settings.
    void editWorkingFolder();
    QString studio() const { return m_root + QStringLiteral("/Studio"); }
    QString live() const { return m_root + QStringLiteral("/Live"); }
    // The configurations the selector lists, sorted.
    QStringList listedConfigurations() const
    {
        // Entries without the prefix, such as "OV5 on USB" or "Save Configuration as...", are
        // commands and are left out; "Config: Studio" gives "Studio".
        QStringList names;
        const MyComboBox* list = m_window->configurationSelector()->getComboBox();
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemText(i).startsWith(g_ConfigurationPrefix))
                names.append(list->itemText(i).mid(g_ConfigurationPrefix.size()));
        }
        names.sort();
        return names;
    }
    // Given as a word, so that it can be joined to a dialog's title in m_dialogs.
    QString uploadButtonState() const
    {
        return m_window->configurationSelector()->getUploadButton()->isEnabled() ? QStringLiteral("enabled")
                                                                                 : QStringLiteral("disabled");
    }
    // Answers boxes with No (warnings with OK), the name question and the new
    // configuration dialog with the name (cancelled when it is null), and closes the
    // touch-and-hold hint; records every dialog with the upload button's state.
    void scriptDialogs(OvConfTest::MessageBoxAnswers& answers, const QString& name = QString());

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
    std::unique_ptr<FakeMeter::Volume> m_meter;
    std::unique_ptr<FakeMeter::EjectCommand> m_eject;
    // Both paths are taken from g_App in init. A test that replaces the home folder, as
    // firstStartLoadsTheShownConfiguration does, has to ask g_App again, since these still name
    // the first one.
    QString m_root;
    QString m_working;
    // The dialogs in the order in which they came, written by the callbacks of scriptDialogs. The
    // test object serves all test functions, so init empties the list.
    QStringList m_dialogs;
};

void TestConfigurationTransfers::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    OvConfTest::startSettings();
    // A later start: the working folder was found, so no first-start switch runs.
    m_home->newSettings();
    // The stored path is handed on by hand; the check below confirms that the settings now hold
    // one, which is the state of a later start.
    g_App->setTempConfigPath(g_Settings->getTempPath());
    QVERIFY(!g_Settings->isTempPathIsEmpty());
    g_Settings->setHorizontalScreen(true);
    g_bFullScreenMode = false;
    m_root = g_App->getConfigRootPath();
    m_working = g_App->getTempConfigPath();
    QVERIFY(!m_root.isEmpty() && !m_working.isEmpty());
    // "notes.xml" and "backup" are there to be left out by a filtered copy, and "ov5v/preset" is
    // there to be kept although it is empty.
    QVERIFY(writeTree(studio(),
                      {{"global.xml", settingsOf("Studio")},
                       {"logo.png", "studio logo"},
                       {"ov5h/preset/STAGE.XML", "<Config>stage</Config>"},
                       {"ov5h/preset/STAGE.XML.png", "stage preview"},
                       {"ov5h/preset/STAGE.png", "stage cover"},
                       {"notes.xml", "not part of the configuration"},
                       {"backup/global.xml", "old settings"}},
                      {"ov5v/preset"}));
    // Live has no logo and holds a preset in both orientations, so its hash shows whether a switch
    // left Studio's logo or presets behind.
    QVERIFY(writeTree(live(),
                      {{"global.xml", settingsOf("Live")},
                       {"ov5h/preset/LIVE.XML", "<Config>live</Config>"},
                       {"ov5v/preset/TALL.XML", "<Config>tall</Config>"}}));
    // A file directly in the root, which must not pass for a configuration; switchTable names it
    // in one row.
    QVERIFY(TestSupport::writeFile(m_root + QStringLiteral("/plain file"), "x"));
    // The second argument tells whether the configuration is the meter's. A stored one is given by
    // its name, the meter's by the full path of its folder.
    g_App->setCurrentConfigPath(QStringLiteral("Studio"), false);
    // The working folder is put together without the code under test: a plain copy, then the two
    // foreign items are removed. The hash check then confirms that this equals the filtered copy
    // on which later expectations rest.
    QVERIFY(QDir(m_working).removeRecursively() && OvConfTest::copyTree(studio(), m_working));
    QFile::remove(m_working + QStringLiteral("/notes.xml"));
    QVERIFY(QDir(m_working + QStringLiteral("/backup")).removeRecursively());
    QCOMPARE(OvConfTest::treeHash(m_working), filteredHash(studio()));
    // Mind the sense of this flag: true means that changes are waiting to be saved, false that
    // nothing is unsaved.
    g_Settings->setSaveState(false);
    m_meter = std::make_unique<FakeMeter::Volume>();
    QVERIFY(m_meter->isValid() && m_meter->setGlobalXml(FakeMeter::globalConfigXml(QStringLiteral("OV5_3.20"))));
    // Stands for what the meter keeps beside its configuration. Uploads must leave it alone, and
    // tests that compare the meter's whole folder remove it first.
    QVERIFY(TestSupport::writeFile(m_meter->configfs() + QStringLiteral("/crashlog.txt"), "trace"));
    // Records the eject commands, so that tests can tell an eject from none.
    m_eject = std::make_unique<FakeMeter::EjectCommand>();
    QVERIFY(m_eject->isValid());
    m_dialogs.clear();
}

void TestConfigurationTransfers::cleanup()
{
    // The application's pointer is cleared before the window is destroyed, so that it does not
    // outlive it.
    g_App->setMainWindow(nullptr);
    m_window.reset();
    // The window uses the plug-ins, so the slots are emptied after it has gone.
    OvConfTest::emptyPluginSlots();
    g_App->setDeviceConnected(false);
    m_eject.reset();
    m_meter.reset();
    g_bFullScreenMode = false;
    m_bundle.reset();
    m_home.reset();
}

void TestConfigurationTransfers::makeWindow(QMessageBox::StandardButton meterAnswer)
{
    // Lives just as long as this function: it answers the question at start, and the test installs
    // its own answers afterwards. Yes makes the meter's configuration the current one, No leaves
    // Studio current.
    OvConfTest::MessageBoxAnswers answers(meterAnswer);
    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    m_window->setPresetTab();
    // A failing check in this helper returns to the calling test and does not end it, so a caller
    // goes on with whatever was set up until then.
    QVERIFY(m_window->configurationSelector());
    // Slot 0 names this file as the start-up preset whichever configuration is loaded. Live does
    // not hold it, which is how switchTable reaches the case of a missing start-up preset.
    const QString startPreset = m_working + QStringLiteral("/ov5h/preset/STAGE.XML");
    OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("IsStartPresetHorizontal"), {true});
    OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("GetGlobalConfigInfo"), {startPreset});
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        OvConfTest::fakeInSlot(slot)->setAnswers(QStringLiteral("LoadPreset"), {true});
        // Clears what the start of the window recorded, so that the logs begin with the test's own
        // actions.
        OvConfTest::fakeInSlot(slot)->clearCalls();
    }
}

// The menu view reports what it writes, as the meter's plug-in does.
void TestConfigurationTransfers::editWorkingFolder()
{
    // The settings carry the plug-ins' "OV5_0.00", so that tests can see whether a copy to the
    // meter restores "OV5_3.20". The preset and its preview are new files, absent from Studio
    // until an upload.
    const QMap<QString, QByteArray> edited{{"global.xml", settingsOf("Studio, edited", "OV5_0.00")},
                                           {"ov5h/preset/EDIT.XML", "<Config>edited</Config>"},
                                           {"ov5h/preset/EDIT.XML.png", "edited preview"}};
    QVERIFY(writeTree(m_working, edited));
    // Each file has to be reported. An unreported change counts as made from outside, and the next
    // save is refused, as workingCopyChangedFromOutsideIsNotSaved shows with its added preset.
    for (const QString& file : edited.keys())
        OvConfTest::fakeInSlot(1)->reportChange(m_working + QLatin1Char('/') + file);
    g_Settings->setSaveState(true);
}

void TestConfigurationTransfers::scriptDialogs(OvConfTest::MessageBoxAnswers& answers, const QString& name)
{
    answers.answerTitle(QStringLiteral("Warning"), QMessageBox::Ok);
    // Notes the button's state at the moment the box appears, which could not be seen after the
    // action has ended.
    answers.setBoxWatcher([this](QMessageBox* box) {
        m_dialogs.append(box->windowTitle() + QStringLiteral(" with upload ") + uploadButtonState());
    });
    // Returns true when it has dealt with the dialog and false for a window it does not know. The
    // name is captured by value, because the handler runs after scriptDialogs has returned.
    answers.setDialogHandler([this, name](QWidget* dialog) {
        if (auto* hint = qobject_cast<LongTouchHintDialog*>(dialog)) {
            m_dialogs.append(QStringLiteral("hint with upload ") + uploadButtonState());
            // The hint is closed through its own signal and not by a button.
            emit hint->emClose();
            return true;
        }
        auto* input = qobject_cast<QInputDialog*>(dialog);
        auto* creation = qobject_cast<NewConfiguration*>(dialog);
        if (!input && !creation)
            return false;
        // The name question is recorded as title, label and proposed text joined by "|", so a test
        // checks all three in one comparison.
        m_dialogs.append(input ? input->windowTitle() + QLatin1Char('|') + input->labelText() + QLatin1Char('|')
                                     + input->textValue()
                               : QStringLiteral("new configuration"));
        // Null and empty differ here: QString() cancels the dialog, while "" is entered and
        // accepted. The rows "cancelled" and "empty name" of saveAsTable depend on that.
        if (name.isNull()) {
            static_cast<QDialog*>(dialog)->reject();
            return true;
        }
        if (input)
            input->setTextValue(name);
        else
            creation->findChild<QLineEdit*>(QStringLiteral("configurationName"))->setText(name);
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
}

// The selector stands along the top of the picture, moved with the orientation; its
// choices and clicks reach the window.
void TestConfigurationTransfers::selectorFollowsTheOrientation()
{
    makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    MultiControlWidget* selector = m_window->configurationSelector();
    QCOMPARE(selector->parentWidget(), static_cast<QWidget*>(m_window->background()));
    // Compare with the position after the rotation below: the selector moves from x = 533 to x =
    // 423, while its height above the picture's edge and its size stay the same.
    QCOMPARE(selector->geometry(), QRect(533, 3, 404, 115));
    QCOMPARE(m_window->selectorText(), QStringLiteral("Config: Studio"));
    const QString folder = OvConfTest::artifactFolder("selectorFollowsTheOrientation");
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/horizontal.png")));
    m_window->screenRotation();
    QCOMPARE(selector->geometry(), QRect(423, 3, 404, 115));
    // Set without a real edit, just to have the button drawn in its waiting state in the next
    // picture.
    g_Settings->setSaveState(true);
    const QImage vertical = m_window->grab().toImage();
    QVERIFY(vertical.save(folder + QStringLiteral("/vertical.png")));
    // The upload button's arrow in colour: a change waits.
    const QColor arrow = vertical.pixelColor(selector->geometry().topLeft() + QPoint(305 + 49, 50));
    // The sampled point is the selector's corner (423, 3) plus (354, 50), so (777, 53) in the
    // window. High red with low blue is demanded rather than an exact colour, which leaves room
    // for smoothing.
    QVERIFY2(arrow.red() > 200 && arrow.blue() < 120, qPrintable(arrow.name()));

    OvConfTest::MessageBoxAnswers answers(QMessageBox::No);
    // Setting the index from code does not emit textActivated, so the signal is sent by hand to
    // stand for the user's choice.
    selector->getComboBox()->setCurrentIndex(selector->getComboBox()->findText(QStringLiteral("Config: Live")));
    emit selector->getComboBox()->textActivated(QStringLiteral("Config: Live"));
    QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Live"));
    // The flag was set above and the question answered with No, so the switch has dropped the
    // pending change.
    QVERIFY(!g_Settings->getSaveState());
}

void TestConfigurationTransfers::switchTable_data()
{
    // answer is 0 where no question is expected. loaded is empty for a switch that has to fail and
    // "meter" for the meter's folder. boxes lists the expected message boxes in order: questions
    // by title alone, warnings with their full text.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QStringList>("boxes");
    const QString question = QStringLiteral("Configuration not saved...");
    QTest::newRow("stored configuration") << "Config: Live" << false << 0 << "Live" << QStringList();
    // Choosing the loaded configuration again is a real switch: it asks, and No brings back the
    // stored state.
    QTest::newRow("shown entry again, changes dropped")
        << "Config: Studio" << true << int(QMessageBox::No) << "Studio" << QStringList{question};
    QTest::newRow("changes uploaded first") << "Config: Live" << true << int(QMessageBox::Yes) << "Live"
                                            << QStringList{question};
    // Yes together with an empty loaded column is what makes the test let the disk fill up; the
    // failed upload then stops the switch, although Live itself could be read.
    QTest::newRow("changes to upload first, the upload fails")
        << "Config: Live" << true << int(QMessageBox::Yes) << ""
        << QStringList{question, "Warning|Can't copy the configuration to {studio}. "};
    QTest::newRow("the meter's configuration") << "OV5 on USB" << false << 0 << "meter" << QStringList();
    // Settings that can't be parsed bring a warning but don't stop the switch; a missing settings
    // file, in the next row, does.
    QTest::newRow("settings file that cannot be read")
        << "Config: Broken" << false << 0 << "Broken"
        << QStringList{"Warning|The settings file {root}/Broken/global.xml could not be read. The previous settings stay."};
    QTest::newRow("folder without global settings")
        << "Config: Bare" << false << 0 << ""
        << QStringList{"Warning|The folder {root}/Bare holds no configuration: its global.xml is missing."};
    // No folder of this name is ever made, which stands for an entry left over in an open list.
    QTest::newRow("folder removed after the list was opened")
        << "Config: Gone" << false << 0 << "" << QStringList{"Warning|The configuration Gone could not be loaded."};
    QTest::newRow("stale entry naming a file")
        << "Config: plain file" << false << 0 << "" << QStringList{"Warning|The configuration plain file could not be loaded."};
    // Joined to the root, ".." would name the root's parent folder.
    QTest::newRow("entry leading out of the root")
        << "Config: .." << false << 0 << "" << QStringList{"Warning|The configuration .. could not be loaded."};
}

// A switch makes a copy in the working folder, points both plug-ins at it, loads the
// start-up preset, clears the unsaved flag and returns to the presets scene; a switch
// that fails changes none of it and the selector shows the loaded configuration again.
void TestConfigurationTransfers::switchTable()
{
    QFETCH(QString, entry);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(QString, loaded);
    QFETCH(QStringList, boxes);
    // A file the meter keeps beside its configuration is not part of it.
    QVERIFY(QFile::remove(m_meter->configfs() + QStringLiteral("/crashlog.txt")));
    // Bare has presets but no settings file; Broken has one that ends in the middle of an element.
    QVERIFY(writeTree(m_root + QStringLiteral("/Bare"), {{"ov5h/preset/BARE.XML", "<Config>bare</Config>"}}));
    QVERIFY(writeTree(m_root + QStringLiteral("/Broken"),
                      {{"global.xml", "<GlobalConfig><Language>de"}, {"ov5h/preset/BROKEN.XML", "<Config>broken</Config>"}}));
    makeWindow();
    // Starts on scene 1, so that the return to the presets scene (0) after a success, and staying
    // on 1 after a failure, can both be seen.
    m_window->setInstrumentTab();
    QCOMPARE(m_window->currentScene(), 1);
    if (unsaved)
        editWorkingFolder();
    const QByteArray workingBefore = OvConfTest::treeHash(m_working);
    // Taken now because the switch replaces the working folder. After Yes, Studio's presets must
    // have this hash, so the upload has to come before the switch.
    const QByteArray studioPresetsAfterUpload = OvConfTest::treeHash(m_working + QStringLiteral("/ov5h/preset"));
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot)
        OvConfTest::fakeInSlot(slot)->clearCalls();

    // The upload asked for first fails when the disk is full.
    OvConfTest::FaultyFileLayer layer;
    if (answer == QMessageBox::Yes && loaded.isEmpty())
        layer.failAfterBytes(0);
    // For answer 0 the fallback is Ok; a question that comes unexpectedly still shows up in the
    // comparison of the boxes.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::StandardButton(answer ? answer : QMessageBox::Ok));
    answers.answerTitle(QStringLiteral("Copy to device?"), QMessageBox::No);
    answers.answerTitle(QStringLiteral("Warning"), QMessageBox::Ok);
    // The selector is set first, as a user's choice would leave it; after a failed switch it has
    // to show "Config: Studio" again.
    m_window->configurationSelector()->setComboBoxToItem(entry);
    m_window->changeConfiguration(entry);
    FileLayer::install(nullptr);

    QStringList titles = answers.boxes();
    const QString copyQuestion =
        QStringLiteral("Copy to device?|Would you like to copy the current configuration to the OV5 device?");
    // removeAll returns how many it took out: exactly one when the changes were uploaded, since
    // the meter is mounted and a copy is offered, and none otherwise. The titles left over can
    // then be compared with the table.
    QCOMPARE(titles.removeAll(copyQuestion), answer == QMessageBox::Yes && !loaded.isEmpty() ? 1 : 0);
    // Questions are cut to their titles, while warnings keep their text, because the path in it
    // matters.
    for (QString& box : titles)
        box = box.startsWith(QLatin1String("Warning")) ? box : box.section(QLatin1Char('|'), 0, 0);
    // The table can't hold real paths: QTest runs a _data function before init, when the root of
    // this run does not exist yet. The placeholders are filled in here.
    for (QString& box : boxes)
        box.replace(QLatin1String("{studio}"), studio()).replace(QLatin1String("{root}"), m_root);
    QCOMPARE(titles, boxes);
    if (loaded.isEmpty()) {
        QCOMPARE(OvConfTest::treeHash(m_working), workingBefore);
        QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio"));
        QCOMPARE(g_Settings->getSaveState(), unsaved);
        QCOMPARE(m_window->currentScene(), 1);
        QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: Studio"));
        // A failed switch must not have pointed the plug-in at the folder even for a moment.
        QVERIFY(callsOf(0).filter(QStringLiteral("SetPath")).isEmpty());
        return;
    }
    // The current configuration is the full folder path for the meter, but a bare name for a
    // stored configuration.
    const bool meter = loaded == QLatin1String("meter");
    const QString current = meter ? m_meter->configfs() : loaded;
    QCOMPARE(g_App->getCurrentConfigPath(false), current);
    QCOMPARE(g_App->isCurrentConfigurationHwDevice(), meter);
    // The meter's folder is compared unfiltered, which works because its crash log was removed
    // above. A stored configuration is compared as a working copy, with both preset folders
    // present.
    QCOMPARE(OvConfTest::treeHash(m_working),
             meter ? OvConfTest::treeHash(m_meter->configfs()) : filteredHash(m_root + QLatin1Char('/') + loaded, true));
    QVERIFY(!g_Settings->getSaveState());
    QCOMPARE(m_window->currentScene(), 0);
    QCOMPARE(m_window->selectorText(), entry);
    QCOMPARE(m_window->configurationSelector()->getComboBoxString(), entry);
    // The start-up preset the plug-in names is loaded where the configuration holds it;
    // elsewhere the plug-ins take their own, so that nothing of Studio's stays on show.
    const QString startPreset = m_working + QStringLiteral("/ov5h/preset/STAGE.XML");
    // Studio holds STAGE.XML, so it is loaded by path. Live does not, and there an empty path with
    // the number 4 is expected instead.
    const QString startLoad = QFileInfo::exists(startPreset) ? QStringLiteral("LoadPreset(%1)").arg(startPreset)
                                                             : QStringLiteral("SetPath(4, , true)");
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        const QStringList calls = callsOf(slot);
        // Both slots have to get both paths, with and without the trailing slash; the texts are
        // compared exactly.
        QVERIFY2(calls.contains(QStringLiteral("SetPath(2, %1/, false)").arg(m_working)), qPrintable(calls.join('\n')));
        QVERIFY(calls.contains(QStringLiteral("SetPath(3, %1, true)").arg(m_working)));
        QVERIFY2(calls.contains(startLoad), qPrintable(calls.join('\n')));
    }
    QVERIFY(callsOf(0).contains(QStringLiteral("GetGlobalConfigInfo(0)")));
    if (answer == QMessageBox::Yes)
        QCOMPARE(OvConfTest::treeHash(studio() + QStringLiteral("/ov5h/preset")), studioPresetsAfterUpload);
    // The offered copy to the meter was answered with No, so there was nothing to eject.
    QVERIFY(m_eject->recordedLines().isEmpty());
}

void TestConfigurationTransfers::saveAsTable_data()
{
    // A null name cancels the question, answer is 0 where no question is expected, and boxes holds
    // the expected message boxes, with "{root}" filled in by the test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("boxes");
    const QString unsavedQuestion = QStringLiteral("Configuration not saved...");
    const QString replaceQuestion = QStringLiteral("Replace configuration?|The configuration Live exists already. Would "
                                                   "you like to replace it with the current configuration?");
    const QString foreign = QStringLiteral("Warning|{root}/Documents is not a configuration and is not replaced. Please "
                                           "choose another name.");
    QTest::newRow("cancelled") << QString() << false << 0 << false << QStringList();
    QTest::newRow("empty name") << "" << false << 0 << false << QStringList();
    QTest::newRow("new name") << "Evening Show" << false << 0 << true << QStringList();
    QTest::newRow("existing name, replaced when asked") << "Live" << false << int(QMessageBox::Yes) << true
                                                        << QStringList{replaceQuestion};
    QTest::newRow("existing name, kept when asked") << "Live" << false << int(QMessageBox::No) << false
                                                    << QStringList{replaceQuestion};
    // The answer is Yes, yet there is no question to give it to: a folder that is no configuration
    // brings a warning instead.
    QTest::newRow("folder that is no configuration") << "Documents" << false << int(QMessageBox::Yes) << false
                                                     << QStringList{foreign};
    QTest::newRow("unsaved, uploaded into the previous configuration first")
        << "Evening" << true << int(QMessageBox::Yes) << true << QStringList{unsavedQuestion};
    // What No drops is the upload into Studio. The new configuration is made from the working
    // folder and so still contains the edit.
    QTest::newRow("unsaved, dropped") << "Evening" << true << int(QMessageBox::No) << true
                                      << QStringList{unsavedQuestion};
}

// The working folder becomes a configuration of the name and the current one. An
// existing configuration is replaced only when the operator agrees, and a folder of the
// name that is no configuration (a root chosen as the home folder holds "Documents")
// never; without a name nothing changes and the selector shows the loaded configuration
// again.
void TestConfigurationTransfers::saveAsTable()
{
    QFETCH(QString, name);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(QStringList, boxes);
    // With the meter away, an upload of the unsaved changes brings no question about copying to
    // it.
    QVERIFY(m_meter->unmount());
    QVERIFY(writeTree(m_root + QStringLiteral("/Documents"), {{"letter.txt", "the user's own"}}, {"Pictures"}));
    makeWindow();
    if (unsaved)
        editWorkingFolder();
    // Both hashes are taken after the edit, so "unchanged" below includes the unsaved files.
    const QByteArray rootBefore = OvConfTest::treeHash(m_root);
    const QByteArray workingBefore = OvConfTest::treeHash(m_working);
    const QByteArray editedPresets = OvConfTest::treeHash(m_working + QStringLiteral("/ov5h/preset"));
    OvConfTest::MessageBoxAnswers answers(QMessageBox::StandardButton(answer ? answer : QMessageBox::Ok));
    scriptDialogs(answers, name);
    m_window->configurationSelector()->setComboBoxToItem(g_SaveConfigurationAs);
    m_window->changeConfiguration(g_SaveConfigurationAs);

    // The name is asked for first, with "New Configuration" proposed, even where the action then
    // ends with a warning or a refusal.
    QCOMPARE(m_dialogs.value(0), QStringLiteral("New configuration name.|Configuration name:|New Configuration"));
    QStringList shown = answers.boxes();
    // The question about unsaved changes is cut to its title; the other texts name the
    // configuration and are compared whole.
    for (QString& box : shown) {
        if (box.startsWith(QLatin1String("Configuration not saved...")))
            box = box.section(QLatin1Char('|'), 0, 0);
    }
    for (QString& box : boxes)
        box.replace(QLatin1String("{root}"), m_root);
    QCOMPARE(shown, boxes);
    if (!saved) {
        // The hash of the whole root also shows that Live or Documents was not partly replaced and
        // that no new folder stayed behind.
        QCOMPARE(OvConfTest::treeHash(m_root), rootBefore);
        QCOMPARE(OvConfTest::treeHash(m_working), workingBefore);
        QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio"));
        QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: Studio"));
        QCOMPARE(m_window->selectorText(), QStringLiteral("Config: Studio"));
        return;
    }
    const QString folder = m_root + QLatin1Char('/') + name;
    // Compared with the working folder as it was before the action: the new configuration contains
    // the unsaved edits whether or not they were uploaded to Studio.
    QCOMPARE(OvConfTest::treeHash(folder), workingBefore);
    QCOMPARE(g_App->getCurrentConfigPath(false), name);
    QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: ") + name);
    QCOMPARE(m_window->selectorText(), QStringLiteral("Config: ") + name);
    QVERIFY(!g_Settings->getSaveState());
    // After Yes the previous configuration has the edited presets as well; in the other saved rows
    // the new preset must not appear in it.
    if (unsaved && answer == QMessageBox::Yes)
        QCOMPARE(OvConfTest::treeHash(studio() + QStringLiteral("/ov5h/preset")), editedPresets);
    else
        QVERIFY(!QFileInfo::exists(studio() + QStringLiteral("/ov5h/preset/EDIT.XML")));
    // Nothing beside the new folder was left behind.
    QVERIFY(QDir(m_root).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\.")).isEmpty());
}

// Only the configuration's own items on the meter are replaced: its crash log stays; the
// unsaved flag, the current configuration and the mount stay, and nothing is ejected.
void TestConfigurationTransfers::saveOnTheMeterKeepsItsOtherFiles()
{
    makeWindow();
    editWorkingFolder();
    // With the logo gone from the working folder, the hash comparison below also demands that the
    // meter holds none.
    QVERIFY(rmFile(m_working + QStringLiteral("/logo.png")));
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    m_window->configurationSelector()->initComboBox();
    m_window->configurationSelector()->setComboBoxToItem(g_SaveCurrentConfigurationOnDevice);
    m_window->changeConfiguration(g_SaveCurrentConfigurationOnDevice);

    // The whole action runs without a message box.
    QVERIFY(answers.boxes().isEmpty());
    QCOMPARE(TestSupport::readFile(m_meter->configfs() + QStringLiteral("/crashlog.txt")), QByteArray("trace"));
    // Removed now that it has been checked, so that the rest of the folder can be compared by
    // hash.
    QVERIFY(QFile::remove(m_meter->configfs() + QStringLiteral("/crashlog.txt")));
    // The meter keeps its own firmware version.
    QCOMPARE(TestSupport::readFile(m_meter->configfs() + QStringLiteral("/global.xml")),
             settingsOf("Studio, edited", "OV5_3.20"));
    // The version is the one intended difference. Putting the plug-ins' version back into the
    // meter's file lets a single hash cover everything else.
    QVERIFY(TestSupport::writeFile(m_meter->configfs() + QStringLiteral("/global.xml"), settingsOf("Studio, edited", "OV5_0.00")));
    QCOMPARE(OvConfTest::treeHash(m_meter->configfs()), OvConfTest::treeHash(m_working));
    // The changes were saved on the meter and not in Studio, so they still count as unsaved.
    QVERIFY(g_Settings->getSaveState());
    QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio"));
    QVERIFY(m_meter->isMounted());
    QVERIFY(m_eject->recordedLines().isEmpty());
    QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: Studio"));
    // Nothing but the configuration folder is on the volume: no hidden folder from preparing the
    // copy was left.
    QCOMPARE(QDir(m_meter->volumePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"configfs"});
}

void TestConfigurationTransfers::newConfigurationTable_data()
{
    // A null name cancels the dialog; questions counts how often the user is asked about unsaved
    // changes; switchFails makes the copy into the working folder fail.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("switchFails");
    QTest::newRow("created") << "Morning" << false << 0 << false;
    QTest::newRow("cancelled") << QString() << false << 0 << false;
    // Asked once before the dialog and once at the switch: No to the first question leaves the
    // changes marked, so the switch meets them again.
    QTest::newRow("unsaved, asked again at the switch") << "Morning" << true << 2 << false;
    QTest::newRow("switch fails, nothing written back") << "Morning" << false << 0 << true;
}

// The dialog makes the folder from the model's template; the switch loads it, and the
// working folder as the plug-ins completed it is written back into it.
void TestConfigurationTransfers::newConfigurationTable()
{
    QFETCH(QString, name);
    QFETCH(bool, unsaved);
    QFETCH(int, questions);
    QFETCH(bool, switchFails);
    QVERIFY(m_meter->unmount());
    makeWindow();
    if (unsaved)
        editWorkingFolder();
    const QByteArray rootBefore = OvConfTest::treeHash(m_root);
    const QByteArray studioBefore = OvConfTest::treeHash(studio());
    const QByteArray workingBefore = OvConfTest::treeHash(m_working);
    const QStringList listedBefore = listedConfigurations();
    // The dialog writes its folder itself; the copies go through the file layer.
    OvConfTest::FaultyFileLayer layer;
    // Zero bytes make the first copy through the layer fail, so the folder of the new
    // configuration exists but can't be loaded.
    if (switchFails)
        layer.failAfterBytes(0);
    // The plug-ins complete a configuration when they are pointed at it.
    const QMetaObject::Connection completion = connect(g_App, &OvConfApp::updatePresetList, this, [this]() {
        // Adds a preset to the working folder and reports it, as editWorkingFolder does; its
        // arrival in the new folder below proves that the working folder was written back after
        // the switch.
        QVERIFY(writeTree(m_working, {{"ov5h/preset/P-01.XML", "<Config>completed</Config>"}}, {"ov5v/preset"}));
        OvConfTest::fakeInSlot(0)->reportChange(m_working + QStringLiteral("/ov5h/preset/P-01.XML"));
    });
    OvConfTest::MessageBoxAnswers answers(QMessageBox::No);
    scriptDialogs(answers, name);
    m_window->changeConfiguration(g_NewConfiguration);
    // The signal comes from the global application object, so the connection is ended with the
    // action and does not write into later checks.
    disconnect(completion);

    QCOMPARE(answers.boxes().filter(QStringLiteral("Configuration not saved...")).size(), questions);
    QCOMPARE(m_dialogs.filter(QStringLiteral("new configuration")).size(), 1);
    if (switchFails) {
        QCOMPARE(answers.boxes(), QStringList{"Warning|The configuration Morning could not be loaded."});
        // The folder that the dialog had made is gone again, so the root equals its earlier state
        // and the selector lists no "Morning".
        QCOMPARE(OvConfTest::treeHash(m_root), rootBefore);
        QCOMPARE(listedConfigurations(), listedBefore);
        QCOMPARE(OvConfTest::treeHash(studio()), studioBefore);
        QCOMPARE(OvConfTest::treeHash(m_working), workingBefore);
        QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio"));
        QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: Studio"));
        return;
    }
    if (name.isNull()) {
        QCOMPARE(OvConfTest::treeHash(m_root), rootBefore);
        QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio"));
        QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: Studio"));
        return;
    }
    const QString folder = m_root + QLatin1Char('/') + name;
    QCOMPARE(g_App->getCurrentConfigPath(false), name);
    QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: ") + name);
    // The settings are the template's to the byte: the new configuration takes over nothing from
    // Studio's.
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("/global.xml")),
             TestSupport::readFile(defaultPath + QStringLiteral("Res/Templates/globalSix.xml")));
    // A full listing and not a search, so that a logo or a preset brought along from Studio would
    // fail the test.
    QCOMPARE(OvConfTest::treeEntries(folder),
             QStringList({"global.xml", "ov5h", "ov5h/preset", "ov5h/preset/P-01.XML", "ov5v", "ov5v/preset"}));
    QCOMPARE(OvConfTest::treeHash(folder), OvConfTest::treeHash(m_working));
    QVERIFY(!g_Settings->getSaveState());
}

void TestConfigurationTransfers::cancelKeepsTheUnsavedChanges_data()
{
    // steps are played in order: "name X" fills in and accepts a name dialog, the others answer a
    // message box. written names a configuration that stays although the action was cancelled.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written");
    QTest::newRow("another configuration, Cancel") << "Config: Live" << QStringList{"cancel"} << QString();
    QTest::newRow("another configuration, Escape") << "Config: Live" << QStringList{"escape"} << QString();
    QTest::newRow("another configuration, box closed") << "Config: Live" << QStringList{"close"} << QString();
    QTest::newRow("the meter's entry, Escape") << "OV5 on USB" << QStringList{"escape"} << QString();
    QTest::newRow("new configuration, Escape") << "New Configuration..." << QStringList{"escape"} << QString();
    // No lets the dialog open, "Morning" is created, and Escape at the second question has to
    // remove it again.
    QTest::newRow("new configuration, No, then Escape at the switch")
        << "New Configuration..." << QStringList{"no", "name Morning", "escape"} << QString();
    // Here the folder is written before the question comes, so "Evening" stays although the switch
    // to it is cancelled.
    QTest::newRow("save as, Escape at the switch") << "Save Configuration as..." << QStringList{"name Evening", "escape"}
                                                   << "Evening";
}

// The question about unsaved changes offers Cancel wherever it comes; Cancel, Escape or
// the box closed leave the changes in the working folder, marked unsaved, the loaded
// configuration current and shown in the selector. A configuration saved under a new
// name before the question stays; the folder of a new one goes.
void TestConfigurationTransfers::cancelKeepsTheUnsavedChanges()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);
    makeWindow();
    editWorkingFolder();
    const QByteArray workingBefore = OvConfTest::treeHash(m_working);
    const QByteArray rootBefore = OvConfTest::treeHash(m_root);
    QStringList listedBefore = listedConfigurations();
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot)
        OvConfTest::fakeInSlot(slot)->clearCalls();

    // Filled by the steps while the dialogs are open. They hold a reference to it, which works
    // because the script runs within this function.
    QList<QMessageBox::StandardButtons> offered;
    QList<OvConfTest::ModalScript::Step> script;
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("name "))) {
            // Drops the five characters of "name ", so that "name Morning" becomes "Morning".
            const QString name = step.mid(5);
            script.append([name](QWidget* dialog) {
                if (auto* input = qobject_cast<QInputDialog*>(dialog))
                    input->setTextValue(name);
                else
                    dialog->findChild<QLineEdit*>(QStringLiteral("configurationName"))->setText(name);
                static_cast<QDialog*>(dialog)->accept();
            });
            continue;
        }
        script.append([step, &offered](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            QVERIFY(box);
            // Recorded before the box is answered, since it is gone afterwards.
            offered.append(box->standardButtons());
            // Escape and the closed window use no button of their own; both have to end like a
            // click on Cancel.
            if (step == QLatin1String("escape"))
                OvConfTest::ModalScript::escape()(box);
            else if (step == QLatin1String("close"))
                box->close();
            else
                box->button(step == QLatin1String("no") ? QMessageBox::No : QMessageBox::Cancel)->click();
        });
    }
    OvConfTest::ModalScript modal(script);
    m_window->configurationSelector()->setComboBoxToItem(entry);
    m_window->changeConfiguration(entry);

    QCOMPARE(modal.seen().filter(QStringLiteral("Configuration not saved...")).size(), int(offered.size()));
    // Each step that is not a name must have met one question. For "no", "name Morning", "escape"
    // that makes 3 - 1 = 2; a smaller number means that a question did not come.
    QCOMPARE(offered.size(), steps.size() - steps.filter(QStringLiteral("name ")).size());
    for (const QMessageBox::StandardButtons buttons : offered)
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(OvConfTest::treeHash(m_working), workingBefore);
    QVERIFY(g_Settings->getSaveState());
    QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio"));
    QCOMPARE(m_window->selectorText(), QStringLiteral("Config: Studio"));
    QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: Studio"));
    // Nothing may have been pointed at another folder: a switch that began and was undone would
    // show here.
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot)
        QVERIFY(callsOf(slot).filter(QStringLiteral("SetPath")).isEmpty());
    // The configuration written before the question is added to the expected list; sorting below
    // puts it in the order in which listedConfigurations answers.
    if (!written.isEmpty())
        listedBefore.append(written);
    listedBefore.sort();
    QCOMPARE(listedConfigurations(), listedBefore);
    // Removing the folder that was meant to stay leaves a root that has to equal the earlier one,
    // so nothing else was written.
    if (!written.isEmpty())
        QVERIFY(QDir(m_root + QLatin1Char('/') + written).removeRecursively());
    QCOMPARE(OvConfTest::treeHash(m_root), rootBefore);
}

void TestConfigurationTransfers::uploadTable_data()
{
    // "none" is unmounted, "mounted" lies beside a current Studio, and "current" is itself the
    // loaded configuration. copyAnswer is 0 where the copy question must not come.
    QTest::addColumn<QString>("meter");
    QTest::addColumn<int>("copyAnswer");
    QTest::newRow("no meter") << "none" << 0;
    QTest::newRow("the meter's configuration current") << "current" << 0;
    QTest::newRow("another configuration current, copied to the meter") << "mounted" << int(QMessageBox::Yes);
    QTest::newRow("another configuration current, not copied") << "mounted" << int(QMessageBox::No);
}

// The working folder reaches its configuration, and the meter when it is current or
// wanted, which is then ejected; the upload button stays disabled all the while.
void TestConfigurationTransfers::uploadTable()
{
    QFETCH(QString, meter);
    QFETCH(int, copyAnswer);
    if (meter == QLatin1String("none"))
        QVERIFY(m_meter->unmount());
    // Yes to the question at start is what makes the meter's configuration the current one.
    makeWindow(meter == QLatin1String("current") ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(g_App->isCurrentConfigurationHwDevice(), meter == QLatin1String("current"));
    editWorkingFolder();
    // With true the full path is returned, with false, as elsewhere here, the stored name.
    const QString configuration = g_App->getCurrentConfigPath(true);
    const QByteArray meterBefore = OvConfTest::treeHash(m_meter->configfs());
    const QByteArray studioBefore = OvConfTest::treeHash(studio());

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    scriptDialogs(answers);
    answers.answerTitle(QStringLiteral("Copy to device?"), QMessageBox::StandardButton(copyAnswer));
    // Goes through the button and not through btnUpload(), as a user would; the states in
    // m_dialogs show it disabled during the dialogs, and the checks below show it enabled again.
    m_window->configurationSelector()->getUploadButton()->click();

    // The question comes only when the meter is there without being the target already.
    const bool asked = meter == QLatin1String("mounted");
    const bool toMeter = meter == QLatin1String("current") || copyAnswer == QMessageBox::Yes;
    QStringList dialogs;
    if (asked)
        dialogs.append(QStringLiteral("Copy to device? with upload disabled"));
    if (toMeter)
        dialogs.append(QStringLiteral("hint with upload disabled"));
    // Also fixes the order: first the question, then, after the copy, the hint.
    QCOMPARE(m_dialogs, dialogs);
    QVERIFY(m_window->configurationSelector()->getUploadButton()->isEnabled());
    QVERIFY(m_window->configurationSelector()->getUploadButton()->isFlat());
    QVERIFY(!g_Settings->getSaveState());
    // What the write-back carries: the settings file and the preset folders.
    const auto written = [](const QString& folder) {
        // The settings are taken as bytes and the two preset folders as hashes, joined into one
        // value; the logo is left out.
        return TestSupport::readFile(folder + QStringLiteral("/global.xml"))
            + OvConfTest::treeHash(folder + QStringLiteral("/ov5h/preset"))
            + OvConfTest::treeHash(folder + QStringLiteral("/ov5v/preset"));
    };
    if (meter != QLatin1String("current"))
        QCOMPARE(written(configuration), written(m_working));
    // The meter keeps its own firmware version: its next mount finds it compatible.
    if (toMeter) {
        // The working folder holds the plug-ins' "OV5_0.00" and the meter "OV5_3.20". The
        // comparison with Studio is done by now, so the working copy can be changed to match the
        // meter.
        QVERIFY(TestSupport::writeFile(m_working + QStringLiteral("/global.xml"),
                                       TestSupport::readFile(m_working + QStringLiteral("/global.xml"))
                                           .replace("OV5_0.00", "OV5_3.20")));
        QCOMPARE(written(m_meter->configfs()), written(m_working));
        QCOMPARE(g_App->getFirmwareVersionFromDevice(QString()), 3.20);
    }
    if (meter == QLatin1String("current"))
        QCOMPARE(OvConfTest::treeHash(studio()), studioBefore);
    if (meter != QLatin1String("none")) {
        QVERIFY(m_meter->isMounted());
        QCOMPARE(TestSupport::readFile(m_meter->configfs() + QStringLiteral("/crashlog.txt")), QByteArray("trace"));
    }
    // After No the meter's folder must not have been touched at all.
    if (!toMeter && meter != QLatin1String("none"))
        QCOMPARE(OvConfTest::treeHash(m_meter->configfs()), meterBefore);
    // Ejecting follows a copy to the meter and nothing else; the record shows the meter's own
    // volume.
    QCOMPARE(m_eject->recordedLines(), toMeter ? QStringList({"1", m_meter->volumePath()}) : QStringList());
}

void TestConfigurationTransfers::closingAsksAboutUnsavedChanges_data()
{
    // unsavedAfter is the flag once the window has answered; together with meterCurrent it also
    // marks the row in which the meter is taken away.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("uploadFails");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("unsavedAfter");
    QTest::addColumn<bool>("meterCurrent");
    QTest::newRow("Yes uploads and closes") << int(QMessageBox::Yes) << false << true << false << false;
    QTest::newRow("No closes and drops the changes") << int(QMessageBox::No) << false << true << false << false;
    QTest::newRow("No drops the changes of the meter's configuration")
        << int(QMessageBox::No) << false << true << false << true;
    QTest::newRow("No with the meter away keeps its changes marked")
        << int(QMessageBox::No) << false << true << true << true;
    QTest::newRow("Cancel keeps the window") << int(QMessageBox::Cancel) << false << false << true << false;
    QTest::newRow("Escape keeps the window") << int(QMessageBox::Escape) << false << false << true << false;
    QTest::newRow("Yes with a failing upload keeps the window") << int(QMessageBox::Yes) << true << false << true << false;
}

// No gives the working folder back the saved configuration, so that the next start
// finds nothing unsaved; without the saved configuration at hand (the meter's, the meter
// away) the changes stay, still unsaved.
void TestConfigurationTransfers::closingAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, uploadFails);
    QFETCH(bool, closed);
    QFETCH(bool, unsavedAfter);
    QFETCH(bool, meterCurrent);
    // Of the rows with the meter's configuration current, just the one that keeps its changes
    // marked has the meter away.
    const bool meterAway = meterCurrent && unsavedAfter;
    if (!meterCurrent)
        QVERIFY(m_meter->unmount());
    makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    if (meterCurrent) {
        // The meter is made current by hand after the window's start, path first and then the
        // files, so that working folder and meter agree before the edit.
        g_App->setCurrentConfigPath(m_meter->configfs(), true);
        QVERIFY(cpDir(m_meter->configfs(), m_working, false, 0));
        // Unmounted after the copy: the working folder holds the configuration, but its source is
        // no longer at hand.
        if (meterAway)
            QVERIFY(m_meter->unmount());
    }
    // The state that No has to bring back, taken before the edit. For the meter that is the
    // working folder as just copied, for Studio the filtered copy.
    const QByteArray saved = meterCurrent ? OvConfTest::treeHash(m_working) : filteredHash(studio());
    editWorkingFolder();
    const QByteArray edited = OvConfTest::treeHash(m_working);
    const QByteArray studioBefore = OvConfTest::treeHash(studio());
    OvConfTest::FaultyFileLayer layer;
    if (uploadFails)
        layer.failAfterBytes(0);
    OvConfTest::MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};
    answers.answerTitle(QStringLiteral("Warning"), QMessageBox::Ok);
    // close() tells whether the window accepted, so false means that it stays open.
    QCOMPARE(m_window->close(), closed);

    QCOMPARE(answers.boxes().value(0), QStringLiteral("Configuration not saved...|The current configuration is not saved "
                                                      "yet. Would you like to save it now?"));
    // The second box is the warning about the failed upload.
    QCOMPARE(answers.boxes().size(), uploadFails ? 2 : 1);
    QCOMPARE(g_Settings->getSaveState(), unsavedAfter);
    // Studio differs afterwards in one case only: Yes with an upload that worked.
    QCOMPARE(OvConfTest::treeHash(studio()) == studioBefore, answer != QMessageBox::Yes || uploadFails);
    QCOMPARE(m_window->isVisible(), !closed);
    // After No the edit is gone, unless the saved state can't be reached; then the edited files
    // have to stay.
    if (answer == QMessageBox::No)
        QCOMPARE(OvConfTest::treeHash(m_working), meterAway ? edited : saved);
}

// The very first start loads the configuration the selector shows.
void TestConfigurationTransfers::firstStartLoadsTheShownConfiguration()
{
    // Replaces the home that init prepared as a later start, so that the settings have no working
    // folder yet.
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    OvConfTest::startSettings();
    QVERIFY(g_Settings->isTempPathIsEmpty());
    // The name goes into the settings as the last one used and into the application as the current
    // one, since the window is built from both here.
    g_Settings->setLastConfigPath(QStringLiteral("QOR-Default"), false);
    g_App->setCurrentConfigPath(QStringLiteral("QOR-Default"), false);
    // Removed so that the files compared below can only come from the load at start.
    QVERIFY(QDir(g_App->getTempConfigPath()).removeRecursively());
    makeWindow();
    QCOMPARE(m_window->selectorText(), QStringLiteral("Config: QOR-Default"));
    // Both paths are asked of g_App anew; m_root and m_working still belong to the first home.
    QCOMPARE(OvConfTest::treeHash(g_App->getTempConfigPath()),
             filteredHash(g_App->getConfigRootPath() + QStringLiteral("/QOR-Default")));
    QVERIFY(!g_Settings->getSaveState());
}

void TestConfigurationTransfers::failureTable_data()
{
    // action is what the user does, fault how it goes wrong, and amount counts files for "vanish"
    // and bytes for the faults of a full disk. "{studio}" and "{working}" in the warning are
    // filled in by the test.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("meterCurrent");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("warning");
    const QString meter = QStringLiteral("Can't copy presets to device. Please ensure it is connected properly. ");
    const QString folder = QStringLiteral("Can't copy the configuration to {studio}. ");
    const QString loading = QStringLiteral("The configuration of your OV5 could not be loaded.");

    QTest::newRow("upload to the meter's configuration, meter gone after 2 files")
        << "upload" << true << "vanish" << 2 << meter;
    // Six in all: the upload first writes four files back into Studio (the settings, STAGE.XML and
    // its two pictures), and two more reach the meter before it goes.
    QTest::newRow("copy to the meter, meter gone after 2 of its files") << "copy" << false << "vanish" << 6 << meter;
    QTest::newRow("saving on the meter, meter gone after 2 files") << "save on meter" << false << "vanish" << 2 << meter;
    QTest::newRow("loading the meter, meter gone after 2 files") << "load meter" << false << "vanish" << 2 << loading;
    // The four files need 145 bytes (99, 22, 13 and 11), so 40 end the upload part of the way.
    QTest::newRow("upload, disk full") << "upload" << false << "bytes" << 40 << folder;
    // The limit is raised by the size of the write-back: 145 + 10 = 155 bytes, so Studio is
    // written in full and the copy to the meter fails after ten bytes.
    QTest::newRow("copy to the meter, disk full") << "copy" << false << "bytes after write-back" << 10 << meter;
    QTest::newRow("saving on the meter, disk full") << "save on meter" << false << "bytes" << 40 << meter;
    QTest::newRow("copy to the meter, its settings cut short") << "copy" << false << "truncated" << 0 << meter;
    QTest::newRow("saving on the meter, its settings a named pipe") << "save on meter" << false << "pipe" << 0 << meter;
    QTest::newRow("loading the meter, its settings missing") << "load meter" << false << "missing" << 0 << loading;
    QTest::newRow("upload to the meter's configuration while unmounted") << "upload" << true << "unmounted" << 0 << meter;
    QTest::newRow("OV5 on USB after an unmount") << "load meter" << false << "unmounted" << 0 << loading;
    QTest::newRow("saving on the meter after an unmount") << "save on meter" << false << "unmounted" << 0 << meter;
    const QString gone = QStringLiteral("The working copy of the configuration ({working}) is missing; nothing was "
                                        "written. Please choose the configuration again.");
    QTest::newRow("upload, working folder removed") << "upload" << false << "working gone" << 0 << gone;
    QTest::newRow("saving on the meter, working folder removed") << "save on meter" << false << "working gone" << 0 << gone;
    QTest::newRow("saved as, working folder removed") << "save as Evening" << false << "working gone" << 0 << gone;
    // Longer than the 255 that common file systems allow for one name.
    const QString longName(300, QLatin1Char('n'));
    QTest::newRow("saved as a name of 300 characters")
        << QStringLiteral("save as ") + longName << false << "" << 0
        << QStringLiteral("\"%1\" can't be the name of a configuration.").arg(longName);
    // The working folder's name, in any case, names no configuration.
    for (const char* name : {"QOR-TMP", "qor-tmp"}) {
        QTest::newRow(qPrintable(QStringLiteral("saved as \"%1\"").arg(QLatin1String(name))))
            << QStringLiteral("save as ") + QLatin1String(name) << false << "" << 0
            << QStringLiteral("\"%1\" can't be the name of a configuration: the Pravik keeps its working copy under "
                              "that name.")
                   .arg(QLatin1String(name));
    }
    // As paths, these would mean the root itself, its parent and a folder inside another one, so
    // they are refused as names.
    for (const char* name : {".", "..", "a/b"}) {
        QTest::newRow(qPrintable(QStringLiteral("saved as \"%1\"").arg(QLatin1String(name))))
            << QStringLiteral("save as ") + QLatin1String(name) << false << "" << 0
            << QStringLiteral("\"%1\" can't be the name of a configuration.").arg(QLatin1String(name));
    }
}

// Nothing is lost: the working folder, the configurations and the meter stay as they
// were, the changes stay marked, nothing is ejected or created where the meter was, a
// warning says so, and every removal and move stays within the three folders and the
// hidden folders prepared beside them.
void TestConfigurationTransfers::failureTable()
{
    QFETCH(QString, action);
    QFETCH(bool, meterCurrent);
    QFETCH(QString, fault);
    QFETCH(int, amount);
    QFETCH(QString, warning);
    makeWindow(meterCurrent ? QMessageBox::Yes : QMessageBox::No);
    m_window->configurationSelector()->initComboBox();
    // Changes are pending; a copy to the meter first writes the working folder back
    // into its configuration unchanged.
    g_Settings->setSaveState(true);
    // These faults exist before the action and are put in place before the hashes below, so
    // "unchanged" means the damaged state. The others strike during the action and are set on the
    // file layer.
    if (fault == QLatin1String("truncated"))
        QVERIFY(m_meter->corruptGlobalXml(FakeMeter::Volume::Truncated));
    else if (fault == QLatin1String("pipe"))
        QVERIFY(m_meter->corruptGlobalXml(FakeMeter::Volume::NamedPipe));
    else if (fault == QLatin1String("missing"))
        QVERIFY(m_meter->corruptGlobalXml(FakeMeter::Volume::Missing));
    else if (fault == QLatin1String("unmounted"))
        QVERIFY(m_meter->unmount());
    else if (fault == QLatin1String("working gone"))
        QVERIFY(QDir(m_working).removeRecursively());
    // An unmounted volume is kept under awayPath(), so its contents can still be compared.
    const QString meterFolder = m_meter->isMounted() ? m_meter->configfs() : m_meter->awayPath() + QStringLiteral("/configfs");
    const QByteArray workingBefore = OvConfTest::treeHash(m_working);
    const QByteArray rootBefore = OvConfTest::treeHash(m_root);
    const QByteArray meterBefore = OvConfTest::treeHash(meterFolder);
    // A listing from above the mount point shows whether a copy created a folder of the volume's
    // name while the meter was away.
    const QStringList volumeRootBefore = OvConfTest::treeEntries(m_meter->root());
    const QString currentBefore = g_App->getCurrentConfigPath(false);

    OvConfTest::FaultyFileLayer layer;
    if (fault == QLatin1String("vanish"))
        layer.vanishAfterFiles(m_meter->volumePath(), amount);
    else if (fault == QLatin1String("bytes"))
        layer.failAfterBytes(amount);
    else if (fault == QLatin1String("bytes after write-back"))
        layer.failAfterBytes(QFileInfo(m_working + QStringLiteral("/global.xml")).size() + amount
                             + TestSupport::readFile(m_working + QStringLiteral("/ov5h/preset/STAGE.XML")).size()
                             + TestSupport::readFile(m_working + QStringLiteral("/ov5h/preset/STAGE.XML.png")).size()
                             + TestSupport::readFile(m_working + QStringLiteral("/ov5h/preset/STAGE.png")).size());
    // No is the fallback, while the copy to the meter is agreed to: the copy rows have to reach
    // the meter.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::No);
    answers.answerTitle(QStringLiteral("Copy to device?"), QMessageBox::Yes);
    // Drops the eight characters of "save as ", so that "save as Evening" gives "Evening"; the
    // other actions need no name.
    scriptDialogs(answers, action.startsWith(QLatin1String("save as ")) ? action.mid(8) : QString());
    // Upload and copy are the same call; which one it becomes depends on whether the meter's
    // configuration is current.
    if (action == QLatin1String("upload") || action == QLatin1String("copy"))
        QVERIFY(!m_window->btnUpload());
    else if (action == QLatin1String("save on meter"))
        m_window->changeConfiguration(g_SaveCurrentConfigurationOnDevice);
    else if (action == QLatin1String("load meter"))
        m_window->changeConfiguration(g_isOv5OnUsb);
    else
        m_window->changeConfiguration(g_SaveConfigurationAs);
    // Fetched while the layer is still in place; the checks and the clearing up below are not part
    // of the record.
    const QStringList changed = layer.changedPaths();
    FileLayer::install(nullptr);

    warning.replace(QLatin1String("{studio}"), studio()).replace(QLatin1String("{working}"), m_working);
    // Asks for the warning among the boxes, since a question may have come before it.
    QVERIFY2(answers.boxes().contains(QStringLiteral("Warning|") + warning), qPrintable(answers.boxes().join('\n')));
    QCOMPARE(OvConfTest::treeHash(m_working), workingBefore);
    QCOMPARE(OvConfTest::treeHash(m_root), rootBefore);
    // A pulled volume keeps what was prepared on it; the meter's own files are unchanged.
    const int leftovers = removeStagingLeftovers(m_meter->root());
    // A volume that is pulled can't be tidied by the program, so leftovers are accepted for that
    // fault alone; with the others the program has to remove them itself.
    QVERIFY(leftovers == 0 || fault == QLatin1String("vanish"));
    QCOMPARE(OvConfTest::treeHash(meterFolder), meterBefore);
    QCOMPARE(OvConfTest::treeEntries(m_meter->root()), volumeRootBefore);
    QVERIFY(g_Settings->getSaveState());
    QCOMPARE(g_App->getCurrentConfigPath(false), currentBefore);
    QVERIFY(m_eject->recordedLines().isEmpty());
    QVERIFY(m_window->configurationSelector()->getUploadButton()->isEnabled());

    const QString cacheFolder = QFileInfo(m_working).absolutePath();
    // Folders end in a slash, so that a neighbour whose name merely starts alike does not match.
    // The other two prefixes cover the hidden names used while preparing, such as
    // ".configfs.new-3f".
    const QStringList allowed{m_working + QLatin1Char('/'), cacheFolder + QStringLiteral("/.QOR-TMP."),
                              m_root + QLatin1Char('/'), m_meter->configfs() + QLatin1Char('/'),
                              m_meter->volumePath() + QStringLiteral("/.configfs.")};
    for (const QString& path : changed) {
        // The two folders themselves are compared separately, because their own paths lack the
        // slash; the root itself may not be moved or removed.
        const bool inside = path == m_working || path == m_meter->configfs()
            || std::any_of(allowed.cbegin(), allowed.cend(), [&path](const QString& prefix) { return path.startsWith(prefix); });
        QVERIFY2(inside, qPrintable(path));
    }
}

void TestConfigurationTransfers::workingCopyChangedFromOutsideIsNotSaved_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("warning");
    const QString missing = QStringLiteral("Warning|The working copy of the configuration ({working}) is missing; nothing "
                                           "was written. Please choose the configuration again.");
    // Filled in two stages: %1 takes the reason here, and "{working}" is replaced in the test,
    // where the path is known.
    const QString damaged = QStringLiteral("Warning|The working copy of the configuration can't be saved: %1. Nothing "
                                           "was written, and the changes stay unsaved.");
    const struct
    {
        const char* change;
        QString warning;
    } rows[] = {
        {"working folder removed", missing},
        {"cache folder removed", missing},
        {"working folder made anew with one preset", damaged.arg("the folder {working}/ov5v/preset is missing")},
        {"settings damaged", damaged.arg("{working}/global.xml is damaged")},
        {"preset replaced by random bytes", damaged.arg("the preset {working}/ov5h/preset/STAGE.XML is damaged")},
        {"preset cut short", damaged.arg("the preset {working}/ov5h/preset/STAGE.XML is damaged")},
    };
    // The part of the row name after the last comma tells the test which save to perform, so the
    // wording of these endings matters.
    for (const auto& row : rows) {
        QTest::newRow(qPrintable(QStringLiteral("%1, upload").arg(row.change))) << row.change << row.warning;
        QTest::newRow(qPrintable(QStringLiteral("%1, quit with Yes").arg(row.change))) << row.change << row.warning;
    }
    // Well-formed, but not what the configurator put there: each save is refused alike.
    const struct
    {
        const char* change;
        const char* file;
        const char* what;
    } outsideRows[] = {
        {"settings swapped with another configuration's", "global.xml", "was changed outside the Pravik"},
        {"preset removed by hand", "ov5h/preset/STAGE.XML", "is missing"},
        {"preset added by hand", "ov5v/preset/MINE.XML", "was added outside the Pravik"},
        {"link to a file of the user's in place of a preset", "ov5h/preset/STAGE.XML", "is no plain file"},
        {"pipe in place of the start preset", "ov5h/preset/STAGE.XML", "is no plain file"},
    };
    for (const auto& row : outsideRows) {
        const QString warning = damaged.arg(QStringLiteral("{working}/%1 %2").arg(row.file, row.what));
        // Five changes with four ways of saving make twenty rows; the warning depends on the
        // change alone.
        for (const char* save : {"upload", "quit with Yes", "save on the meter", "save as"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(row.change, save))) << row.change << warning;
    }
}

// A cache cleaner or a sync tool changes the working copy under the running program:
// neither the upload nor the quit question's Yes lets it replace the saved
// configuration or the meter's. One warning names what is wrong; the changes stay
// unsaved and the window stays open.
void TestConfigurationTransfers::workingCopyChangedFromOutsideIsNotSaved()
{
    QFETCH(QString, change);
    QFETCH(QString, warning);
    makeWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Reported edits are pending as well, so the refusal concerns just the change made below.
    editWorkingFolder();
    const QString stage = m_working + QStringLiteral("/ov5h/preset/STAGE.XML");
    // Lies outside the working folder and serves as the target of the link; it has to be unchanged
    // at the end.
    const QString usersFile = m_home->path() + QStringLiteral("/mine.XML");
    QVERIFY(TestSupport::writeFile(usersFile, "<Config>the user's own</Config>"));
    if (change == QLatin1String("working folder removed")) {
        QVERIFY(QDir(m_working).removeRecursively());
    } else if (change == QLatin1String("cache folder removed")) {
        // The program's cache folder: the working folder's parent, with the lock file. Its parent
        // is shared with the tests running beside this one.
        QVERIFY(QDir(PlatformPaths::cacheFolder()).removeRecursively());
    } else if (change == QLatin1String("working folder made anew with one preset")) {
        QVERIFY(QDir(m_working).removeRecursively());
        // Settings and preset are intact here, but "ov5v/preset" is missing, and that folder is
        // what the warning names.
        QVERIFY(writeTree(m_working, {{"global.xml", settingsOf("Studio, edited")},
                                      {"ov5h/preset/EDIT.XML", "<Config>edited</Config>"}}));
    } else if (change == QLatin1String("settings damaged")) {
        QVERIFY(TestSupport::writeFile(m_working + QStringLiteral("/global.xml"), "<GlobalConfig><Name>Stu"));
    } else if (change == QLatin1String("settings swapped with another configuration's")) {
        // QFile::copy does not overwrite, so the old file has to go first. The new one is
        // well-formed and belongs to Live.
        QVERIFY(QFile::remove(m_working + QStringLiteral("/global.xml")));
        QVERIFY(QFile::copy(live() + QStringLiteral("/global.xml"), m_working + QStringLiteral("/global.xml")));
    } else if (change == QLatin1String("preset removed by hand")) {
        QVERIFY(QFile::remove(stage));
    } else if (change == QLatin1String("preset added by hand")) {
        QVERIFY(writeTree(m_working, {{"ov5v/preset/MINE.XML", "<Config>mine</Config>"}}));
    } else if (change == QLatin1String("link to a file of the user's in place of a preset")) {
        // link() makes a symbolic link at the preset's path that points to the user's file;
        // following it would carry that file into the configuration.
        QVERIFY(QFile::remove(stage) && QFile::link(usersFile, stage));
    } else if (change == QLatin1String("pipe in place of the start preset")) {
        QVERIFY(QFile::remove(stage));
        // Opening a pipe for reading waits until somebody writes to it, so the check has to look
        // at the kind of file before it opens it, or this row would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(stage).constData(), 0600), 0);
    } else if (change == QLatin1String("preset replaced by random bytes")) {
        // The fixed seed gives the same 3000 bytes in each run.
        QRandomGenerator random(3000);
        QByteArray noise(3000, Qt::Uninitialized);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        QVERIFY(TestSupport::writeFile(stage, noise));
    } else {
        // Left for "preset cut short": the text ends before the closing tag.
        QVERIFY(TestSupport::writeFile(stage, "<Config>sta"));
    }
    // Taken after the change, although nothing outside the working folder was touched by it.
    const QByteArray rootBefore = OvConfTest::treeHash(m_root);
    const QByteArray meterBefore = OvConfTest::treeHash(m_meter->configfs());

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Yes);
    answers.answerTitle(QStringLiteral("Warning"), QMessageBox::Ok);
    // The name is used by "save as"; no folder "Copy" may appear, which the hash of the root
    // covers.
    scriptDialogs(answers, QStringLiteral("Copy"));
    QStringList expected{warning.replace(QLatin1String("{working}"), QDir::toNativeSeparators(m_working))};
    // Takes the text after the last ", " of the row name, so "preset cut short, upload" gives
    // "upload".
    const QString save = QString(QTest::currentDataTag()).section(QStringLiteral(", "), -1);
    if (save == QLatin1String("upload")) {
        QVERIFY(!m_window->btnUpload());
    } else if (save == QLatin1String("save on the meter") || save == QLatin1String("save as")) {
        const QString entry = save == QLatin1String("save as") ? g_SaveConfigurationAs : g_SaveCurrentConfigurationOnDevice;
        m_window->configurationSelector()->initComboBox();
        m_window->configurationSelector()->setComboBoxToItem(entry);
        m_window->changeConfiguration(entry);
        // The selector was moved to the command and has to show the loaded configuration again.
        QCOMPARE(m_window->configurationSelector()->getComboBoxString(), QStringLiteral("Config: Studio"));
    } else {
        // The quit question comes first and is answered with Yes; the refused save then keeps the
        // window open.
        QVERIFY(!m_window->close());
        expected.prepend(QStringLiteral("Configuration not saved...|The current configuration is not saved yet. Would "
                                        "you like to save it now?"));
    }
    // Compares the complete list, so a second warning or a further question would fail too.
    QCOMPARE(answers.boxes(), expected);
    QCOMPARE(OvConfTest::treeHash(m_root), rootBefore);
    QCOMPARE(OvConfTest::treeHash(m_meter->configfs()), meterBefore);
    QCOMPARE(TestSupport::readFile(usersFile), QByteArray("<Config>the user's own</Config>"));
    QVERIFY(g_Settings->getSaveState());
    QVERIFY(m_window->isVisible());
}

void TestConfigurationTransfers::completePresetMayHoldMarkup_data()
{
    // complete is the expected answer: true when the text is one closed root element, with
    // comments, instructions and a declaration permitted around it.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("complete");
    // A tag name with a space in it is not well-formed XML, so a strict parser would refuse what
    // the meter writes.
    QTest::newRow("as the meter writes it")
        << QByteArray("<Config>\n\t<Info>\n\t\t<digital SPDIF></digital SPDIF>\n\t</Info>\n</Config>\n") << true;
    QTest::newRow("declaration and comment before the root")
        << QByteArray("<?xml version=\"1.0\"?>\n<!-- my note -->\n<Config><Info></Info></Config>\n") << true;
    // The ">" inside the quoted value and the one that ends the entity must not be taken for the
    // end of the doctype.
    QTest::newRow("doctype with a subset") << QByteArray("<!DOCTYPE Config [ <!ENTITY e \"a > b\"> ]>\n<Config></Config>")
                                           << true;
    // The second comment holds an opening and a closing tag; counting either would upset the
    // nesting.
    QTest::newRow("comments at several depths")
        << QByteArray("<Config><!-- a --><Info><!-- a > b <c> -- </Info> --><digital SPDIF><!-- --></digital SPDIF>"
                      "</Info></Config>")
        << true;
    // "<y>" in the CDATA section is text and opens no element.
    QTest::newRow("instruction and CDATA in a value")
        << QByteArray("<Config><Name>x<?pi?><![CDATA[<y>]]></Name></Config>") << true;
    QTest::newRow("comment and instruction after the root")
        << QByteArray("<Config></Config>\n<!-- <Config> -->\n<?editor done?>\n") << true;
    QTest::newRow("cut short in a comment") << QByteArray("<Config><Info></Info><!-- my note") << false;
    QTest::newRow("cut short in a comment after the root") << QByteArray("<Config></Config><!-- my note") << false;
    // Character data may stand only inside the root, in contrast to the comment and the
    // instruction of the row above.
    QTest::newRow("CDATA outside the root") << QByteArray("<Config></Config><![CDATA[x]]>") << false;
    QTest::newRow("second root after a comment") << QByteArray("<Config></Config><!-- x --><Config></Config>") << false;
    // The closing tag inside the comment does not count, so Info is still open when Config closes.
    QTest::newRow("closed only in a comment") << QByteArray("<Config><Info><!-- </Info> --></Config>") << false;
}

// The check before a save skips what the meter's reader skips: a preset with a comment
// from a hand edit does not stop the save.
void TestConfigurationTransfers::completePresetMayHoldMarkup()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, complete);
    QCOMPARE(WorkingCopy::isCompletePreset(text), complete);
}

void TestConfigurationTransfers::savedConfigurationChangedOnDiskIsReplacedOnlyOnYes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer");
    // One change adds a file and the other alters one, which the question words differently;
    // Escape has to act like No.
    for (const char* change : {"preset added by hand", "another configurator's save"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, No").arg(change))) << change << int(QMessageBox::No);
        QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(change))) << change << int(QMessageBox::Escape);
        QTest::newRow(qPrintable(QStringLiteral("%1, Yes").arg(change))) << change << int(QMessageBox::Yes);
    }
}

// The saved configuration changed on disk since it was loaded, by hand or by another
// configurator sharing the root: the upload asks before it replaces it. No (and Escape)
// leaves both as they are and the changes unsaved; Yes replaces it, and the next upload
// asks nothing.
void TestConfigurationTransfers::savedConfigurationChangedOnDiskIsReplacedOnlyOnYes()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    // With the meter away the question about replacing is the only one that can come, which the
    // final count relies on.
    QVERIFY(m_meter->unmount());
    makeWindow();
    editWorkingFolder();
    QString changed;
    if (change == QLatin1String("preset added by hand")) {
        // Written after the window has started, so the configuration was loaded without this file.
        changed = studio() + QStringLiteral("/ov5v/preset/MINE.XML");
        QVERIFY(TestSupport::writeFile(changed, "<Config>mine</Config>"));
    } else {
        changed = studio() + QStringLiteral("/global.xml");
        // Well-formed settings with another name: it is the difference from the loaded state that
        // counts, not damage.
        QVERIFY(TestSupport::writeFile(changed, settingsOf("Studio, saved elsewhere")));
    }
    const QByteArray studioBefore = OvConfTest::treeHash(studio());
    const QByteArray workingBefore = OvConfTest::treeHash(m_working);

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    scriptDialogs(answers);
    // Only the question about replacing gets the row's answer; anything else falls back to Ok.
    answers.answerTitle(QStringLiteral("Replace configuration?"), QMessageBox::StandardButton(answer));
    const bool uploaded = m_window->btnUpload();

    const QString what = change == QLatin1String("preset added by hand") ? QStringLiteral("was added outside the Pravik")
                                                                         : QStringLiteral("was changed outside the Pravik");
    // The box has to name the folder, the file that differs and whether it was added or changed.
    QCOMPARE(answers.boxes(),
             QStringList{QStringLiteral("Replace configuration?|The saved configuration %1 changed on disk since it was "
                                        "loaded: %2 %3. Would you like to replace it with the current configuration?")
                             .arg(QDir::toNativeSeparators(studio()), QDir::toNativeSeparators(changed), what)});
    QCOMPARE(uploaded, answer == QMessageBox::Yes);
    QCOMPARE(g_Settings->getSaveState(), answer != QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        QCOMPARE(OvConfTest::treeHash(studio()), studioBefore);
        QCOMPARE(OvConfTest::treeHash(m_working), workingBefore);
        return;
    }
    // A stored configuration gets the settings unaltered, including the plug-ins' firmware
    // version, unlike a copy to the meter.
    QCOMPARE(TestSupport::readFile(studio() + QStringLiteral("/global.xml")),
             TestSupport::readFile(m_working + QStringLiteral("/global.xml")));
    QVERIFY(QFileInfo::exists(studio() + QStringLiteral("/ov5h/preset/EDIT.XML")));
    // The upload replaces the presets and does not merge them: a file that is missing from the
    // working folder is gone afterwards.
    QVERIFY(!QFileInfo::exists(studio() + QStringLiteral("/ov5v/preset/MINE.XML")));
    // The flag is set by hand to make a second upload. It must ask nothing, so the count stays at
    // one: the first upload has become the new state to compare with.
    g_Settings->setSaveState(true);
    QVERIFY(m_window->btnUpload());
    QCOMPARE(answers.boxes().size(), 1);
}

// After the whole cache folder went, choosing the configuration again makes the working
// folder anew and loads it, the start-up preset on show.
void TestConfigurationTransfers::removedCacheIsMadeAnewBySwitching()
{
    makeWindow();
    // The program's cache folder: the working folder's parent, with the lock file. Its parent
    // is shared with the tests running beside this one.
    QVERIFY(QDir(PlatformPaths::cacheFolder()).removeRecursively());
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    m_window->configurationSelector()->setComboBoxToItem(QStringLiteral("Config: Studio"));
    // The entry is the one already loaded, and nothing is unsaved, so no question may come.
    m_window->changeConfiguration(QStringLiteral("Config: Studio"));

    QCOMPARE(answers.boxes(), QStringList());
    // Filtering alone is enough here, without the working copy option, because Studio has both
    // preset folders.
    QCOMPARE(OvConfTest::treeHash(m_working), filteredHash(studio()));
    // The folder has to be made private again and must not take the default rights of a new one.
    QCOMPARE(QFileInfo(m_working).permissions(), OvConfTest::userOnly());
    QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("Studio"));
    const QString startLoad = QStringLiteral("LoadPreset(%1/ov5h/preset/STAGE.XML)").arg(m_working);
    QVERIFY2(callsOf(0).contains(startLoad), qPrintable(callsOf(0).join('\n')));
}

void TestConfigurationTransfers::failedWriteShowsTheStoredConfiguration_data()
{
    QTest::addColumn<bool>("atSwitch");
    QTest::newRow("a switch to a preset of the other orientation, the disk full") << true;
    QTest::newRow("a failed write found at the upload") << false;
}

// A write that failed is said at the action that failed it, and the window shows the
// configuration as the working folder holds it again: the start-up preset and its
// orientation. The upload that finds a failed write stores nothing; the next stores
// what the window shows, without a word.
void TestConfigurationTransfers::failedWriteShowsTheStoredConfiguration()
{
    QFETCH(bool, atSwitch);
    QVERIFY(m_meter->unmount());
    makeWindow();
    QVERIFY(m_window->isHorizontal());
    // The switch starts without unsaved changes, the upload with them; the flag checked at the end
    // differs accordingly.
    if (!atSwitch)
        editWorkingFolder();
    const QByteArray studioBefore = OvConfTest::treeHash(studio());
    const QString tall = m_working + QStringLiteral("/ov5v/preset/TALL.XML");
    // The preset is written and reported, so that it counts as the plug-in's own and the failing
    // settings file is the one thing wrong.
    QVERIFY(writeTree(m_working, {{"ov5v/preset/TALL.XML", "<Config>tall</Config>"}}));
    OvConfTest::fakeInSlot(1)->reportChange(tall);
    const QString settings = m_working + QStringLiteral("/global.xml");
    // Arms slot 0 to report a failed write of this file; it is reported during the action below,
    // not here.
    OvConfTest::fakeInSlot(0)->failWrite(settings, QStringLiteral("No space left on device"));

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    const QString notStored = QStringLiteral("Change not stored|Could not write %1: No space left on device").arg(settings);
    if (atSwitch) {
        // The vertical preset turns the window first, as the plug-in asks.
        OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("LoadPreset"), {false, true});
        // While the first LoadPreset runs, the fake asks for the vertical screen and answers
        // false, as the plug-in would for a preset of the other orientation; the next attempt
        // answers true.
        OvConfTest::fakeInSlot(0)->setCallbacks(QStringLiteral("LoadPreset"), {{QStringLiteral("SetScreenRotation"), false}});
        QVERIFY(!g_App->LoadPreset(tall));
    } else {
        QVERIFY(!m_window->btnUpload());
    }
    QCOMPARE(answers.boxes(), QStringList{notStored});
    // In the switch the window had been turned; it has to be back, since the start-up preset is
    // horizontal.
    QVERIFY(m_window->isHorizontal());
    QCOMPARE(OvConfTest::treeHash(studio()), studioBefore);
    // The failed upload keeps its changes marked, and the failed switch marks none.
    QCOMPARE(g_Settings->getSaveState(), !atSwitch);
    const QStringList calls = callsOf(0);
    // Marks where the plug-in is pointed at the folder again. What follows must hold a single
    // LoadPreset, of STAGE.XML and not of the vertical preset.
    const qsizetype reload = calls.indexOf(QStringLiteral("SetPath(3, %1, true)").arg(m_working));
    QVERIFY2(reload >= 0, qPrintable(calls.join('\n')));
    QCOMPARE(calls.mid(reload).filter(QStringLiteral("LoadPreset(")),
             QStringList{QStringLiteral("LoadPreset(%1/ov5h/preset/STAGE.XML)").arg(m_working)});
    QVERIFY(calls.mid(reload).contains(QStringLiteral("IsStartPresetHorizontal()")));

    // The second attempt meets no failed write: the number of boxes stays at one, and Studio gets
    // the settings as the working folder holds them.
    g_Settings->setSaveState(true);
    QVERIFY(m_window->btnUpload());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(TestSupport::readFile(studio() + QStringLiteral("/global.xml")), TestSupport::readFile(settings));
    QVERIFY(!g_Settings->getSaveState());
}

QUILLON_TEST(TestConfigurationTransfers)
#include "tst_configurationtransfers.moc"
