/*
 * Builds the root page from two constant tables whose entries join a label, a MainMenu method and
 * a test that decides whether the button appears. show() runs the tests anew each time, so a
 * stick, marker file or preset change is seen at the next build. The button methods create a page
 * and hand it to open(), which passes it to the menu frame or deletes it. A successful settings
 * import leaves a flag in this object, and the next show() acts on it before building anything.
 */
#include "mainmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/usbstickfolder.h"
#include "menu/debugmenu.h"
#include "menu/infomenu.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menu/systemmenu.h"
#include "menu/viewmenu.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// The internal folder of an orientation takes no more imports once it holds this many.
constexpr int InternalPresetLimit = 32;

// Stands in the table for entries without a condition, so addEntries can call the test of each
// entry without checking for null.
bool always()
{
    return true;
}

// A preset the operator made or loaded, not the built-in empty one.
bool isCurrentPresetEditable()
{
    return g_configManager.getPresetName() != QLatin1String("DEFAULT") && g_configManager.getPresetState() != 0;
}

bool hasRoomForImport()
{
    // Counts the internal presets of the current path only. With 31 names the import is still
    // offered; with 32 it disappears until one is removed.
    return g_configManager.getInternalPresetNames(ForcePresetPathCurrent).size() < InternalPresetLimit;
}

bool hasGlobalExport()
{
    return QFileInfo::exists(getGlobalExportFilename());
}

// A marker file at the top of the mounted stick.
QString stickMarker(const char* name)
{
    return getUsbStickMountPath() + QLatin1Char('/') + QLatin1String(name);
}

// The text stays untranslated in the table and goes through tr() when the button is made. The test
// is a plain function, as it needs nothing from the page.
struct Entry
{
    const char* text;
    void (MainMenu::*action)();
    bool (*offered)();
};

// Table order is button order. The context in QT_TRANSLATE_NOOP has to stay "MainMenu", the one
// the class's tr() looks up, or the labels would show untranslated.
const Entry s_firstColumn[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "System"), &MainMenu::onSystemMenu, always},
    {QT_TRANSLATE_NOOP("MainMenu", "Preset Management"), &MainMenu::onEditPresetMenu, always},
    {QT_TRANSLATE_NOOP("MainMenu", "Edit Current Preset"), &MainMenu::onCurrentPreset, isCurrentPresetEditable},
    {QT_TRANSLATE_NOOP("MainMenu", "Edit Current View"), &MainMenu::onCurrentView, isCurrentPresetEditable},
    {QT_TRANSLATE_NOOP("MainMenu", "Info"), &MainMenu::onInfoMenu, always},
    {QT_TRANSLATE_NOOP("MainMenu", "Debug Menu"), &MainMenu::onDebugMenu, isDebugMenuAvailable},
    {QT_TRANSLATE_NOOP("MainMenu", "Board Setup"), &MainMenu::onBoardSetup, isBoardSetupMenuAvailable},
};

// Offered only while a stick is mounted.
const Entry s_secondColumn[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "Export Preset"), &MainMenu::onExportPresetMenu, always},
    {QT_TRANSLATE_NOOP("MainMenu", "Import Preset"), &MainMenu::onImportPresetMenu, hasRoomForImport},
    {QT_TRANSLATE_NOOP("MainMenu", "Export System Settings"), &MainMenu::onExportSystemPreset, always},
    {QT_TRANSLATE_NOOP("MainMenu", "Import System Settings"), &MainMenu::onImportSystemPreset, hasGlobalExport},
};

} // namespace

QString getGlobalExportFilename()
{
    // Joined without a separator, unlike stickMarker, so the folder path has to bring its own
    // trailing slash. Export, import and the test that offers the import all use this name and so
    // agree on the file.
    return getUsbStickPathWithoutOvSuffix() + QStringLiteral("global-preset.xml");
}

bool isDebugMenuAvailable()
{
    TRACE_FUNCTION();
    // The tests run from cheapest to dearest: the setting, the working folder, then the stick.
    // Either of the first two answers without the stick being looked at or anything printed.
    if (g_globalConfig && g_globalConfig->isDebug())
        return true;
    if (QFileInfo::exists(QDir::current().absoluteFilePath(QStringLiteral("qor-debug.txt"))))
        return true;
    if (!isUsbStickMounted())
        return false;
    const QString marker = stickMarker("qor-debug.txt");
    std::printf(" Stick is mounted path %s\n", qPrintable(getUsbStickMountPath()));
    std::printf("searching file at %s\n", qPrintable(marker));
    const bool found = QFileInfo::exists(marker);
    if (!found)
        std::printf("no qor-debug.txt found \n");
    // Pushes the search messages out at once, since standard output may be buffered when it is not
    // a terminal.
    std::fflush(stdout);
    return found;
}

