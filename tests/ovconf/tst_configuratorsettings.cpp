/*
 * Drives the configurator's settings page through its child widgets and checks what reaches the
 * settings store, the application's root path, the main window and the message boxes. init() gives
 * each run a temporary home, a settings setup and a root folder. The tests build their page only
 * after preparing the state it should show, since the widgets are filled from it on construction.
 * The global application object, settings object and full-screen flag outlive a test, so cleanup()
 * puts back those that would disturb the next one. Functions ending in _data supply the rows for
 * the test of the same name.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/configuratorsettings.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Finds a widget by object name and class. Both must match the form: findChild() returns null
// otherwise, and the callers use the result unchecked.
template <typename Widget>
Widget* child(QWidget* page, const char* name)
{
    return page->findChild<Widget*>(QLatin1String(name));
}

// Reads through a new QSettings rather than g_Settings, so a test sees what was stored and not
// just what a getter reports. A key that was never written gives an invalid QVariant, which
// languageTable() relies on.
QVariant storedValue(const char* key)
{
    return QSettings().value(QLatin1String(key));
}

// Title and text joined by "|", the form in which MessageBoxAnswers::boxes() lists a box.
const QString s_restartBox = QStringLiteral("Restart.|This change will take effect after restart of the Pravik.");

} // namespace

// The configurator's settings page, in a settings store of its own.
class TestConfiguratorSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formAsLaidOut();
    void languageTable_data();
    void languageTable();
    void languageEntryActivatesTheSlot();
    void storedLanguageSelectsTheEntry_data();
    void storedLanguageSelectsTheEntry();
    void rootIsTakenWhenApplied_data();
    void rootIsTakenWhenApplied();
    void directoryDialogChoosesTheRoot_data();
    void directoryDialogChoosesTheRoot();
    void fullScreenIsAppliedWhenThePageGoes_data();
    void fullScreenIsAppliedWhenThePageGoes();
    void resetStoresFalse();

private:
    // Held by pointer so that init() can create a new home for each run and cleanup() can drop it
    // before the next.
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    // The root in force when a test starts; tests compare against it to show that the root has not
    // moved.
    QString m_root;
};

// Runs before every test and every data row. The home has to come first, because the root folder
// is created inside it. failOnWarning() lasts only for the run it is set in, so it is set again
// here.
void TestConfiguratorSettings::init()
{
    QTest::failOnWarning(OvConfTest::anyWarningButThePlatforms());
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    initSettings();
    m_root = m_home->path() + QStringLiteral("/root");
    QVERIFY(QDir().mkpath(m_root));
    g_App->setConfigRootPath(m_root);
}

// Also runs after a failed check, which leaves a test early and skips the rest of its body. The
// main window is a local of its test, so the pointer to it must not survive here. The home goes
// last, after the application has let go of the working folder path.
void TestConfiguratorSettings::cleanup()
{
    g_App->setMainWindow(nullptr);
    g_App->setTempConfigPath(QString());
    g_bFullScreenMode = false;
    m_home.reset();
}

void TestConfiguratorSettings::formAsLaidOut()
{
    g_Settings->setFullScreen(true);
    ConfiguratorSettings page(nullptr);
    QCOMPARE(page.size(), QSize(800, 417));
    QCOMPARE(child<QLineEdit>(&page, "lineEditConfRoot")->text(), m_root);
    QVERIFY(child<QCheckBox>(&page, "fullScreen")->isChecked());
    QCOMPARE(child<QCheckBox>(&page, "fullScreen")->text(), QStringLiteral("Show fullscreen (Shortkey: F11)"));
    // isHidden() rather than isVisible(): this page is never shown, so isVisible() would be false
    // for both buttons and could not tell them apart.
    QVERIFY(child<QPushButton>(&page, "ResetPravikSettings")->isHidden());
    QVERIFY(!child<QPushButton>(&page, "resetDontShowMeAgain")->isHidden());
    auto* languages = child<QComboBox>(&page, "comboBoxLanguage");
    QCOMPARE(languages->count(), 2);
    QCOMPARE(languages->itemText(0), QStringLiteral("English"));
    QCOMPARE(languages->itemText(1), QStringLiteral("Deutsch"));
}

// An invalid QVariant in "stored" means that the key must stay absent. The rows cover English and
// German names in differing case; "Engl" shows that the beginning of a name is not enough.
void TestConfiguratorSettings::languageTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("English") << "English" << QVariant(QStringLiteral("en"));
    QTest::newRow("englisch") << "englisch" << QVariant(QStringLiteral("en"));
    QTest::newRow("GERMAN") << "GERMAN" << QVariant(QStringLiteral("de"));
    QTest::newRow("Deutsch") << "Deutsch" << QVariant(QStringLiteral("de"));
    QTest::newRow("deutsch") << "deutsch" << QVariant(QStringLiteral("de"));
    QTest::newRow("French") << "Français" << QVariant();
    QTest::newRow("empty") << "" << QVariant();
    QTest::newRow("a part") << "Engl" << QVariant();
}

// Any other text stores nothing; the restart box comes every time.
void TestConfiguratorSettings::languageTable()
{
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    ConfiguratorSettings page(nullptr);
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    // Calls the slot by name instead of using the combo box, which could not deliver texts missing
    // from its list, such as "Français".
    QVERIFY(QMetaObject::invokeMethod(&page, "on_comboBoxLanguage_textActivated", Q_ARG(QString, text)));
    QCOMPARE(storedValue("app/language"), stored);
    QCOMPARE(answers.boxes(), QStringList{s_restartBox});
}

// Choosing an entry reaches the page's slot by its object name, also for the language
// already set.
void TestConfiguratorSettings::languageEntryActivatesTheSlot()
{
    // Starts on "English", the first entry, so that Key_Down has "Deutsch" to move to and Key_Up
    // leads back.
    g_Settings->setLanguage(QStringLiteral("en"));
    ConfiguratorSettings page(nullptr);
    auto* languages = child<QComboBox>(&page, "comboBoxLanguage");
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    QTest::keyClick(languages, Qt::Key_Down);
    QCOMPARE(storedValue("app/language"), QVariant(QStringLiteral("de")));
    QTest::keyClick(languages, Qt::Key_Up);
    QCOMPARE(storedValue("app/language"), QVariant(QStringLiteral("en")));
    // Announces "English" while "en" is already stored. The third box shows that an unchanged
    // choice is not passed over.
    emit languages->textActivated(languages->currentText());
    QCOMPARE(answers.boxes(), (QStringList{s_restartBox, s_restartBox, s_restartBox}));
}

// An unknown code falls back to "English". Codes are case-sensitive, unlike the names in
// languageTable_data(): "DE" does not select "Deutsch".
void TestConfiguratorSettings::storedLanguageSelectsTheEntry_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry");
    QTest::newRow("de") << "de" << "Deutsch";
    QTest::newRow("en") << "en" << "English";
    QTest::newRow("fr") << "fr" << "English";
    QTest::newRow("DE") << "DE" << "English";
}

void TestConfiguratorSettings::storedLanguageSelectsTheEntry()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    g_Settings->setLanguage(language);
    ConfiguratorSettings page(nullptr);
    QCOMPARE(child<QComboBox>(&page, "comboBoxLanguage")->currentText(), entry);
    // Building the page must not write the fallback back: with "fr" the box shows "English", yet
    // "fr" stays stored.
    QCOMPARE(storedValue("app/language"), QVariant(language));
}

// "kind" tells the test which folder layout to build. "missing" has no branch there, so its path
// is simply never created.
void TestConfiguratorSettings::rootIsTakenWhenApplied_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("existing folder") << "folder" << true;
    QTest::newRow("missing folder") << "missing" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("folder without read permission") << "unreadable" << false;
    QTest::newRow("folder without write permission") << "unwritable" << false;
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("folder holding the working folder") << "holding" << false;
    QTest::newRow("folder inside the working folder") << "inside" << false;
    QTest::newRow("the working folder itself, through a link") << "link" << false;
}

// Typing goes through "/" and other folders on the way, and editing ends: none of them
// becomes the root. The text does when the dialog's Ok applies it, and only when it names
// a folder that can be listed and written and that neither holds the working folder nor
// lies inside it; otherwise a message says so and the root stays.
void TestConfiguratorSettings::rootIsTakenWhenApplied()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    const QString typed = kind == QLatin1String("empty") ? QString() : m_home->path() + QStringLiteral("/typed");
    if (kind == QLatin1String("folder") || kind == QLatin1String("unreadable") || kind == QLatin1String("unwritable"))
        QVERIFY(QDir().mkpath(typed));
    if (kind == QLatin1String("file"))
        QVERIFY(TestSupport::writeFile(typed, "not a folder"));
    // Write permission alone doesn't allow listing; the next case can be listed and entered but
    // not written.
    if (kind == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(typed, QFileDevice::WriteOwner));
    if (kind == QLatin1String("unwritable"))
        QVERIFY(QFile::setPermissions(typed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The working folder a root may neither hold nor lie in.
    QString working = m_home->path() + QStringLiteral("/cache/QOR-TMP");
    // With the typed path home/typed, "holding" puts the working folder at
    // home/typed/cache/QOR-TMP, while "inside" makes home itself the working folder.
    if (kind == QLatin1String("holding"))
        working = typed + QStringLiteral("/cache/QOR-TMP");
    else if (kind == QLatin1String("inside"))
        working = QFileInfo(typed).absolutePath();
    // mkpath() creates the parents too, so one call makes both folders in the "holding" and
    // "inside" cases.
    QVERIFY(QDir().mkpath(kind == QLatin1String("inside") ? typed : working));
    // The typed path is a link to the working folder, so the two differ as text though they name
    // the same folder.
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(working, typed));
    g_App->setTempConfigPath(working);
    // Compared again after typing, to show that neither the keystrokes nor Return write to the
    // store.
    const QVariant storedBefore = storedValue("app/configRootPath");
    ConfiguratorSettings page(nullptr);
    page.show();
    auto* field = child<QLineEdit>(&page, "lineEditConfRoot");
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(g_App->getConfigRootPath(), m_root);
    QCOMPARE(storedValue("app/configRootPath"), storedBefore);

    // Must exist before applyConfigRoot(), which brings up the box for a rejected folder while it
    // runs.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    QCOMPARE(page.applyConfigRoot(), taken);
    QCOMPARE(g_App->getConfigRootPath(), taken ? typed : m_root);
    QCOMPARE(storedValue("app/configRootPath"), QVariant(taken ? typed : m_root));
    // A rejected text stays in the field, although the root keeps its old value.
    QCOMPARE(field->text(), typed);
    // The general message, replaced below when the working folder is the reason. For the empty row
    // %1 becomes nothing, so the text after "|" starts with a space.
    QString box = QStringLiteral("Warning|%1 can't hold the configurations. Please choose a folder that you can read "
                                 "and write.")
                      .arg(typed);
    if (kind == QLatin1String("holding") || kind == QLatin1String("link"))
        box = QStringLiteral("Warning|%1 can't hold the configurations: the Pravik's working folder %2 lies inside it. "
                             "Please choose another folder.")
                  .arg(typed, working);
    else if (kind == QLatin1String("inside"))
        box = QStringLiteral("Warning|%1 can't hold the configurations: it lies inside the Pravik's working folder %2. "
                             "Please choose another folder.")
                  .arg(typed, working);
    QCOMPARE(answers.boxes(), taken ? QStringList() : QStringList{box});
    // Gives the owner access back before cleanup() drops the home that contains the folder.
    if (kind == QLatin1String("unreadable") || kind == QLatin1String("unwritable"))
        QFile::setPermissions(typed, OvConfTest::userOnly());
}

void TestConfiguratorSettings::directoryDialogChoosesTheRoot_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

// The chosen folder goes into the field; it becomes the root when applied.
void TestConfiguratorSettings::directoryDialogChoosesTheRoot()
{
    QFETCH(bool, choose);
    const QString chosen = m_home->path() + QStringLiteral("/chosen");
    QVERIFY(QDir().mkpath(chosen));
    ConfiguratorSettings page(nullptr);
    page.show();
    QString title;
    QString startFolder;
    QTimer driver;
    // click() below doesn't return while the modal dialog is open, so a timer has to operate it
    // from the dialog's own event loop. Interval 0 fires on each pass, and passes before the
    // dialog is visible do nothing.
    driver.setInterval(0);
    connect(&driver, &QTimer::timeout, [&]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before acting, so that no later timeout handles the dialog a second time. Title
        // and folder are read first because setDirectory() changes the folder.
        driver.stop();
        title = dialog->windowTitle();
        startFolder = dialog->directory().absolutePath();
        if (!choose) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(chosen);
        // accept() is protected in QFileDialog, so it is invoked by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    driver.start();
    child<QPushButton>(&page, "pushButton")->click();
    QCOMPARE(title, QStringLiteral("Open Directory"));
    QCOMPARE(startFolder, m_root);
    QCOMPARE(child<QLineEdit>(&page, "lineEditConfRoot")->text(), choose ? chosen : m_root);
    QCOMPARE(g_App->getConfigRootPath(), m_root);
    // Succeeds for the cancelled row too: the field still holds the current root, which is
    // acceptable.
    QVERIFY(page.applyConfigRoot());
    QCOMPARE(g_App->getConfigRootPath(), choose ? chosen : m_root);
}

// The end mode is the start mode, flipped if "toggle" is set: true with a toggle gives false, true
// without one stays true.
void TestConfiguratorSettings::fullScreenIsAppliedWhenThePageGoes_data()
{
    QTest::addColumn<bool>("startFullScreen");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("endFullScreen");
    QTest::newRow("unchecked") << true << true << false;
    QTest::newRow("checked") << false << true << true;
    QTest::newRow("unchanged full screen") << true << false << true;
    QTest::newRow("unchanged normal") << false << false << false;
}

// The choice is stored at once and applied to the window after the page has gone; left
// alone, the current mode is applied again.
void TestConfiguratorSettings::fullScreenIsAppliedWhenThePageGoes()
{
    QFETCH(bool, startFullScreen);
    QFETCH(bool, toggle);
    QFETCH(bool, endFullScreen);
    OvConfTest::TemporaryBundle bundle;
    QVERIFY(bundle.isValid());
    g_App->setTempConfigPath(g_Settings->getTempPath());
    // Setting and window are brought into the same mode, so the page's check box starts out
    // matching what is on screen.
    g_Settings->setFullScreen(startFullScreen);
    MainOvConfWindow window;
    g_App->setMainWindow(&window);
    window.show();
    g_App->switchScreenMode(startFullScreen);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.isFullScreen(), startFullScreen);

    // On the heap, so that the test decides when the page goes. The signal comes during the
    // delete, and the spy keeps its record after the page is gone.
    auto* page = new ConfiguratorSettings(nullptr);
    QSignalSpy applied(page, &ConfiguratorSettings::switchScreenMode);
    if (toggle)
        child<QCheckBox>(page, "fullScreen")->click();
    QCOMPARE(g_Settings->isFullScreen(), endFullScreen);
    QCOMPARE(window.isFullScreen(), startFullScreen);
    delete page;
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toBool(), endFullScreen);
    // Queued: the window changes once the dialog's code has returned.
    QCOMPARE(window.isFullScreen(), startFullScreen);
    // Delivers only the queued calls waiting for g_App, so the window's change can be pinned to
    // this step.
    QCoreApplication::sendPostedEvents(g_App, QEvent::MetaCall);
    QCOMPARE(window.isFullScreen(), endFullScreen);
    QCOMPARE(g_bFullScreenMode, endFullScreen);
    if (!endFullScreen)
        QCOMPARE(window.size(), QSize(826, 764));
    // The window is destroyed at the end of this function, so the application has to forget it
    // first.
    g_App->setMainWindow(nullptr);
    OvConfTest::emptyPluginSlots();
}

void TestConfiguratorSettings::resetStoresFalse()
{
    // Set to true first, so that the false found afterwards can only come from the button.
    g_Settings->setDontShowMeAgainChooseAudioGroup(true);
    ConfiguratorSettings page(nullptr);
    child<QPushButton>(&page, "resetDontShowMeAgain")->click();
    // The key must hold an explicit false; a removed key would give an invalid QVariant and fail
    // here.
    QCOMPARE(storedValue("app/dontShowMeAgainChooseAudioGroup"), QVariant(false));
    QVERIFY(!g_Settings->getDontShowMeAgainChooseAudioGroup());
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file.
QUILLON_TEST(TestConfiguratorSettings)
#include "tst_configuratorsettings.moc"
