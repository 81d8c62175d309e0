/*
 * Drives the preset calls of a CInstrumentsClient inside the test process: listing, loading,
 * renaming, paths, settings answers, quick info and previews. init() builds a new temporary work
 * folder with fixture presets, two widgets, a recording host and a scripted hardware device.
 * load() then writes the settings, starts a client as view 0 or 1 and forgets the host calls made
 * by that start. A test calls the client and compares the answer with the files on disk, the
 * recorded calls and the program-wide objects such as g_configManager and g_globalConfig. As those
 * objects outlive a client, cleanup() has to reset them, after the client is gone and before the
 * work folder goes.
 */
#include "presetfolders.h"
#include "recordinghost.h"
#include "runningclient.h"
#include "scriptedhardwaredevice.h"
#include "standinpage.h"
#include "testregistry.h"
#include "testsupport.h"
#include "treecopy.h"

#include "application/instruments.h"
#include "client/instrumentsclient.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "datamodel/attribute.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "hardware/hardwaredevice.h"
#include "menu/mainmenu.h"
#include "menu/menulockmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "view/fakescreenshot.h"
#include "view/framebuffer.h"
#include "view/virtualfb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime's count; its header does not come with every compiler.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace PresetOperationsTest {

using namespace NSInstruments;

namespace {

// The top byte is FF because the preview is compared as whole ARGB32 words, where an opaque pixel
// has FF as its alpha. With another alpha the marker could sit in the picture and the search would
// miss it.
constexpr uint32_t Marker = 0xFF12AB34u;

// Bytes the program holds allocated now; freed blocks waiting in a sanitizer's
// quarantine do not count.
qint64 allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // mallinfo2 has size_t fields, where the older mallinfo has int fields that overflow with
    // large heaps. uordblks counts blocks in use, so memory freed but kept by the allocator does
    // not look like growth.
    return qint64(mallinfo2().uordblks);
#endif
}

// Descriptors of this process open on one of the files; other threads' own files and
// pipes do not count.
int openFileCount(const QStringList& files)
{
    // The links below /proc/self/fd name the resolved path, so a file reached through a symbolic
    // link has to be compared in its canonical form. canonicalFilePath() is empty for a file that
    // does not exist; its absolute path is used then, so no empty target gets into the list.
    QStringList targets;
    for (const QString& file : files)
        targets << (QFileInfo(file).canonicalFilePath().isEmpty() ? QFileInfo(file).absoluteFilePath()
                                                                  : QFileInfo(file).canonicalFilePath());
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Counts descriptors, not files: one file opened twice adds two.
        if (targets.contains(QFileInfo(fds.filePath(fd)).symLinkTarget()))
            ++count;
    }
    return count;
}

// Changes the setting in memory only; nothing is written to global.xml. A key that matches no
// attribute changes nothing and reports nothing, so a misspelt key shows only in the comparison
// that follows.
void setGlobalSetting(const QString& key, const QString& value)
{
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == key)
            attribute->initByString(value);
    }
}

// "Name (h)" per record, with its paths below the root shortened to "~".
QStringList describe(const PresetListItem* items, int count, const QString& root)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // The four texts are filled in by one arg() call, so a percent sign in a preset name or a
        // path is not taken for a further place marker.
        QString line = QStringLiteral("%1 (%2) %3 %4")
                           .arg(items[i].name, items[i].horizontal ? "h" : "v", items[i].presetFileName,
                                items[i].presetPreviewFileName);
        // Replaces both paths of the record at once. The work folder has another name in each run,
        // so without this the expected texts could not be constants.
        lines.append(line.replace(root, QStringLiteral("~")));
    }
    return lines;
}

QString quickInfoText(bool result, const TPresetQuickInfo& info)
{
    // Each single arg() fills the lowest place marker left, so the chain has to follow the order
    // of the fields. The bool goes through the integer form and gives 1 or 0, as in "1 AES
    // 243,148,0,255 horizontal [caller] logo".
    return QStringLiteral("%1 %2 %3,%4,%5,%6 %7 [%8] %9")
        .arg(result)
        .arg(info.domainName)
        .arg(info.red)
        .arg(info.green)
        .arg(info.blue)
        .arg(info.alpha)
        .arg(info.horizontal ? "horizontal" : "vertical", info.loudnessType, info.loudnessLogo ? "logo" : "no logo");
}

// What a caller has in its record before the call.
TPresetQuickInfo callerRecord(bool horizontal)
{
    // The values are distinct and not the defaults, so a field the call left alone can be told
    // from one it wrote or cleared. The orientation is a parameter because a row starts from the
    // opposite of what its file says when it has to prove a change.
    TPresetQuickInfo info;
    info.domainName = QStringLiteral("caller");
    info.red = 1;
    info.green = 2;
    info.blue = 3;
    info.alpha = 4;
    info.loudnessType = QStringLiteral("caller");
    info.horizontal = horizontal;
    info.loudnessLogo = true;
    return info;
}

// "<Config>" with an "Info" and count audio groups; only the last one holds a meter.
QByteArray manyGroupsPreset(int count)
{
    // Differs from the used group in its domain and has no identifier colour, so a summary taken
    // from one of these groups would not match the expected text.
    const QByteArray empty = QByteArrayLiteral(
        "<AudioGroup><LoudnessType><Name>EBU</Name></LoudnessType><Instruments/>"
        "<ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>\n");
    const QByteArray used = QByteArrayLiteral(
        "<AudioGroup><IdentifierColorIndex>5</IdentifierColorIndex><LoudnessType><Name>EBU</Name></LoudnessType>"
        "<Instruments><ProgramMeterInstrument><Visible>1</Visible></ProgramMeterInstrument></Instruments>"
        "<ChannelMode>stereo</ChannelMode><Domain>analog</Domain></AudioGroup>\n");
    QByteArray text = QByteArrayLiteral("<Config><Info><ScreenRotate>1</ScreenRotate></Info><InstrumentGroups>\n");
    // Writes count - 1 empty groups before the used one: for 10000 that is 9999, and the reader
    // has to pass them all to find the meter. A count of 1 or less still gives the used group.
    for (int i = 0; i + 1 < count; ++i)
        text += empty;
    text += used;
    return text + QByteArrayLiteral("</InstrumentGroups></Config>\n");
}

