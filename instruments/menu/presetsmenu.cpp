/*
 * Lists the stored presets as numbered buttons and acts on the pressed one by the page's mode:
 * import, export, load, or manage, where the toolbar's action picks edit, duplicate or delete.
 * show() reads the names, caps them at the limit and gives each button its position, which
 * onPreset() looks up in the same list. Import and export check the paths, ask before replacing a
 * file, and copy through copyPresetFile(), which reads the whole source before it writes. Their
 * outcome is shown as a message on top of the page.
 */
#include "menu/presetsmenu.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/usbstickfolder.h"
#include "menu/deletequestionevent.h"
#include "menu/directoryselectionmenu.h"
#include "menu/exportquestionevent.h"
#include "menu/importquestionevent.h"
#include "menu/numberedbuttoncolumns.h"
#include "menu/presetmenu.h"
#include "menu/presetselectevent.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "menubase/subtitle.h"
#include "menubase/verticallayout.h"
#include "utility/atomicfilewrite.h"
#include "utility/configurationchanges.h"
#include "utility/storedfile.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The limit caps the buttons shown and is also the count at which New and Duplicate disappear from
// the toolbar.
constexpr int FullLimit = 32;
constexpr int SmartLargerModelLimit = 6;
constexpr int NumberLabelPercent = 12;
constexpr int NoticeBorder = 6;

const char* const DefaultPresetName = "DEFAULT";

// Compares exactly, case included.
bool isDefault(const QString& name)
{
    return name == QLatin1String(DefaultPresetName);
}

bool isInternalStore()
{
    // Without a global configuration the internal store is assumed.
    return !g_globalConfig || g_globalConfig->isInternalPreset();
}

QString internalFolder()
{
    return g_configManager.getInternalPresetPath(ForcePresetPathCurrent);
}

QString stickFolder()
{
    return g_configManager.getExternalPresetPath(ForcePresetPathCurrent);
}

// Takes ownership of the page: the frame gets it, or it is deleted here. Callers can therefore
// pass a new page without looking for a frame first.
void showPage(MenuScreen* page)
{
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(page);
    else
        delete page;
}

void showMessage(const QString& text)
{
    showPage(new MessageMenu(text));
}

void ask(const QuestionEventPtr& event, const QString& text)
{
    showPage(new QuestionMenu(event, text));
}

// The source's bytes over the target, whole or not at all, into a folder that is there,
// noted among the configuration's changes; the file systems are flushed after a write.
// reason receives why a write failed.
bool copyPresetFile(const QString& source, const QString& target, QString* reason)
{
    // An empty path or a failed read returns false with reason untouched; only the write can fill
    // it.
    if (source.isEmpty() || target.isEmpty())
        return false;
    StoredRead read = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(source, storedFileKindOf(source), &read);
    // Tested before the target is touched, so a source that cannot be read leaves the old target
    // as it was.
    if (read != StoredRead::Read) {
        printf("PresetsMenu: can't read %s\n", qPrintable(source));
        return false;
    }
    if (!writeFileAtomically(target, bytes, reason))
        return false;
    // Reached only after a successful write, so a failed copy is not noted as a change.
    noteConfigurationFileWritten(target, bytes);
    fileSync();
    return true;
}

// The label of each file: its preset name, or where files differ only in case
// ("p-01.xml", "P-01.XML"), the file name, so that each shows which file it takes.
QStringList labelsOf(const QStringList& files)
{
    QStringList names;
    // All names are needed before the first label, because each is counted in the whole list: a
    // count of 2 gives both entries their file names, a count of 1 keeps the preset name. Labels
    // and files stay in the same order, so one index serves both.
    for (const QString& file : files)
        names.append(ConfigManager::getPresetName(file));
    QStringList labels;
    for (qsizetype index = 0; index < files.size(); ++index)
        labels.append(names.count(names.at(index)) > 1 ? files.at(index) : names.at(index));
    return labels;
}

} // namespace

