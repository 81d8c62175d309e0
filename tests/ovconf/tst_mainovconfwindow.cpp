#include "fakemeter.h"
#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/backgroundwidget.h"
#include "ovconf/cinstrumentwidget.h"
#include "ovconf/cmenuwidget.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/multicontrolwidget.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/ovmainbutton.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "ovconf/unifiedlistwidget.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Counts the key presses that reach a widget.
class KeyCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }
};

QStringList callsNamed(int slot, const QString& name)
{
    return OvConfTest::fakeInSlot(slot)->calls().filter(QRegularExpression(QStringLiteral("^") + name + QStringLiteral("\\(")));
}

} // namespace

// The main window over a bundle with fake plug-ins, in a settings store of its own.
class TestMainOvConfWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutFollowsTheOrientation_data();
    void layoutFollowsTheOrientation();
    void scenesStackTheTabButtons();
    void openSceneTabOpensItsNeighbour();
    void editSceneWithoutSelectedInstrumentEndsInInstruments();
    void scenesStayWhileTheDefaultPresetIsLoaded();
    void keyTable_data();
    void keyTable();
    void keysInADialogStayThere();
    void quickFullScreenTogglesStaySound();
    void fullScreenLayout();
    void helpPageFollowsTheScene();
    void helpFallsBackToThePageOfTheMenuScreen();
    void rotationMovesOnlyThePictureAndTheInstrumentView();
    void closingStoresTheGeometry();
    void meterConfigurationAtStart_data();
    void meterConfigurationAtStart();
    void unsavedChangesOfAnEarlierRun_data();
    void unsavedChangesOfAnEarlierRun();
    void missingBackgroundAndNoStore();

private:
    void makeWindow(bool horizontal);

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
};

void TestMainOvConfWindow::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    g_bFullScreenMode = false;
    g_avoidRemoveItem = false;
    OvConfTest::startSettings();
}

void TestMainOvConfWindow::cleanup()
{
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    g_bFullScreenMode = false;
    g_MenuPageIsVisible = false;
    m_bundle.reset();
    m_home.reset();
}

void TestMainOvConfWindow::makeWindow(bool horizontal)
{
    g_Settings->setHorizontalScreen(horizontal);
    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    m_window->setPresetTab();
}

void TestMainOvConfWindow::layoutFollowsTheOrientation_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QRect>("instrumentRect");
    QTest::addColumn<QSize>("windowSize");
    // The horizontal picture is wider, so that the meter and the selector placed on it fit.
    QTest::newRow("horizontal") << true << QRect(524, 399, 350, 195) << QSize(960, 764);
    QTest::newRow("vertical") << false << QRect(522, 186, 211, 364) << QSize(826, 764);
}

// The picture's size, the instrument view where the meter's screen is, the hidden menu
// host, the help button in the corner; both views sit in their host widgets.
void TestMainOvConfWindow::layoutFollowsTheOrientation()
{
    QFETCH(bool, horizontal);
    QFETCH(QRect, instrumentRect);
    QFETCH(QSize, windowSize);
    makeWindow(horizontal);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->size(), windowSize);
    QCOMPARE(m_window->background()->geometry(), QRect(QPoint(0, 0), windowSize));
    QCOMPARE(m_window->instrumentWidget()->geometry(), instrumentRect);
    const QRect upload = m_window->configurationSelector()->getUploadButton()->geometry().translated(
        m_window->configurationSelector()->pos());
    // The vertical layout places the selector one pixel past the picture's right edge.
    const QRect shownUpload = m_window->background()->rect().intersected(upload);
    QVERIFY2(shownUpload.height() == upload.height() && shownUpload.width() >= upload.width() - 1,
             "the upload button lies outside the picture");
    QCOMPARE(m_window->menuWidget()->geometry(), QRect(20, 400, 400, 500));
    QVERIFY(m_window->menuWidget()->isHidden());
    QCOMPARE(m_window->helpButton()->geometry(), QRect(windowSize.width() - 50, windowSize.height() - 50, 35, 35));
    QCOMPARE(m_window->isHorizontal(), horizontal);
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot)
        QCOMPARE(g_pInstruments[slot]->GetWidget()->parentWidget(), m_window->hostWidget(slot));

    const QImage shot = m_window->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("layoutFollowsTheOrientation") + QLatin1Char('/')
                      + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
    // The meter's screen is black in the picture, its bezel is not.
    const QImage picture = g_App->loadRessourceImage(horizontal ? QStringLiteral("Res/AppScreen_826x764 black QOR horz.png")
                                                                : QStringLiteral("Res/AppScreen_826x764 black QOR.png"));
    QCOMPARE(picture.pixelColor(instrumentRect.center()), QColor(Qt::black));
    QVERIFY(picture.pixelColor(instrumentRect.topLeft() - QPoint(3, 3)) != QColor(Qt::black));
}