QByteArray randomBytes(int size)
{
    // The fixed seed gives the same bytes in every run, so a failure on this input can be
    // repeated.
    QRandomGenerator random(51);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

// The preset operations of the plug-in object in this process, with the meter
// application running on a recording host and a working folder of fixture presets.
class TestPresetOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every test function and, where there is a _data
    // function, around every row of it. The _data function itself runs before init(), so it must
    // not use m_dir or root().
    void init();
    void cleanup();
    void presetListVerticalFirst();
    void presetListOfEmptyFolders();
    void presetListRefusesNullPointers();
    void loadPreset_data();
    void loadPreset();
    void menuViewLoadPutsTheLockBeforeTheMainMenu();
    void updateInstrumentsReloadsWithoutFade();
    void addNewPresetSavesUnderName();
    void renameMovesPictureAndSaves();
    void renameRefusesNamesAfterSwitch_data();
    void renameRefusesNamesAfterSwitch();
    void renameWithoutPictureGivesEmptyPath();
    void previewFolderReplacedByFile();
    void getPath_data();
    void getPath();
    void setPathLeavesFolders_data();
    void setPathLeavesFolders();
    void setPathGlobalConfigReloadsAndRebinds_data();
    void setPathGlobalConfigReloadsAndRebinds();
    void setPathReloadRebuildsScreen();
    void globalConfigInfo_data();
    void globalConfigInfo();
    void presetFlags();
    void quickInfo_data();
    void quickInfo();
    void quickInfoOfBadInput_data();
    void quickInfoOfBadInput();
    void quickInfoReleasesEverything();
    void quickInfoNamesWhatTheMeterLacks_data();
    void quickInfoNamesWhatTheMeterLacks();
    void screenshotModes_data();
    void screenshotModes();
    void previewShowsNewPreset_data();
    void previewShowsNewPreset();

private:
    CInstrumentsClient* load(int id, bool horizontal = true);
    QString presetFile(const QString& name, bool horizontal = true) const;
    QString root() const { return m_dir->configurationPath(); }
    // Where the plug-in keeps the glyphs it renders at its start, beside the work folder.
    QString fontCache() const { return m_dir->path() + QStringLiteral("/fs/fonts/fastfont"); }

    // The glyphs of the class's first start: every later start loads them instead of
    // rendering its fonts again. No test here looks at how the fonts are made.
    QTemporaryDir m_renderedFonts;
    // Held by pointer so that init() can make a new folder for each test and cleanup() can delete
    // it at a chosen moment, after the client is gone and the glyphs are copied out.
    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_dir;
    // Owned here although the host hands them to the client: cleanup() deletes them, after the
    // client.
    QWidget* m_widgets[2] = {nullptr, nullptr};
    // The client gets the address of this object, so the host has to outlive m_client. A new test
    // assigns to it and does not replace it.
    RecordingHost m_host;
    std::unique_ptr<CInstrumentsClient> m_client;
    ScriptedHardwareDevice m_device;
    // The device that was installed before the test, put back by cleanup() so that nothing keeps
    // pointing at m_device afterwards.
    HardwareDevice* m_previousDevice = nullptr;
};

void TestPresetOperations::initTestCase()
{
    // Turns QStandardPaths to its separate test locations, so a run neither reads nor overwrites
    // the user's own settings and caches.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPresetOperations::init()
{
    m_dir = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_dir->isValid());
    // Nothing has been rendered before the first test, so this copies an empty folder then. It has
    // to come before the client starts, since the start is where the glyphs are looked for.
    QVERIFY(m_renderedFonts.isValid() && copyTree(m_renderedFonts.path(), fontCache()));
    PresetFolders::installAll(root());
    m_widgets[0] = new QWidget;
    m_widgets[1] = new QWidget;
    // Drops the calls and settings left from the test before. It has to come before the loop,
    // which puts the new widgets into the host.
    m_host = RecordingHost();
    for (int id = 0; id < 2; ++id) {
        m_widgets[id]->resize(800, 480);
        m_widgets[id]->show();
        m_host.widgets[id] = m_widgets[id];
    }
    m_host.configRoot = root();
    m_device.clearCalls();
    // Installed before a client exists, so the hardware calls of its start already go to the
    // scripted device.
    m_previousDevice = HardwareDevice::install(&m_device);
}

void TestPresetOperations::cleanup()
{
    // The client goes first, while the widgets, the device and the work folder it was started with
    // still exist. The steps below take these away one after the other.
    m_client.reset();
    delete m_widgets[0];
    delete m_widgets[1];
    m_widgets[0] = m_widgets[1] = nullptr;
    resetClientGlobals();
    HardwareDevice::install(m_previousDevice);
    // Keeps the glyphs of the first start for the tests after it. Once the store has content it is
    // left alone, and the copy has to be made before m_dir is reset, which deletes the source.
    if (QDir(m_renderedFonts.path()).isEmpty())
        copyTree(fontCache(), m_renderedFonts.path());
    m_dir.reset();
}

// Returns null on failure, since QVERIFY cannot be used in a function that returns a value; the
// caller checks the pointer. m_client keeps ownership, so the pointer is good until cleanup() or
// the next load(). Id 0 starts the raster view, id 1 the menu view.
CInstrumentsClient* TestPresetOperations::load(int id, bool horizontal)
{
    // The settings file has to be in the folder before LoadInstruments(), and its orientation has
    // to agree with what the host reports.
    if (!PresetFolders::writeGlobalSettings(root(), horizontal))
        return nullptr;
    m_host.horizontal = horizontal;
    m_client = std::make_unique<CInstrumentsClient>();
    // A successful start answers with the client itself, so any other pointer, null included,
    // counts as a failure.
    if (m_client->LoadInstruments(&m_host, id) != m_client.get())
        return nullptr;
    // The start makes host calls of its own. Without clearing them, the exact lists compared in
    // the tests would hold those as well.
    m_host.calls.clear();
    return m_client.get();
}