// The limit is settled once, when the page is made; without a global configuration it is the full
// 32.
PresetsMenu::PresetsMenu(Mode mode)
    : mode(mode)
    , limit(isOv68() && g_globalConfig && g_globalConfig->isSmartDevice() ? SmartLargerModelLimit : FullLimit)
{
    TRACE_FUNCTION();
}

PresetsMenu::~PresetsMenu()
{
    TRACE_FUNCTION();
}

QString PresetsMenu::getTitle()
{
    switch (mode) {
    case ModeImport:
        return tr("Import Preset");
    case ModeExport:
        return tr("Export Preset");
    // Load and manage share this title, which follows the store in use, since both can switch
    // between the stores.
    default:
        return isInternalStore() ? tr("Internal Presets") : tr("External Presets");
    }
}

QString PresetsMenu::getHelpName()
{
    return QStringLiteral("PresetsMenu");
}

void PresetsMenu::updateMainButtons()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getBackButton())
        return;
    // Load mode hides Back, and OvLibMode is told the same value, so that both agree. Save shows
    // only while managing a changed preset; Cancel and Help stay visible in each mode.
    const bool back = mode != ModeLoad;
    g_menuFrame->getBackButton()->setVisible(back);
    OvLibMode::emitBackButton(back);
    g_menuFrame->getSaveButton()->setVisible(mode == ModeManage && g_configManager.isChanged());
    g_menuFrame->getCancelButton()->setVisible(true);
    g_menuFrame->getHelpButton()->setVisible(true);
}

// Names that cannot name a file inside the folder ("A..B") are not offered. The import
// lists the stick's files themselves, so that files whose names differ only in case
// are each offered and each imports its own.
void PresetsMenu::readNames()
{
    QStringList listed;
    // Import reads from the stick and export from the internal store, whichever store is in use;
    // the other modes ask for the current preset names.
    switch (mode) {
    case ModeImport:
        listed = ConfigManager::getPresetFileNames(stickFolder());
        break;
    case ModeExport:
        listed = g_configManager.getInternalPresetNames(ForcePresetPathCurrent);
        break;
    default:
        listed = g_configManager.getPresetNames(true, ForcePresetPathCurrent);
        break;
    }
    QStringList offered;
    for (const QString& entry : listed) {
        // In import mode an entry is a file name, so the rule is put to the preset name inside it,
        // while the entry itself is kept for the copy.
        const QString name = mode == ModeImport ? ConfigManager::getPresetName(entry) : entry;
        if (ConfigManager::isPresetNameAllowed(name))
            offered.append(entry);
        else
            printf("PresetsMenu: preset name not offered: %s\n", qPrintable(entry));
    }
    // Both lists come from the same entries in the same order, so position n in names is position
    // n in stickFiles. Outside import mode stickFiles is emptied and must not be indexed.
    stickFiles = mode == ModeImport ? offered : QStringList();
    names = mode == ModeImport ? labelsOf(offered) : offered;
}

void PresetsMenu::show()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    readNames();
    const int shownCount = std::min(int(names.size()), limit);
    // A full list has no Duplicate button, so an action chosen earlier falls back to Edit. Without
    // this a press would still try to duplicate, with no button marked. It has to happen before
    // the toolbar is built.
    if (shownCount == limit && action == ActionDuplicate)
        action = ActionEdit;
    clearContentPanel();
    startLocalToolbarAdd();
    addToolbar(shownCount);
    addPresetButtons(shownCount);
    finishContent();
}