// Buttons up to the open scene stack at the top, the rest wait at the bottom; the tab
// parent sits under the open scene's button.
void TestMainOvConfWindow::scenesStackTheTabButtons()
{
    makeWindow(true);
    const QList<OvMainButton*> buttons = m_window->tabButtons();
    const auto ys = [&buttons]() { return QList<int>{buttons[0]->y(), buttons[1]->y(), buttons[2]->y()}; };
    QCOMPARE(m_window->currentScene(), 0);
    QCOMPARE(ys(), (QList<int>{40, 672, 718}));
    QCOMPARE(m_window->tabParentWidget()->geometry(), QRect(23, 84, 397, 680));
    QVERIFY(buttons[0]->isChecked());

    QTest::ignoreMessage(QtDebugMsg, "Set tabParentWidget x:23 y:132 width:397, height:632");
    m_window->setInstrumentTab();
    QCOMPARE(ys(), (QList<int>{40, 88, 718}));
    QVERIFY(buttons[1]->isChecked() && !buttons[0]->isChecked());

    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("ShowMenu"), {true});
    QTest::ignoreMessage(QtDebugMsg, "Set tabParentWidget x:23 y:217 width:397, height:422");
    m_window->setInstrumentEditTab();
    QCOMPARE(ys(), (QList<int>{40, 88, 136}));
    QCOMPARE(m_window->menuWidget()->geometry(), QRect(23, 217, 397, 422));
    QVERIFY(m_window->menuWidget()->isVisible() || !m_window->isVisible());
    QVERIFY(!m_window->menuWidget()->isHidden());
    QVERIFY(g_MenuPageIsVisible);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(buttons[i]->x(), 23);

    m_window->setPresetTab();
    QVERIFY(m_window->menuWidget()->isHidden());
    QVERIFY(!g_MenuPageIsVisible);
    QCOMPARE(ys(), (QList<int>{40, 672, 718}));
}

// Clicking the open scene's tab goes presets, instruments, edit, instruments.
void TestMainOvConfWindow::openSceneTabOpensItsNeighbour()
{
    makeWindow(true);
    m_window->show();
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("ShowMenu"), {true});
    QList<int> scenes;
    for (int click = 0; click < 3; ++click) {
        m_window->tabButtons()[m_window->currentScene()]->click();
        scenes.append(m_window->currentScene());
    }
    QCOMPARE(scenes, (QList<int>{1, 2, 1}));
}

void TestMainOvConfWindow::editSceneWithoutSelectedInstrumentEndsInInstruments()
{
    makeWindow(false);
    m_window->show();
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("ShowMenu"), {false});
    m_window->setInstrumentEditTab();
    QCOMPARE(m_window->currentScene(), 1);
    QVERIFY(callsNamed(1, QStringLiteral("ShowMenu")).contains(QStringLiteral("ShowMenu(1, -1, null)")));
    QVERIFY(m_window->menuWidget()->isHidden());
    QVERIFY(!g_MenuPageIsVisible);
}

void TestMainOvConfWindow::scenesStayWhileTheDefaultPresetIsLoaded()
{
    makeWindow(true);
    OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("IsDefaultPreset"), {true});
    m_window->setInstrumentTab();
    m_window->setInstrumentEditTab();
    QCOMPARE(m_window->currentScene(), 0);
    QCOMPARE(m_window->tabButtons()[2]->y(), 718);
    QVERIFY(m_window->menuWidget()->isHidden());
}