QString TestPresetOperations::presetFile(const QString& name, bool horizontal) const
{
    // The folder text ends with a slash. The name is used as given, so it must be in the upper
    // case of the files on disk: "BETA" gives ov5h/preset/BETA.XML, or ov5v/preset/BETA.XML when
    // not horizontal.
    return PresetFolders::folder(root(), horizontal) + name + QStringLiteral(".XML");
}

void TestPresetOperations::presetListVerticalFirst()
{
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    PresetListItem* items = nullptr;
    // Starts at a value no list can have, so a call that forgot to set the count would be noticed.
    int count = -1;
    QVERIFY(client->QueryPresetList(&items, &count, true));
    // The last argument of the query puts the upright folder first; within a folder the names are
    // sorted. OLD is listed although loading it ends in a version conflict, so the list does not
    // depend on whether a preset can be loaded.
    QCOMPARE(describe(items, count, root()),
             (QStringList{"TALL (v) ~/ov5v/preset/TALL.XML ~/ov5v/preset/TALL.XML.png",
                          "ALPHA (h) ~/ov5h/preset/ALPHA.XML ~/ov5h/preset/ALPHA.XML.png",
                          "BETA (h) ~/ov5h/preset/BETA.XML ~/ov5h/preset/BETA.XML.png",
                          "OLD (h) ~/ov5h/preset/OLD.XML ~/ov5h/preset/OLD.XML.png"}));
    QVERIFY(QDir::isAbsolutePath(items[0].presetPreviewFileName));
    // Takes the address of the pointer because it also sets it to null, so the caller is not left
    // with a freed list.
    client->FreePresetList(&items);
    QCOMPARE(items, nullptr);
}

void TestPresetOperations::presetListOfEmptyFolders()
{
    // Removed before the client starts, so the start has to cope without a preset too. An empty
    // list is a success with count 0, not a failure, and is freed like any other.
    QVERIFY(QDir(root() + QStringLiteral("/ov5h")).removeRecursively());
    QVERIFY(QDir(root() + QStringLiteral("/ov5v")).removeRecursively());
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    PresetListItem* items = nullptr;
    int count = -1;
    QVERIFY(client->QueryPresetList(&items, &count, false));
    QCOMPARE(count, 0);
    client->FreePresetList(&items);
}

void TestPresetOperations::presetListRefusesNullPointers()
{
    // No LoadInstruments() here: the pointer check comes before anything that needs a running
    // meter. The refusal must also leave the other output as it was, hence the 17.
    CInstrumentsClient client;
    PresetListItem* items = nullptr;
    int count = 17;
    QVERIFY(!client.QueryPresetList(nullptr, &count, true));
    QVERIFY(!client.QueryPresetList(&items, nullptr, true));
    QCOMPARE(items, nullptr);
    QCOMPARE(count, 17);
}

void TestPresetOperations::loadPreset_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("horizontalFolder");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("rotations");
    QTest::addColumn<bool>("mainMenuPage");
    const QStringList none;
    // The %1 stands for the path of the preset, which the test fills in later, since the work
    // folder does not exist yet when the rows are made.
    const QStringList conflict{"SetPresetErrorMessage(%1, Version conflict)"};
    const QStringList corrupted{"SetPresetErrorMessage(%1, File corrupted)"};
    // A missing file fails without a message, whereas an empty or unreadable one is reported to
    // the host as corrupted.
    QTest::newRow("raster view, missing file") << 0 << "NONE" << true << false << none << none << true;
    QTest::newRow("raster view, empty file") << 0 << "EMPTY" << true << false << corrupted << none << true;
    QTest::newRow("menu view, corrupt file") << 1 << "CORRUPT" << true << false << corrupted << none << true;
    QTest::newRow("menu view, missing file") << 1 << "NONE" << true << false << none << none << true;
    QTest::newRow("raster view, version conflict") << 0 << "OLD" << true << false << conflict << none << true;
    QTest::newRow("menu view, version conflict") << 1 << "OLD" << true << false << conflict << none << true;
    // The same preset gives opposite results in the two views: with the settings horizontal, view
    // 0 refuses TALL and asks for a turn, while view 1 in the row after the errors loads it and
    // asks for nothing.
    QTest::newRow("raster view, other orientation")
        << 0 << "TALL" << false << false << none << QStringList{"SetScreenRotation(false)"} << true;
    QTest::newRow("menu view, other orientation") << 1 << "TALL" << false << true << none << none << true;
    QTest::newRow("raster view, good file") << 0 << "BETA" << true << true << none << none << true;
    QTest::newRow("menu view, good file") << 1 << "BETA" << true << true << none << none << true;
    QTest::newRow("menu view, no main menu page") << 1 << "BETA" << true << true << none << none << false;
}