void PresetsMenu::addToolbar(int shownCount)
{
    TRACE_FUNCTION();
    const bool manage = mode == ModeManage;
    // shownCount is already capped, so it equals the limit for a full or overlong list: with a
    // limit of 6, both six and nine presets give 6, and New and Duplicate are left out.
    const bool belowLimit = shownCount < limit;
    if (manage && belowLimit)
        createLocalToolbarButton(tr("New"), &PresetsMenu::onNew, false);
    if (manage)
        createLocalToolbarButton(tr("Edit"), &PresetsMenu::onEdit, action == ActionEdit);
    if (manage && belowLimit)
        createLocalToolbarButton(tr("Duplicate"), &PresetsMenu::onDuplicate, action == ActionDuplicate);
    if (manage)
        createLocalToolbarButton(tr("Delete"), &PresetsMenu::onDelete, action == ActionDelete);
    // The label names the store that a press switches to, not the one on screen. Import and export
    // have fixed sides and get no switch.
    if (isUsbStickMounted() && (mode == ModeManage || mode == ModeLoad))
        createLocalToolbarButton(isInternalStore() ? tr("External") : tr("Internal"), &PresetsMenu::onIntern,
                                 false);
    if (g_globalConfig && g_globalConfig->isDebug())
        createLocalToolbarButton(tr("Directory"), &PresetsMenu::onDirectory, false);
}

void PresetsMenu::addPresetButtons(int shownCount)
{
    TRACE_FUNCTION();
    NumberedButtonColumns columns(g_menuFrame->getMenuWindow()->getContentPanel(), tr("Select Preset"), limit);
    const QString current = g_configManager.getPresetName();
    for (int index = 0; index < shownCount; ++index) {
        LabeledButton* button = columns.addButton(index, shownCount, names.at(index), NumberLabelPercent);
        if (!button)
            continue;
        // Green marks the preset that is loaded now.
        if (names.at(index) == current)
            button->setBackgroundColor(QColor(0, 255, 0));
        button->addEvent(createIntEvent(&PresetsMenu::onPreset, index));
    }
    columns.finish();
}

void PresetsMenu::onEdit()
{
    TRACE_FUNCTION();
    setAction(ActionEdit);
}

void PresetsMenu::onDuplicate()
{
    TRACE_FUNCTION();
    setAction(ActionDuplicate);
}

void PresetsMenu::onDelete()
{
    TRACE_FUNCTION();
    setAction(ActionDelete);
}

void PresetsMenu::setAction(int value)
{
    action = value;
    showThis();
}

void PresetsMenu::onIntern()
{
    TRACE_FUNCTION();
    if (g_globalConfig)
        g_globalConfig->setInternalPreset(!g_globalConfig->isInternalPreset());
    // The rebuild reads the names again, now with the changed store setting.
    showThis();
}

void PresetsMenu::onNew()
{
    TRACE_FUNCTION();
    // The groups and the name are replaced before the page is made, because PresetMenu takes the
    // preset's name in its constructor.
    g_configManager.deleteInstrumentGroups();
    g_configManager.createNewPresetName();
    // Back on this page, a press then edits, even if Delete was chosen before.
    action = ActionEdit;
    showPage(new PresetMenu);
}

void PresetsMenu::onDirectory()
{
    TRACE_FUNCTION();
    showPage(new DirectorySelectionMenu);
}

void PresetsMenu::onPreset(int index)
{
    TRACE_FUNCTION();
    // A press from an older build, or past the shown buttons, does nothing.
    if (index < 0 || index >= std::min(int(names.size()), limit)) {
        printf("PresetsMenu::onPreset: no preset %i in the list shown\n", index);
        showThis();
        return;
    }
    // A copy, because the calls below may rebuild the page, and readNames() then replaces the
    // list.
    const QString name = names.at(index);
    switch (mode) {
    case ModeImport:
        // The file name is passed and not the label, which can lack the ending and so would not
        // name the stick's file.
        importAt(stickFiles.at(index));
        return;
    case ModeExport:
        exportAt(name);
        return;
    case ModeLoad:
        loadAt(name);
        return;
    // Only manage mode goes on to the toolbar's action; the other modes have returned.
    case ModeManage:
        break;
    }
    switch (action) {
    case ActionDuplicate:
        duplicateAt(name);
        return;
    case ActionDelete:
        deleteAt(name);
        return;
    default:
        editAt(name);
        return;
    }
}