void TestMainOvConfWindow::keyTable_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<bool>("avoidRemove");
    QTest::addColumn<bool>("intoTextField");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("removals");
    QTest::addColumn<QString>("pluginCall");
    QTest::newRow("Delete in presets") << 0 << false << false << int(Qt::Key_Delete) << true << 1 << QString();
    QTest::newRow("Delete in a text field") << 0 << false << true << int(Qt::Key_Delete) << false << 0 << QString();
    QTest::newRow("Delete while a name is edited") << 0 << true << false << int(Qt::Key_Delete) << false << 0 << QString();
    QTest::newRow("Delete in instruments") << 1 << false << false << int(Qt::Key_Delete) << false << 0 << QString();
    QTest::newRow("Escape in normal display") << 0 << false << false << int(Qt::Key_Escape) << true << 0 << QString();
    QTest::newRow("Escape in a text field") << 0 << false << true << int(Qt::Key_Escape) << false << 0 << QString();
    QTest::newRow("F7") << 1 << false << true << int(Qt::Key_F7) << false << 0
                        << QStringLiteral("MakeScreenShotFromInstrument(, )");
    QTest::newRow("F8") << 1 << false << false << int(Qt::Key_F8) << false << 0
                        << QStringLiteral("MakeScreenShotFromInstrument(NoSpecialDspValues, )");
    QTest::newRow("other key") << 0 << false << true << int(Qt::Key_A) << false << 0 << QString();
}

// Keys go through the application object: a consumed key never reaches the page's
// list, the others do; Delete and Escape typed into a text field stay the field's.
void TestMainOvConfWindow::keyTable()
{
    QFETCH(int, scene);
    QFETCH(bool, avoidRemove);
    QFETCH(bool, intoTextField);
    QFETCH(int, key);
    QFETCH(bool, consumed);
    QFETCH(int, removals);
    QFETCH(QString, pluginCall);
    makeWindow(true);
    if (scene == 1)
        m_window->setInstrumentTab();
    auto* edit = new QLineEdit(QStringLiteral("name"), m_window->tabParentWidget());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QWidget* target = intoTextField ? static_cast<QWidget*>(edit)
                                    : m_window->tabParentWidget()->findChild<UnifiedListWidget*>();
    QVERIFY(target);
    KeyCounter counter;
    target->installEventFilter(&counter);
    QSignalSpy removed(m_window.get(), &MainOvConfWindow::removeCurrentItem);
    g_avoidRemoveItem = avoidRemove;
    OvConfTest::fakeInSlot(0)->clearCalls();
    QTest::keyClick(target, Qt::Key(key));
    g_avoidRemoveItem = false;
    QCOMPARE(counter.count, consumed ? 0 : 1);
    QCOMPARE(removed.count(), removals);
    if (!pluginCall.isEmpty())
        QCOMPARE(OvConfTest::fakeInSlot(0)->calls().filter(QStringLiteral("MakeScreenShotFrom")), QStringList{pluginCall});
    QVERIFY(!m_window->isFullScreen());
}

// In a dialog over the full-screen window (the system settings with their folder field)
// Delete edits the field and Escape closes the dialog; the window removes no preset and
// stays full screen.
void TestMainOvConfWindow::keysInADialogStayThere()
{
    makeWindow(true);
    m_window->show();
    g_Settings->setFullScreen(true);
    g_App->switchScreenMode(true);
    QVERIFY(m_window->isFullScreen());
    QSignalSpy removed(m_window.get(), &MainOvConfWindow::removeCurrentItem);
    const QString root = g_App->getConfigRootPath();
    QString edited;
    bool closedByEscape = false;
    OvConfTest::ModalScript script({[&](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("lineEditConfRoot"));
        QVERIFY(field);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
        edited = field->text();
        QTest::keyClick(field, Qt::Key_Escape);
        closedByEscape = !dialog->isVisible();
        if (!closedByEscape)
            static_cast<QDialog*>(dialog)->reject();
    }});
    m_window->btnSettings();
    QCOMPARE(script.seen().size(), 1);
    QCOMPARE(edited, root.mid(1));
    QVERIFY(closedByEscape);
    QCOMPARE(removed.count(), 0);
    QVERIFY(m_window->isFullScreen());
    QVERIFY(g_Settings->isFullScreen());
    QCOMPARE(g_App->getConfigRootPath(), root);
}