// The raster view refuses a preset of the other orientation and asks the host to turn
// once; the menu view adopts it. Only the raster view fades in and saves, and the menu
// view opens its menu whatever happened.
void TestPresetOperations::loadPreset()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(bool, horizontalFolder);
    QFETCH(bool, loaded);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, rotations);
    CInstrumentsClient* client = load(id);
    QVERIFY(client);
    QFETCH(bool, mainMenuPage);
    // The menu view ends every load on the main menu, here a stand-in page; without
    // one it still shows the menu, on no page.
    struct MainMenuScope
    {
        MainMenuScope() { MenuPages::setMainMenuMaker([] { return newStandInPage(QStringLiteral("Main")); }); }
        ~MainMenuScope() { MenuPages::clear(); }
    };
    // Lives until the function returns, so its destructor also clears the pages when a comparison
    // fails and returns early. It stays empty in the row without a main menu.
    std::optional<MainMenuScope> mainMenu;
    if (mainMenuPage)
        mainMenu.emplace();
    else
        MenuPages::setMainMenuMaker(nullptr);
    QString file = presetFile(name, horizontalFolder);
    // EMPTY and CORRUPT are no fixtures and are written here, after load(), so the start does not
    // meet them. NONE is left without a file on purpose.
    if (name == QLatin1String("EMPTY"))
        QVERIFY(TestSupport::writeFile(file, QByteArray()));
    else if (name == QLatin1String("CORRUPT"))
        QVERIFY(TestSupport::writeFile(file, QByteArrayLiteral("\x01\x02 not a preset <<<")));
    const QByteArray before = TestSupport::readFile(file);
    // Taken after load(), so it is the name the start left behind. A refused load must keep
    // exactly this one.
    const QString nameBefore = g_configManager.getPresetName();

    m_device.clearCalls();
    QCOMPARE(client->LoadPreset(&file), loaded);
    // A rebuild of the screen resets the DSP chips before the set-up and again in their
    // boot; nothing else does here.
    QCOMPARE(m_device.callCount(QStringLiteral("dspReset()")), loaded ? 2 : 0);
    QStringList expectedErrors;
    for (const QString& error : errors)
        expectedErrors.append(error.arg(file));
    QCOMPARE(m_host.callsOf(QStringLiteral("SetPresetErrorMessage")), expectedErrors);
    QCOMPARE(m_host.callsOf(QStringLiteral("SetScreenRotation")), rotations);
    QCOMPARE(OvLibMode::g_nextPresetScreenRotation, -1);
    // This local hides the method root() for the rest of the function.
    auto* root = static_cast<Instruments*>(client->GetWidget());
    QCOMPARE(root->isMenuVisible(), id == 1);
    // One page only, although the client was started before: a load begins the menu history anew
    // instead of adding to it. With no main menu page to show, the menu is visible and its history
    // empty.
    QCOMPARE(g_menuFrame->getHistoryCount(), id == 1 && mainMenuPage ? 1 : 0);
    // The remaining checks describe a preset that was taken over, so a refused load ends here.
    if (!loaded) {
        QCOMPARE(g_configManager.getPresetName(), nameBefore);
        return;
    }
    QCOMPARE(g_configManager.getPresetName(), name);
    QVERIFY(m_host.calls.contains(QStringLiteral("SetCurrentPresetName(%1, %2)").arg(name, GetCurrentPresetName(true))));
    // 0 is the dark start of a fade-in, 100 is the full picture. Only view 0 starts a fade, and
    // the test draws no frame in between that could move it on.
    QCOMPARE(g_FrameBufferOverlay->fadeLevel(), id == 0 ? 0 : 100);
    // Saving rewrites the fixture in the preset manager's own form.
    QCOMPARE(TestSupport::readFile(file) != before, id == 0);
}

// The menu view opens its main menu after a load as the control bar's Menu does: with a
// PIN set, behind the lock page.
void TestPresetOperations::menuViewLoadPutsTheLockBeforeTheMainMenu()
{
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    // In the settings file, which the load reads again.
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin8790);
    QVERIFY(g_globalConfig->save(false));
    QString file = presetFile(QStringLiteral("BETA"));
    const bool loaded = client->LoadPreset(&file);
    // The results are collected first and the PIN is switched off before the first check, because
    // a failing QVERIFY returns at once and would leave the lock on. With the lock the history
    // holds two pages: the main menu at index 0 and the lock page on top of it.
    const int count = g_menuFrame->getHistoryCount();
    MenuScreen* below = g_menuFrame->getHistoryPage(0);
    MenuScreen* top = g_menuFrame->getActiveMenuScreen();
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinOff);
    QVERIFY(loaded);
    QCOMPARE(count, 2);
    QVERIFY(dynamic_cast<MainMenu*>(below));
    QVERIFY(dynamic_cast<MenuLockMenu*>(top));
}

void TestPresetOperations::updateInstrumentsReloadsWithoutFade()
{
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    QString file = presetFile(QStringLiteral("BETA"));
    // The false asks for a load without a fade. The update must then leave the level at 100 as
    // well, which a fade-in would set to 0.
    QVERIFY(client->LoadPreset(&file, false));
    m_host.calls.clear();
    QVERIFY(client->UpdateInstruments());
    QCOMPARE(m_host.callsOf(QStringLiteral("SetCurrentPresetName")),
             QStringList{QStringLiteral("SetCurrentPresetName(BETA, %1)").arg(file)});
    QCOMPARE(g_FrameBufferOverlay->fadeLevel(), 100);
}

void TestPresetOperations::addNewPresetSavesUnderName()
{
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    QString file = presetFile(QStringLiteral("BETA"));
    QVERIFY(client->LoadPreset(&file));
    QVERIFY(client->AddNewPreset(QStringLiteral("Copy"), false, false, nullptr));
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("Copy"));
    // The preset keeps the name as typed, "Copy", while its file is written in upper case as
    // COPY.XML.
    QVERIFY(QFile::exists(presetFile(QStringLiteral("COPY"))));
    QVERIFY(!client->AddNewPreset(QStringLiteral("../ESCAPE"), false, false, nullptr));
    // From ov5h/preset/ the name "../ESCAPE" would lead to ov5h/ESCAPE.XML, so this is where a
    // name let through would have left its file.
    QVERIFY(!QFile::exists(root() + QStringLiteral("/ov5h/ESCAPE.XML")));
}

// The menu view renames, as the configurator asks it to: it switches to the preset,
// moves its picture, saves under the new name and has the other view reload.
void TestPresetOperations::renameMovesPictureAndSaves()
{
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    const QString beta = presetFile(QStringLiteral("BETA"));
    // Known text instead of a real image: the picture only has to be moved, and comparing its
    // bytes afterwards shows that it was not made anew.
    const QByteArray picture = QByteArrayLiteral("picture of BETA");
    QVERIFY(TestSupport::writeFile(beta + QStringLiteral(".png"), picture));
    QVERIFY(client->RenamePreset(beta, QStringLiteral("Gamma")));

    const QString gamma = presetFile(QStringLiteral("GAMMA"));
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("Gamma"));
    QVERIFY(QFile::exists(gamma));
    QVERIFY(!QFile::exists(beta));
    QCOMPARE(TestSupport::readFile(gamma + QStringLiteral(".png")), picture);
    QVERIFY(!QFile::exists(beta + QStringLiteral(".png")));
    // The first name the host hears is the old one, as the client switches to BETA before it
    // renames. value(0) gives an empty text if there was no call, so the comparison fails instead
    // of reading past the list.
    QCOMPARE(m_host.callsOf(QStringLiteral("SetCurrentPresetName")).value(0),
             QStringLiteral("SetCurrentPresetName(BETA, %1)").arg(beta));
    QCOMPARE(m_host.callsOf(QStringLiteral("ForceInstrumentRefresh")), QStringList{"ForceInstrumentRefresh(1)"});
}