void PresetsMenu::importAt(const QString& fileName)
{
    TRACE_FUNCTION();
    QDir().mkpath(internalFolder());
    // Joined as plain text, so the folder path has to end with a separator.
    const QString stickFile = stickFolder() + fileName;
    // The target is built from the preset name, so the store's own file naming applies and not the
    // spelling on the stick.
    const QString internalFile
        = ConfigManager::getPresetFilePath(internalFolder(), ConfigManager::getPresetName(fileName));
    if (stickFile.isEmpty() || internalFile.isEmpty()) {
        showMessage(tr("Import failed"));
        return;
    }
    // Checked before the overwrite question, so nobody is asked about a file that would be refused
    // anyway. An empty reason means compatible.
    const QString reason = g_configManager.isCompatible(stickFile, false);
    if (!reason.isEmpty()) {
        showIncompatiblePresetMessage(reason);
        return;
    }
    if (QFileInfo::exists(internalFile)) {
        // The event takes both paths along, and nothing is copied until the question is answered.
        ask(std::make_shared<ImportQuestionEvent>(stickFile, internalFile), tr("Overwrite preset?"));
        return;
    }
    importPreset(stickFile, internalFile);
}

// A stick that cannot take the file fails before the question is asked.
void PresetsMenu::exportAt(const QString& name)
{
    TRACE_FUNCTION();
    QString reason;
    if (!prepareUsbStickFolder(stickFolder(), &reason)) {
        showMessage(MessageMenu::withReason(tr("Export failed"), reason));
        return;
    }
    const QString internalFile = ConfigManager::getPresetFilePath(internalFolder(), name);
    const QString stickFile = ConfigManager::getPresetFilePath(stickFolder(), name);
    if (stickFile.isEmpty() || internalFile.isEmpty()) {
        showMessage(tr("Export failed"));
        return;
    }
    if (QFileInfo::exists(stickFile)) {
        ask(std::make_shared<ExportQuestionEvent>(internalFile, stickFile), tr("Overwrite preset?"));
        return;
    }
    exportPreset(internalFile, stickFile);
}

void PresetsMenu::loadAt(const QString& name)
{
    TRACE_FUNCTION();
    // isValidPreset() has already shown the message, so nothing more is said here.
    if (!isValidPreset(name))
        return;
    // Delayed by a frame, so that the notice is drawn before the load begins.
    if (g_instruments)
        g_instruments->addDelayedEvent(std::make_shared<PresetSelectEvent>(name));
    // With this setting the pressed preset also becomes the startup preset, and the configuration
    // is saved at once, without waiting for the delayed load.
    if (g_globalConfig && g_globalConfig->isUsePowerOffPreset()) {
        g_globalConfig->setStartupPresetName(name);
        g_globalConfig->save(false);
    }
    showLoadingNotice();
}

void PresetsMenu::showLoadingNotice()
{
    TRACE_FUNCTION();
    Group* panel = clearContentPanel();
    panel->setLayout(new VerticalLayout(NoticeBorder, NoticeBorder, NoticeBorder, NoticeBorder));
    // Spacers above and below, and left and right in the row, keep the notice in the middle.
    new ExpandingSpacer(panel);
    auto* row = new Group(panel, new HorizontalLayout(NoticeBorder, NoticeBorder, NoticeBorder, NoticeBorder));
    new ExpandingSpacer(row);
    new Subtitle(row, tr("Loading Preset..."));
    new ExpandingSpacer(row);
    new ExpandingSpacer(panel);
    // Laid out and repainted directly, since finishContent() is not called for the notice.
    panel->doLayout();
    panel->repaint();
}

void PresetsMenu::editAt(const QString& name)
{
    TRACE_FUNCTION();
    // The default preset is tested first, because isValidPreset() accepts it; a press on it does
    // nothing and shows no message.
    if (isDefault(name) || !isValidPreset(name))
        return;
    // Loaded before the page is made, as its constructor reads the preset's name. False asks for
    // no new configuration id, unlike duplicating or loading for use.
    g_configManager.load(name, false);
    showPage(new PresetMenu);
}