// F11 pressed in quick succession ends where an even number of presses started.
void TestMainOvConfWindow::quickFullScreenTogglesStaySound()
{
    makeWindow(true);
    m_window->show();
    for (int press = 0; press < 6; ++press)
        QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(!m_window->isFullScreen());
    QVERIFY(!g_Settings->isFullScreen());
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(m_window->isFullScreen());
    QVERIFY(g_Settings->isFullScreen());
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isFullScreen());
    QCOMPARE(m_window->size(), QSize(960, 764));
}

// Full screen: black backdrop, picture centred, close and minimise in the top right
// corner of the screen.
void TestMainOvConfWindow::fullScreenLayout()
{
    makeWindow(true);
    m_window->show();
    g_App->switchScreenMode(true);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(m_window->geometry().size(), screen.size());
    QCOMPARE(m_window->background()->pos(), QPoint((screen.width() - 960) / 2, (screen.height() - 764) / 2));
    QCOMPARE(m_window->closeButton()->geometry(), QRect(screen.width() - 30, 5, 25, 25));
    QCOMPARE(m_window->minimizeButton()->geometry(), QRect(screen.width() - 55, 5, 25, 25));
    const QImage shot = m_window->grab().toImage();
    QVERIFY(shot.save(OvConfTest::artifactFolder("fullScreenLayout") + QStringLiteral("/horizontal.png")));
    QCOMPARE(shot.pixelColor(2, screen.height() - 3), QColor(Qt::black));
    m_window->minimizeButton()->click();
    QVERIFY(!m_window->isFullScreen());
    QCOMPARE(m_window->size(), QSize(960, 764));
}

void TestMainOvConfWindow::helpPageFollowsTheScene()
{
    makeWindow(true);
    QCOMPARE(m_window->getCurrentHelpPage(false), QStringLiteral("Pravik/presets.html"));
    m_window->setInstrumentTab();
    QCOMPARE(m_window->getCurrentHelpPage(false), QStringLiteral("Pravik/instruments.html"));
    m_window->show();
    FakeInstrumentsControl* menu = OvConfTest::fakeInSlot(1);
    menu->setAnswers(QStringLiteral("ShowMenu"), {true});
    m_window->setInstrumentEditTab();
    menu->setAnswers(QStringLiteral("GetCurrentHelpPage"), {QStringLiteral("Menu/field.html"), QStringLiteral("Menu/page.html")});
    menu->clearCalls();
    QCOMPARE(m_window->getCurrentHelpPage(false), QStringLiteral("Menu/field.html"));
    QCOMPARE(m_window->getCurrentHelpPage(true), QStringLiteral("Menu/page.html"));
    QCOMPARE(menu->calls(), (QStringList{"GetCurrentHelpPage(false)", "GetCurrentHelpPage(true)"}));
    m_window->setInstrumentTab();
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    m_window = std::make_unique<MainOvConfWindow>();
    QCOMPARE(m_window->getCurrentHelpPage(false), QStringLiteral("index.html"));
}

// The focused field has no page: the second attempt opens the page of the whole menu
// screen. The offscreen desktop refuses every address, so the page opened shows in a box.
void TestMainOvConfWindow::helpFallsBackToThePageOfTheMenuScreen()
{
    g_Settings->setLanguage(QStringLiteral("en"));
    const QString screenPage = m_bundle->resourceFolder() + QStringLiteral("/vantrelfs/language/en/help/Menu/page.html");
    QVERIFY(QDir().mkpath(QFileInfo(screenPage).path()));
    QVERIFY(TestSupport::writeFile(screenPage, "<html></html>"));
    makeWindow(true);
    m_window->show();
    FakeInstrumentsControl* menu = OvConfTest::fakeInSlot(1);
    menu->setAnswers(QStringLiteral("ShowMenu"), {true});
    m_window->setInstrumentEditTab();
    menu->setAnswers(QStringLiteral("GetCurrentHelpPage"), {QStringLiteral("Menu/field.html"), QStringLiteral("Menu/page.html")});
    menu->clearCalls();

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    g_App->showHelp();
    QCOMPARE(callsNamed(1, QStringLiteral("GetCurrentHelpPage")),
             (QStringList{"GetCurrentHelpPage(false)", "GetCurrentHelpPage(true)"}));
    QCOMPARE(answers.boxes(), QStringList{"Can't find helpfile.|" + QFileInfo(screenPage).canonicalFilePath()});
    m_window->setInstrumentTab();
}