void TestPresetOperations::renameRefusesNamesAfterSwitch_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("empty") << "";
    // Given in lower case to show that the reserved name is refused in any spelling.
    QTest::newRow("DEFAULT") << "default";
    QTest::newRow("up the folders") << "../ESCAPE";
    QTest::newRow("subfolder") << "A/B";
    QTest::newRow("another preset's name") << "ALPHA";
    // Preset files are named in upper case, so "alpha" would end up on ALPHA.XML and overwrite
    // another preset.
    QTest::newRow("another preset's name, lower case") << "alpha";
}

void TestPresetOperations::renameRefusesNamesAfterSwitch()
{
    QFETCH(QString, newName);
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    const QString beta = presetFile(QStringLiteral("BETA"));
    QVERIFY(TestSupport::writeFile(beta + QStringLiteral(".png"), "picture"));
    // Names and contents of the whole folder, taken once the picture is in it. The menu view is
    // used because its load does not save; the raster view would rewrite BETA.XML on the switch
    // and the contents would differ.
    const QMap<QString, QByteArray> before = filesBelow(PresetFolders::folder(root(), true));
    QVERIFY(!client->RenamePreset(beta, newName));
    // The name is checked after the switch, so a refused rename leaves the client on BETA and does
    // not go back to the preset of the start.
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("BETA"));
    QVERIFY(m_host.callsOf(QStringLiteral("ForceInstrumentRefresh")).isEmpty());
    QVERIFY(filesBelow(PresetFolders::folder(root(), true)) == before);
}

void TestPresetOperations::renameWithoutPictureGivesEmptyPath()
{
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    QString beta = presetFile(QStringLiteral("BETA"));
    QVERIFY(client->LoadPreset(&beta));
    // Without a picture beside BETA.XML there is nothing to move and the answer is an empty path.
    // Once the file exists, the same call moves it and returns the new path, in upper case.
    QCOMPARE(renameCurrentAbsolutePreviewFile(QStringLiteral("GAMMA")), QString());
    QVERIFY(TestSupport::writeFile(beta + QStringLiteral(".png"), "picture"));
    QCOMPARE(renameCurrentAbsolutePreviewFile(QStringLiteral("Gamma")), presetFile(QStringLiteral("GAMMA")) + ".png");
    // The rename still saves under the new name.
    QVERIFY(client->RenamePreset(beta, QStringLiteral("DELTA")));
    QVERIFY(QFile::exists(presetFile(QStringLiteral("DELTA"))));
}

// Neither the rename nor a preview finds a folder: both come to nothing, silently.
void TestPresetOperations::previewFolderReplacedByFile()
{
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    QString beta = presetFile(QStringLiteral("BETA"));
    QVERIFY(client->LoadPreset(&beta));
    const QString folder = PresetFolders::folder(root(), true);
    QVERIFY(QDir(folder).removeRecursively());
    // chopped(1) takes off the closing slash, so a plain file now has the name of the preset
    // folder. Any path below it can then be neither opened nor created, whatever rights the user
    // running the test has.
    QVERIFY(TestSupport::writeFile(folder.chopped(1), "not a folder"));
    QCOMPARE(renameCurrentAbsolutePreviewFile(QStringLiteral("GAMMA")), QString());
    QVERIFY(client->MakeScreenShotFromPreset(nullptr));
    // After these repaints no screenshot may be left waiting, even though there is no folder its
    // picture could be written to.
    for (int paint = 0; paint < 2; ++paint)
        ForceVirtualFbRepaint();
    QVERIFY(!isScreenshotPending());
    QCOMPARE(TestSupport::readFile(folder.chopped(1)), QByteArray("not a folder"));
}

void TestPresetOperations::getPath_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("path");
    QTest::newRow("preset") << int(PathPreset) << true << "/ov5h/preset/";
    QTest::newRow("internal preset") << int(PathInternalPreset) << true << "/ov5h/preset/";
    QTest::newRow("internal preset root") << int(PathInternalPresetRoot) << true << "/";
    // GetPath() answers only for the preset folders. The kinds for the global configuration and
    // the reload mean something to SetPath() but are refused here.
    QTest::newRow("global config") << int(PathGlobalConfig) << false << "";
    QTest::newRow("reload") << int(PathReload) << false << "";
    QTest::newRow("unknown") << 9 << false << "";
}

void TestPresetOperations::getPath()
{
    QFETCH(int, kind);
    QFETCH(bool, known);
    QFETCH(QString, path);
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    // A refused kind must leave the caller's text alone, so it starts with a text that no path
    // could equal.
    QString answer = QStringLiteral("untouched");
    QCOMPARE(client->GetPath(enPathType(kind), &answer), known);
    QCOMPARE(answer, known ? root() + path : QStringLiteral("untouched"));
    QVERIFY(!client->GetPath(enPathType(kind), nullptr));
}

void TestPresetOperations::setPathLeavesFolders_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("preset") << int(PathPreset);
    QTest::newRow("internal preset") << int(PathInternalPreset);
    QTest::newRow("unknown") << 9;
}

void TestPresetOperations::setPathLeavesFolders()
{
    QFETCH(int, kind);
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    const QString settingsFile = g_globalConfig->getGlobalConfigFile();
    const QString presetName = g_configManager.getPresetName();
    // These kinds are answered with true but change nothing, even with the reload flag set. A
    // caller cannot tell from the result that its path was ignored.
    QVERIFY(client->SetPath(enPathType(kind), QStringLiteral("/elsewhere"), true));
    QCOMPARE(g_globalConfig->getGlobalConfigFile(), settingsFile);
    QCOMPARE(g_configManager.getInternalPresetRootPath(), root() + QStringLiteral("/"));
    QCOMPARE(g_configManager.getPresetName(), presetName);

    // The one kind here that does change a folder. The path is kept as given, and its closing
    // slash matters, since the root is handed out with one.
    QVERIFY(client->SetPath(PathInternalPresetRoot, QStringLiteral("/elsewhere/"), false));
    QCOMPARE(g_configManager.getInternalPresetRootPath(), QStringLiteral("/elsewhere/"));
}