// The copy becomes the current preset.
void PresetsMenu::duplicateAt(const QString& name)
{
    TRACE_FUNCTION();
    // Counts the whole list, not only the buttons shown: with a limit of 32, the 32nd preset
    // already refuses a copy.
    if (names.size() >= limit) {
        showThis();
        return;
    }
    g_configManager.load(name, true);
    // The new name must come between load and save: saving first would write to the source's own
    // name.
    g_configManager.createNewPresetName();
    const bool saved = g_configManager.save(g_configManager.getPresetName());
    action = ActionEdit;
    // Rebuilt before a failure is reported, so that the message lies on top of the fresh list.
    rebuild();
    if (!saved)
        showMessage(tr("Preset could not be saved"));
}

void PresetsMenu::deleteAt(const QString& name)
{
    TRACE_FUNCTION();
    if (isDefault(name))
        return;
    // Reset before the question is shown, so that one choice of Delete serves for one preset only.
    action = ActionEdit;
    ask(std::make_shared<DeleteQuestionEvent>(name), tr("Delete preset?"));
}

void PresetsMenu::rebuild()
{
    TRACE_FUNCTION();
    // The page can be redrawn in place only while it is the active one, or when there is no frame
    // to show another in.
    if (!g_menuFrame || g_menuFrame->getActiveMenuScreen() == this) {
        showThis();
        return;
    }
    // Another screen is on top, so a new page with the same mode and action is shown above it.
    auto* page = new PresetsMenu(mode);
    page->action = action;
    showPage(page);
}

bool PresetsMenu::isValidPreset(const QString& name)
{
    TRACE_FUNCTION();
    // Accepted without looking for a file; any other preset is checked by its path in the current
    // store.
    if (isDefault(name))
        return true;
    const QString path = g_configManager.getPresetFilePath(name, ForcePresetPathCurrent);
    const QString reason = g_configManager.isCompatible(path, false);
    if (reason.isEmpty())
        return true;
    showIncompatiblePresetMessage(reason);
    return false;
}

void PresetsMenu::showIncompatiblePresetMessage(const QString& reason)
{
    TRACE_FUNCTION();
    showMessage(tr("Incompatible or invalid preset") + QLatin1Char('\n') + reason);
}

void PresetsMenu::importPreset(const QString& stickPath, const QString& internalPath)
{
    TRACE_FUNCTION();
    printf("import: extern: %s, intern: %s\n", qPrintable(stickPath),
           qPrintable(internalPath));
    QString reason;
    // The order matters: the folder has to exist before the write, and each step runs only if the
    // one before succeeded.
    const bool copied = !internalPath.isEmpty() && QDir().mkpath(QFileInfo(internalPath).path())
        && copyPresetFile(stickPath, internalPath, &reason);
    showMessage(copied ? tr("Import successful") : MessageMenu::withReason(tr("Import failed"), reason));
}

void PresetsMenu::exportPreset(const QString& internalPath, const QString& stickPath)
{
    TRACE_FUNCTION();
    printf("export: extern: %s, intern: %s\n", qPrintable(stickPath),
           qPrintable(internalPath));
    // Again: the stick may have gone while the question was shown.
    QString reason;
    // Either the folder check or the write can fill reason, and the first failure stops the rest,
    // so the message gives the reason of the step that failed.
    const bool copied = !stickPath.isEmpty() && prepareUsbStickFolder(QFileInfo(stickPath).path(), &reason)
        && copyPresetFile(internalPath, stickPath, &reason);
    showMessage(copied ? tr("Export successful") : MessageMenu::withReason(tr("Export failed"), reason));
}

bool PresetsMenu::leaveQuestion()
{
    TRACE_FUNCTION();
    // Guards the deletion below: only a question on top may be removed. False tells the caller
    // that nothing was closed.
    if (!g_menuFrame || !dynamic_cast<QuestionMenu*>(g_menuFrame->getActiveMenuScreen()))
        return false;
    g_menuFrame->deleteLastMenu();
    // Once the question is gone, the active screen is the page beneath it, which is shown again.
    if (MenuScreen* page = g_menuFrame->getActiveMenuScreen())
        g_menuFrame->showMenuScreen(page);
    return true;
}