// The scene and its buttons stay; the picture, the instrument view and the help button
// follow the orientation, which is stored only when the plug-in asked for it.
void TestMainOvConfWindow::rotationMovesOnlyThePictureAndTheInstrumentView()
{
    makeWindow(true);
    m_window->setInstrumentTab();
    const QRect tabParent = m_window->tabParentWidget()->geometry();
    OvConfTest::fakeInSlot(0)->clearCalls();
    QVERIFY(!ForceScreenRotation(true));
    QVERIFY(ForceScreenRotation(false));
    QVERIFY(!m_window->isHorizontal());
    QVERIFY(!g_Settings->isHorizontalScreen());
    QCOMPARE(m_window->currentScene(), 1);
    QCOMPARE(m_window->tabParentWidget()->geometry(), tabParent);
    QCOMPARE(m_window->tabButtons()[2]->y(), 718);
    QCOMPARE(m_window->instrumentWidget()->geometry(), QRect(522, 186, 211, 364));
    QCOMPARE(m_window->helpButton()->pos(), QPoint(776, 714));
    QCOMPARE(OvConfTest::fakeInSlot(0)->calls().filter(QStringLiteral("ScreenRotation")),
             (QStringList{"PrepareScreenRotation(false)", "ScreenRotation(false)"}));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->instrumentWidget()->isVisible());
    QVERIFY(m_window->grab().toImage().save(OvConfTest::artifactFolder("rotation") + QStringLiteral("/vertical.png")));
    m_window->screenRotation();
    QCOMPARE(m_window->instrumentWidget()->geometry(), QRect(524, 399, 350, 195));
    QVERIFY(m_window->grab().toImage().save(OvConfTest::artifactFolder("rotation") + QStringLiteral("/horizontal.png")));
}

// Unsaved changes not saved on closing are dropped; the rectangle and geometry are stored.
void TestMainOvConfWindow::closingStoresTheGeometry()
{
    makeWindow(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    g_Settings->setSaveState(true);
    OvConfTest::MessageBoxAnswers answers(QMessageBox::No);
    QVERIFY(m_window->close());
    const QSettings stored(m_home->settingsFile(), QSettings::IniFormat);
    QVERIFY(stored.contains("app/MainWindowRect"));
    QVERIFY(!stored.value("app/geometry").toByteArray().isEmpty());
    QVERIFY(!g_Settings->getSaveState());
}

void TestMainOvConfWindow::meterConfigurationAtStart_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("meter vanished after the question") << "vanish" << false;
    QTest::newRow("no global settings file") << "corrupt" << false;
}