void TestPresetOperations::setPathGlobalConfigReloadsAndRebinds_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("reload") << true;
    QTest::newRow("no reload") << false;
}

// The host points the plug-in at its working folder: the settings come from there and
// every audio group's domain is one of the rebuilt boards.
void TestPresetOperations::setPathGlobalConfigReloadsAndRebinds()
{
    QFETCH(bool, reload);
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    QString beta = presetFile(QStringLiteral("BETA"));
    QVERIFY(client->LoadPreset(&beta));
    // Another folder than the one the client started from, so the version number shows which
    // global.xml was read.
    const QString working = m_dir->path() + QStringLiteral("/working");
    QVERIFY(QDir().mkpath(working));
    QVERIFY(TestSupport::writeFile(working + QStringLiteral("/global.xml"),
                                   "<GlobalConfig>\n\t<rotation>0</rotation>\n"
                                   "\t<FirmwareVersion>OV5_9.87</FirmwareVersion>\n</GlobalConfig>\n"));
    // Set in memory only, and the new file says nothing about it. A reload therefore puts it back
    // to off, while without a reload it stays on: after the call the flag is the opposite of
    // reload.
    g_globalConfig->setOv5Sdi(true);
    const QString version = g_globalConfig->getVersionNumber();

    QVERIFY(client->SetPath(PathGlobalConfig, working, reload));
    // The path of the settings file moves in both rows; the reload flag decides only whether the
    // file is read now.
    QCOMPARE(g_globalConfig->getGlobalConfigFile(), working + QStringLiteral("/global.xml"));
    QCOMPARE(g_globalConfig->isOv5Sdi(), !reload);
    QCOMPARE(g_globalConfig->getVersionNumber(), reload ? QStringLiteral("OV5_9.87") : version);
    AudioGroup* main = audioGroupNamed(QStringLiteral("MAIN"));
    QVERIFY(main && main->getDomain());
    // Compares pointers, not names. A group still bound to a domain of the boards from before the
    // rebuild would have the right name but the wrong object.
    QCOMPARE(main->getDomain(), g_boardController.getDomainByName(QStringLiteral("digital")));
}

// The reload takes the start-up preset and rebuilds the screen under the locks, so no
// view is left on an instrument of the groups it deleted.
void TestPresetOperations::setPathReloadRebuildsScreen()
{
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    QString beta = presetFile(QStringLiteral("BETA"));
    QVERIFY(client->LoadPreset(&beta));
    g_globalConfig->setStartupPresetName(QStringLiteral("ALPHA"));
    m_device.clearCalls();
    // Neither the path nor the false has an effect: this kind reloads in any case.
    QVERIFY(client->SetPath(PathReload, QStringLiteral("ignored"), false));
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("ALPHA"));
    // Two resets are the mark of one rebuilt screen, as in loadPreset().
    QCOMPARE(m_device.callCount(QStringLiteral("dspReset()")), 2);
    QVERIFY(g_mainWidget);
    // Runs a few idle rounds on the rebuilt screen, so a view that still held a deleted instrument
    // would use it here, inside the test.
    for (int frame = 0; frame < 3; ++frame)
        static_cast<Instruments*>(client->GetWidget())->onIdle();
}

void TestPresetOperations::globalConfigInfo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<bool>("flags");
    QTest::addColumn<QString>("answer");
    // The stored name is turned to upper case and completed to a full path. The folder is ov5h
    // because load() wrote horizontal settings.
    QTest::newRow("start-up preset") << int(InfoStartupPresetFile) << "beta" << false << "~/ov5h/preset/BETA.XML";
    QTest::newRow("start-up DEFAULT") << int(InfoStartupPresetFile) << "DEFAULT" << false << "";
    QTest::newRow("no start-up preset") << int(InfoStartupPresetFile) << "" << false << "";
    QTest::newRow("firmware") << int(InfoFirmwareVersion) << "" << false << "OV5_3.15";
    QTest::newRow("SDI off") << int(InfoOv5Sdi) << "" << false << "0";
    QTest::newRow("SDI on") << int(InfoOv5Sdi) << "" << true << "1";
    QTest::newRow("smart device off") << int(InfoSmartDevice) << "" << false << "0";
    QTest::newRow("smart device on") << int(InfoSmartDevice) << "" << true << "1";
    // The start-up name and the flags are set in these two rows, so an unknown kind that fell into
    // one of the known answers would give a text that is not empty.
    QTest::newRow("unknown") << 4 << "beta" << true << "";
    QTest::newRow("negative") << -1 << "beta" << true << "";
}

void TestPresetOperations::globalConfigInfo()
{
    QFETCH(int, kind);
    QFETCH(QString, startup);
    QFETCH(bool, flags);
    QFETCH(QString, answer);
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    g_globalConfig->setStartupPresetName(startup);
    setGlobalSetting(QStringLiteral("FirmwareVersion"), QStringLiteral("OV5_3.15"));
    g_globalConfig->setOv5Sdi(flags);
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(flags);
    QCOMPARE(client->GetGlobalConfigInfo(enGetGlobalConfigInfo(kind)).replace(root(), QStringLiteral("~")), answer);
}

void TestPresetOperations::presetFlags()
{
    CInstrumentsClient* client = load(0);
    QVERIFY(client);
    g_configManager.setPresetName(QStringLiteral("DEFAULT"));
    QVERIFY(client->IsDefaultPreset());
    // One letter longer than the reserved name, to show that the whole name is compared and not
    // just its beginning.
    g_configManager.setPresetName(QStringLiteral("DEFAULTS"));
    QVERIFY(!client->IsDefaultPreset());
    // The setting and the answer are opposites: ScreenRotate is true for upright, the question is
    // about horizontal.
    g_globalConfig->setScreenRotate(false);
    QVERIFY(client->IsStartPresetHorizontal());
    g_globalConfig->setScreenRotate(true);
    QVERIFY(!client->IsStartPresetHorizontal());
}