bool isBoardSetupMenuAvailable()
{
    TRACE_FUNCTION();
    // The mount test comes first, so no marker path is built or looked up without a stick.
    return isUsbStickMounted() && QFileInfo::exists(stickMarker("qor-board-setup.txt"));
}

MainMenu::MainMenu()
{
    TRACE_FUNCTION();
}

MainMenu::~MainMenu()
{
    TRACE_FUNCTION();
}

void MainMenu::show()
{
    TRACE_FUNCTION();
    // Tested before any content is made, so the reboot is asked for as soon as the page comes
    // back.
    if (rebootPending)
        quillon::reboot();
    createMainAndDetailContent(false);
    if (mainContent)
        addEntries(mainContent, false);
    // The first column needs only its widget, the second a mounted stick as well; without one the
    // detail side stays empty.
    if (detailContent && isUsbStickMounted())
        addEntries(detailContent, true);
    finishContent();
}

void MainMenu::addEntries(Widget* column, bool second)
{
    // Both pointers have to come from the same table, as the loop runs from one to the other. The
    // tables differ in length, seven entries against four, so the end is taken from the array and
    // not from a fixed count.
    const Entry* begin = second ? std::begin(s_secondColumn) : std::begin(s_firstColumn);
    const Entry* end = second ? std::end(s_secondColumn) : std::end(s_firstColumn);
    for (const Entry* entry = begin; entry != end; ++entry) {
        if (entry->offered())
            addButton(column, tr(entry->text), entry->action);
    }
}

QString MainMenu::getTitle()
{
    return tr("Main Menu");
}

QString MainMenu::getHelpName()
{
    return QStringLiteral("MainMenu");
}

void MainMenu::onSystemMenu()
{
    TRACE_FUNCTION();
    open(new SystemMenu);
}

void MainMenu::onEditPresetMenu()
{
    TRACE_FUNCTION();
    open(new PresetsMenu(PresetsMenu::ModeManage));
}

void MainMenu::onCurrentPreset()
{
    TRACE_FUNCTION();
    open(new PresetMenu);
}

void MainMenu::onCurrentView()
{
    TRACE_FUNCTION();
    open(new ViewMenu);
}

void MainMenu::onInfoMenu()
{
    TRACE_FUNCTION();
    open(new InfoMenu);
}

void MainMenu::onDebugMenu()
{
    TRACE_FUNCTION();
    open(new DebugMenu);
}

void MainMenu::onBoardSetup()
{
    TRACE_FUNCTION();
}

void MainMenu::onExportPresetMenu()
{
    TRACE_FUNCTION();
    open(new PresetsMenu(PresetsMenu::ModeExport));
}

void MainMenu::onImportPresetMenu()
{
    TRACE_FUNCTION();
    open(new PresetsMenu(PresetsMenu::ModeImport));
}

// Successful only with the file on the stick: a pulled or read-only stick, or a folder
// that cannot be made on it, fails with its reason, and nothing is written elsewhere.
void MainMenu::onExportSystemPreset()
{
    TRACE_FUNCTION();
    QString reason;
    // The chain stops at the first failure: no folder is prepared without settings, and no file is
    // written unless the folder is ready. Both steps share one reason, which therefore belongs to
    // the step that failed; without settings it stays empty.
    const bool written = g_globalConfig && prepareUsbStickFolder(getUsbStickPathWithoutOvSuffix(), &reason)
        && g_globalConfig->saveGlobalExport(getGlobalExportFilename(), &reason);
    open(new MessageMenu(written ? tr("System Preset Export successful")
                                 : MessageMenu::withReason(tr("System Preset Export failed"), reason)));
}

// The settings file is written only once the whole import was taken, and only a written
// file is worth the reboot.
void MainMenu::onImportSystemPreset()
{
    TRACE_FUNCTION();
    const bool imported = g_globalConfig && g_globalConfig->loadGlobalImport(getGlobalExportFilename()) &&
                          g_globalConfig->save(false);
    if (!imported) {
        open(new MessageMenu(tr("System Preset Import failed")));
        return;
    }
    // Kept in this page object, so the reboot waits until this same page is shown again and the
    // operator can read the message first.
    rebootPending = true;
    open(new MessageMenu(tr("System Preset Import successful\nPress Back to reboot")));
}

// The frame takes the page; without a frame nobody would.
void MainMenu::open(MenuScreen* page)
{
    if (!g_menuFrame) {
        delete page;
        return;
    }
    g_menuFrame->showMenuScreenAndAddToHistory(page);
}