// Yes makes the working folder the meter's configuration and the meter's configuration
// current, and the next start works in it although the meter's touch calibration came
// with it; anything else leaves the meter alone, and the very first start then loads
// the default configuration of the shipped ones although the selector shows the meter
// first.
void TestMainOvConfWindow::meterConfigurationAtStart()
{
    QFETCH(QString, answer);
    QFETCH(bool, loaded);
    FakeMeter::Volume meter;
    QVERIFY(meter.isValid());
    const QByteArray global = FakeMeter::globalConfigXml(QStringLiteral("OV5_3.20"));
    QVERIFY(meter.setGlobalXml(answer == QLatin1String("corrupt") ? global.left(global.size() - 8) : global));
    // The touch calibration the meter writes beside its configuration, and a folder it
    // keeps empty.
    QVERIFY(QDir().mkpath(meter.configfs() + QStringLiteral("/touchscreen")));
    QVERIFY(TestSupport::writeFile(meter.configfs() + QStringLiteral("/touchscreen/pointercal-800x480.txt"), "1 0 0"));
    QVERIFY(QDir().mkpath(meter.configfs() + QStringLiteral("/calibration")));
    const QString working = g_App->getTempConfigPath();
    const QByteArray before = OvConfTest::treeHash(working);
    const QString currentBefore = g_App->getCurrentConfigPath(false);

    QStringList boxes;
    QStringList texts;
    bool connectedAtQuestion = false;
    QTimer answerer;
    answerer.setInterval(0);
    connect(&answerer, &QTimer::timeout, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        boxes.append(box->windowTitle());
        texts.append(box->text());
        const bool question = box->windowTitle() == QLatin1String("Load OV5 settings?");
        if (question)
            connectedAtQuestion = g_App->isDeviceConnected();
        if (answer == QLatin1String("vanish"))
            meter.unmount();
        box->button(question && answer != QLatin1String("no") ? QMessageBox::Yes
                        : question                            ? QMessageBox::No
                                                              : QMessageBox::Ok)->click();
    });
    answerer.start();
    makeWindow(true);
    answerer.stop();

    QCOMPARE(boxes.value(0), QStringLiteral("Load OV5 settings?"));
    QCOMPARE(boxes.size(), answer == QLatin1String("no") || loaded ? 1 : 2);
    if (boxes.size() == 2)
        QCOMPARE(texts.value(1), QStringLiteral("The configuration of your OV5 could not be loaded."));
    if (loaded) {
        // The copy takes the meter's folders and its configuration files only: the touch
        // calibration's folder comes empty.
        QTemporaryDir copied;
        const QString expected = copied.path() + QStringLiteral("/configfs");
        QVERIFY(OvConfTest::copyTree(meter.configfs(), expected));
        QVERIFY(QFile::remove(expected + QStringLiteral("/touchscreen/pointercal-800x480.txt")));
        QCOMPARE(OvConfTest::treeHash(working), OvConfTest::treeHash(expected));
        QCOMPARE(g_App->getCurrentConfigPath(false), meter.configfs());
        QVERIFY(g_App->isCurrentConfigurationHwDevice());
        // The next start works in the same folder, whatever the meter's copy brought.
        const QByteArray loadedCopy = OvConfTest::treeHash(working);
        m_home->newSettings();
        QCOMPARE(g_Settings->getTempPath(), working);
        QCOMPARE(g_Settings->takeWorkingFolderNotice(), QString());
        QVERIFY(g_Settings->makeWorkingFolder(working));
        QCOMPARE(OvConfTest::treeHash(working), loadedCopy);
    } else {
        QVERIFY(currentBefore.isEmpty());
        QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("QOR-Default"));
        QVERIFY(!g_App->isCurrentConfigurationHwDevice());
        QCOMPARE(OvConfTest::treeHash(working), before);
        QCOMPARE(m_window->selectorText(), QStringLiteral("Config: QOR-Default"));
    }
    // The start noticed the meter. Once the meter is gone, the volume watcher's next look,
    // at a moment no test can know, takes that back: only a meter still there keeps it.
    QVERIFY(connectedAtQuestion);
    if (meter.isMounted())
        QVERIFY(g_App->isDeviceConnected());
    g_App->setDeviceConnected(false);
}

void TestMainOvConfWindow::unsavedChangesOfAnEarlierRun_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("intact");
    QTest::addColumn<bool>("meter");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("kept");
    const QString restore = QStringLiteral("Restore unsaved changes?");
    const QString loadMeter = QStringLiteral("Load OV5 settings?");
    const QString stored = QStringLiteral("QOR-Default");
    const QString meterAway = QStringLiteral("/media/away/configfs");
    QTest::newRow("restored") << true << true << false << stored << int(QMessageBox::Yes) << QStringList{restore} << true;
    QTest::newRow("given up") << true << true << false << stored << int(QMessageBox::No) << QStringList{restore} << false;
    QTest::newRow("Escape keeps them") << true << true << false << stored << int(QMessageBox::Escape)
                                       << QStringList{restore} << true;
    QTest::newRow("restored beside the meter")
        << true << true << true << stored << int(QMessageBox::Yes) << QStringList{restore} << true;
    QTest::newRow("given up beside the meter")
        << true << true << true << stored << int(QMessageBox::No) << QStringList{restore, loadMeter} << false;
    QTest::newRow("the meter's configuration, the meter away")
        << true << true << false << meterAway << 0 << QStringList() << true;
    QTest::newRow("working folder without its settings")
        << true << false << false << stored << 0 << QStringList{QStringLiteral("Unsaved changes kept")} << false;
    QTest::newRow("nothing unsaved") << false << true << false << stored << 0 << QStringList() << false;
}