void TestPresetOperations::quickInfo_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("callerHorizontal");
    QTest::addColumn<QString>("summary");
    // Identifier colours 3 (F39400) and 4 (956939); the domain labels of "digital" and
    // "analog". The programme meter is no loudness instrument, so the caller's standard
    // stays; the loudness numerics and sum record theirs ("EBU R128", "ATSC A/85").
    QTest::newRow("horizontal meter") << "meter_horizontal.xml" << false
                                      << "1 AES 243,148,0,255 horizontal [caller] logo";
    QTest::newRow("vertical meter") << "meter_vertical.xml" << true << "1 AES 243,148,0,255 vertical [caller] logo";
    // The colour comes from the identifier colour 956939 in hexadecimal: 95 is 149, 69 is 105 and
    // 39 is 57, with 255 added as the alpha.
    QTest::newRow("first used group wins") << "mixed_groups.xml" << false
                                           << "1 Analog 149,105,57,255 horizontal [caller] logo";
    // The call fails and leaves the other fields alone, yet the orientation is already taken from
    // the file: the caller's horizontal becomes vertical. A caller must not take a failure to mean
    // that its record is unchanged.
    QTest::newRow("no used group") << "unused_vertical.xml" << true << "0 caller 1,2,3,4 vertical [caller] logo";
    QTest::newRow("no Info keeps orientation") << "no_info.xml" << false
                                               << "1 AES 243,148,0,255 vertical [caller] logo";
    QTest::newRow("unknown domain loads no instruments") << "unknown_domain.xml" << false
                                                         << "0 caller 1,2,3,4 horizontal [caller] logo";
    QTest::newRow("loudness instruments agree") << "loudness_agreeing.xml" << false
                                                << "1 AES 243,148,0,255 horizontal [EBU R128] logo";
    // Two different standards cannot be given as one, so the text is emptied and the logo switched
    // off. This differs from a preset with no loudness instrument, which leaves both as the caller
    // had them.
    QTest::newRow("loudness instruments disagree") << "loudness_conflict.xml" << false
                                                   << "1 AES 243,148,0,255 horizontal [] no logo";
}

void TestPresetOperations::quickInfo()
{
    QFETCH(QString, fixture);
    QFETCH(bool, callerHorizontal);
    QFETCH(QString, summary);
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    // The file is read into groups of its own. A different count afterwards would mean that the
    // query had touched the preset now on the screen.
    const int groupsBefore = int(g_configManager.getInstrumentGroups().size());
    TPresetQuickInfo info = callerRecord(callerHorizontal);
    const bool result = client->QueryPresetQuickInfo(PresetFolders::fixture(fixture), &info);
    QCOMPARE(quickInfoText(result, info), summary);
    QCOMPARE(int(g_configManager.getInstrumentGroups().size()), groupsBefore);
}

void TestPresetOperations::quickInfoOfBadInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("summary");
    // Read from the fixtures and not from the work folder, which does not exist yet while the rows
    // are made. The truncated row cuts this text 7 bytes after the 13 of "<Instruments>", so in
    // the middle of the list.
    const QByteArray preset = TestSupport::readFile(PresetFolders::fixture(QStringLiteral("meter_horizontal.xml")));
    const QString untouched = QStringLiteral("0 caller 1,2,3,4 vertical [caller] logo");
    QTest::newRow("empty") << QByteArray() << untouched;
    // The part read holds "Info", but its one group lost its instruments.
    QTest::newRow("truncated") << preset.left(preset.indexOf("<Instruments>") + 20)
                               << "0 caller 1,2,3,4 horizontal [caller] logo";
    QTest::newRow("not a tree") << QByteArray("just text, no element") << untouched;
    QTest::newRow("5 MiB random") << randomBytes(5 * 1024 * 1024) << untouched;
    // The answer can come only from the last group: it alone has a colour index and the domain
    // "analog". The orientation is vertical because the text sets ScreenRotate to 1.
    QTest::newRow("10,000 groups") << manyGroupsPreset(10000) << "1 Analog 0,185,233,255 vertical [caller] logo";
}

void TestPresetOperations::quickInfoOfBadInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, summary);
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    const QString file = m_dir->path() + QStringLiteral("/input.xml");
    QVERIFY(TestSupport::writeFile(file, content));
    TPresetQuickInfo info = callerRecord(false);
    const bool result = client->QueryPresetQuickInfo(file, &info);
    QCOMPARE(quickInfoText(result, info), summary);
}

// Every path, the early returns included, gives back the tree and the file: a thousand
// calls leave no more memory allocated and no more files open than one call.
void TestPresetOperations::quickInfoReleasesEverything()
{
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    const QString empty = m_dir->path() + QStringLiteral("/empty.xml");
    const QString text = m_dir->path() + QStringLiteral("/text.xml");
    QVERIFY(TestSupport::writeFile(empty, QByteArray()));
    QVERIFY(TestSupport::writeFile(text, "no element"));
    // Each entry ends the call at another point: nothing to read, no element, a folder, no file,
    // no used group, and last a preset that is read to the end. The lambda relies on that last one
    // for its null record.
    const QStringList files{empty,
                            text,
                            m_dir->path(),
                            m_dir->path() + QStringLiteral("/missing.xml"),
                            PresetFolders::fixture(QStringLiteral("unused_vertical.xml")),
                            PresetFolders::fixture(QStringLiteral("mixed_groups.xml"))};
    // A QVERIFY in here returns from the lambda only. The failure is still recorded, but the rest
    // of the test goes on.
    const auto callAll = [&] {
        for (const QString& file : files) {
            TPresetQuickInfo info;
            client->QueryPresetQuickInfo(file, &info);
        }
        QVERIFY(!client->QueryPresetQuickInfo(QString(), nullptr));
        QVERIFY(!client->QueryPresetQuickInfo(files.last(), nullptr));
        TPresetQuickInfo info;
        QVERIFY(!client->QueryPresetQuickInfo(QString(), &info));
    };
    // One round before measuring, so that memory allocated once and kept, such as caches filled on
    // first use, is part of the starting value and does not count as growth.
    callAll();
    const int filesBefore = openFileCount(files);
    const qint64 bytesBefore = allocatedBytes();
    // With six files this makes 166 rounds, or 996 calls with a file and a record, besides the
    // three refused ones in each round.
    for (int call = 0; call < 1000 / int(files.size()); ++call)
        callAll();
    QCOMPARE(openFileCount(files), filesBefore);
    const qint64 grown = allocatedBytes() - bytesBefore;
    // The limit leaves room for ordinary changes in the heap. Spread over 166 rounds it is about
    // 1.5 KiB a round, so losing even a small tree each time would go over it.
    QVERIFY2(grown < 256 * 1024, qPrintable(QString::number(grown)));
}

void TestPresetOperations::quickInfoNamesWhatTheMeterLacks_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("incompatibility");
    QTest::newRow("loadable") << "meter_horizontal.xml" << QByteArray() << QByteArray() << QString();
    // Without its opening bracket the pattern matches an opening and a closing tag alike. Both are
    // replaced, so the element stays well formed and only its name is new to the meter.
    QTest::newRow("SDI input") << "meter_horizontal.xml" << QByteArray("analog>") << QByteArray("sdi>")
                               << "Required input domain interface not found: sdi";
    QTest::newRow("unknown loudness standard") << "meter_horizontal.xml" << QByteArray("<Name>EBU</Name>")
                                               << QByteArray("<Name>NOPE</Name>")
                                               << "Required loudness type not found: NOPE";
    // The version alone would stop this preset from loading, yet the text stays empty, because the
    // summary speaks only of inputs, standards and the like.
    QTest::newRow("another version is not asked") << "version_conflict.xml" << QByteArray() << QByteArray() << QString();
}

// The summary says what the running meter model lacks to load the preset, as loading it
// would; its header (version, orientation, screen) is left out.
void TestPresetOperations::quickInfoNamesWhatTheMeterLacks()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, incompatibility);
    CInstrumentsClient* client = load(1);
    QVERIFY(client);
    QByteArray content = TestSupport::readFile(PresetFolders::fixture(fixture));
    if (!from.isEmpty()) {
        // Guards against a changed fixture: without the text to replace, the row would go on with
        // an unchanged preset.
        QVERIFY(content.contains(from));
        content.replace(from, to);
    }
    const QString file = m_dir->path() + QStringLiteral("/checked.xml");
    QVERIFY(TestSupport::writeFile(file, content));
    TPresetQuickInfo info = callerRecord(false);
    // Filled beforehand, so the rows that expect an empty text prove that the call cleared the
    // field. The call succeeds even when something is lacking, so this text and not the result
    // tells whether the preset can be loaded.
    info.incompatibility = QStringLiteral("caller");
    QVERIFY(client->QueryPresetQuickInfo(file, &info));
    QCOMPARE(info.incompatibility, incompatibility);
}

void TestPresetOperations::screenshotModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("perInstrument");
    QTest::addColumn<bool>("asIs");
    QTest::newRow("as is") << "NoSpecialDspValues" << false << true;
    QTest::newRow("empty") << "" << true << false;
    // Differs from the known word only in its first letter: the comparison minds the case, and any
    // other text falls back to a picture per instrument.
    QTest::newRow("other text") << "noSpecialDspValues" << true << false;
}

void TestPresetOperations::screenshotModes()
{
    QFETCH(QString, mode);
    QFETCH(bool, perInstrument);
    QFETCH(bool, asIs);
    CInstrumentsClient client;
    QVERIFY(client.MakeScreenShotFromInstrument(mode, QString()));
    QVERIFY(g_pFakeScreenshot);
    QCOMPARE(g_pFakeScreenshot->isPerInstrument(), perInstrument);
    QCOMPARE(g_pFakeScreenshot->asIs(), asIs);
    // The call only prepares the screenshot and returns. Nothing is painted yet, which is why a
    // client that was never started is enough here.
    QVERIFY(!g_pFakeScreenshot->isRendered());
}

void TestPresetOperations::previewShowsNewPreset_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("landscape") << true << "BETA" << QSize(480, 272);
    QTest::newRow("portrait") << false << "TALL" << QSize(272, 480);
}

// The buffers shown before hold a marker colour: a preview made only of repaints would
// show it, one painted from the new preset first does not.
void TestPresetOperations::previewShowsNewPreset()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Started in the orientation of the preset, since the raster view would refuse TALL on a
    // horizontal screen and no preview of it would be made.
    CInstrumentsClient* client = load(0, horizontal);
    QVERIFY(client);
    // The cast comes before the multiplication, so the product is computed in 64 bits.
    const long long pixels = (long long)g_physical_screen_x_res * g_physical_screen_y_res;
    for (uint32_t* buffer : {g_fb, g_fb2, g_fb3})
        std::fill(buffer, buffer + pixels, Marker);
    QString file = presetFile(name, horizontal);
    QVERIFY(client->MakeScreenShotFromPreset(&file));
    // The picture is finished when the call returns. No repaint is forced here, unlike in
    // previewFolderReplacedByFile().
    QVERIFY(!isScreenshotPending());
    QImage preview(file + QStringLiteral(".png"));
    QCOMPARE(preview.size(), size);
    // A loaded PNG may come in another pixel format. The search below needs 32-bit words with the
    // alpha in the top byte, as in Marker.
    preview = preview.convertToFormat(QImage::Format_ARGB32);
    // Rows of 32-bit pixels have no padding, so the image can be searched as one run of words: 480
    // x 272 gives 130560 of them.
    const auto* begin = reinterpret_cast<const uint32_t*>(preview.constBits());
    QVERIFY(std::find(begin, begin + preview.width() * preview.height(), Marker) == begin + preview.width() * preview.height());
    // Kept in the build folder for a look after the run, since the work folder is deleted by
    // cleanup(). The row's tag is part of the name, as in preset-preview-landscape.png, so the two
    // rows do not overwrite each other.
    const QString artifacts = TestSupport::buildPath("test-artifacts/screenshots");
    QDir().mkpath(artifacts);
    QVERIFY(preview.save(artifacts + QStringLiteral("/preset-preview-") + QTest::currentDataTag() + ".png"));
}

QUILLON_TEST(TestPresetOperations)

} // namespace PresetOperationsTest

#include "tst_presetoperations.moc"