// A run that ended with unsaved changes (killed, crashed; a quit drops them or uploads
// them) left them in the working folder: the next start says so and asks, and Yes goes
// on with them, still unsaved, and so does Escape; No gives the current configuration's
// copy, nothing unsaved. A working folder that lost its settings is kept beside it, said,
// and the current configuration's copy takes its place.
// The meter's question comes only when the working folder is to be filled anew. With the
// meter's configuration current and the meter away nothing could replace the changes:
// they stay without a question.
void TestMainOvConfWindow::unsavedChangesOfAnEarlierRun()
{
    QFETCH(bool, unsaved);
    QFETCH(bool, intact);
    QFETCH(bool, meter);
    QFETCH(QString, current);
    QFETCH(int, answer);
    QFETCH(QStringList, questions);
    QFETCH(bool, kept);
    m_home->newSettings();
    g_App->setTempConfigPath(g_Settings->getTempPath());
    QVERIFY(!g_Settings->isTempPathIsEmpty());
    g_App->setCurrentConfigPath(current, current.startsWith(QLatin1Char('/')));
    const QString working = g_App->getTempConfigPath();
    const QString presets = working + QStringLiteral("/ov5v/preset/");
    const QString renamed = QDir(presets).entryList({QStringLiteral("*.XML")}).value(0);
    QVERIFY(!renamed.isEmpty());
    QVERIFY(QFile::rename(presets + renamed, presets + QStringLiteral("RENAMED.XML")));
    if (!intact)
        QVERIFY(QFile::remove(working + QStringLiteral("/global.xml")));
    g_Settings->setSaveState(unsaved);
    const QByteArray before = OvConfTest::treeHash(working);
    std::unique_ptr<FakeMeter::Volume> volume;
    if (meter) {
        volume = std::make_unique<FakeMeter::Volume>();
        QVERIFY(volume->isValid());
    }

    OvConfTest::MessageBoxAnswers answers(QMessageBox::StandardButton(answer ? answer : QMessageBox::Ok));
    answers.answerTitle(QStringLiteral("Load OV5 settings?"), QMessageBox::No);
    makeWindow(true);
    QStringList asked;
    for (const QString& box : answers.boxes())
        asked.append(box.section(QLatin1Char('|'), 0, 0));
    asked.removeAll(QStringLiteral("Incompatible versions."));
    QCOMPARE(asked, questions);
    if (questions.value(0) == QLatin1String("Restore unsaved changes?"))
        QCOMPARE(answers.boxes().first().section(QLatin1Char('|'), 1),
                 QStringLiteral("The Pravik ended unexpectedly last time, before your changes were saved. Would you "
                                "like to go on with them? No starts from the saved configuration."));
    QCOMPARE(QFileInfo::exists(presets + QStringLiteral("RENAMED.XML")), kept);
    const QDir beside(QFileInfo(working).absolutePath());
    const QStringList keptFolders = beside.entryList({QStringLiteral("QOR-TMP unsaved *")}, QDir::Dirs);
    QCOMPARE(keptFolders.size(), int(questions.contains(QStringLiteral("Unsaved changes kept"))));
    for (const QString& folder : keptFolders)
        QVERIFY(QFileInfo::exists(beside.filePath(folder) + QStringLiteral("/ov5v/preset/RENAMED.XML")));
    if (kept)
        QCOMPARE(OvConfTest::treeHash(working), before);
    else
        QVERIFY(QFileInfo::exists(presets + renamed));
    QCOMPARE(g_Settings->getSaveState(), kept);
    QCOMPARE(g_App->getCurrentConfigPath(false), current);
    g_App->setDeviceConnected(false);
}

// A missing picture leaves a window of no size; without a settings store the window is
// empty. Neither crashes.
void TestMainOvConfWindow::missingBackgroundAndNoStore()
{
    QVERIFY(QFile::remove(m_bundle->resourceFolder() + QStringLiteral("/ovconf/Res/AppScreen_826x764 black QOR horz.png")));
    QTest::ignoreMessage(QtDebugMsg, "no background image loaded");
    makeWindow(true);
    QCOMPARE(m_window->background()->size(), QSize(0, 0));
    m_window->show();
    m_window->setInstrumentTab();
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();

    delete g_Settings;
    g_Settings = nullptr;
    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    QVERIFY(m_window->findChildren<QWidget*>().isEmpty());
    QVERIFY(!m_window->instrumentWidget());
    m_window->setPresetTab();
    m_window->show();
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    QVERIFY(m_window->close());
}

QUILLON_TEST(TestMainOvConfWindow)
#include "tst_mainovconfwindow.moc"
