#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// "Presets": the presets of one preset folder as numbered buttons. The mode, fixed at
// construction, decides what a press does: manage (edit, duplicate or delete by the
// chosen action), load (and close the menu), import from the USB stick into the
// internal folder, or export the other way. Every show reads the folder again. GUI
// thread only.
class PresetsMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(PresetsMenu)

    QUILLON_COMMAND_BUTTONS(PresetsMenu)

public:
    enum Mode : int {
        ModeManage = 0,
        ModeLoad = 1,
        ModeImport = 2,
        ModeExport = 3,
    };
    // What a press does in the manage mode.
    enum Action : int {
        ActionEdit = 0,
        ActionDuplicate = 1,
        ActionDelete = 2,
    };

    explicit PresetsMenu(Mode mode);
    ~PresetsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    void updateMainButtons() override;

    void onNew();
    void onEdit();
    void onDuplicate();
    void onDelete();
    void onIntern();
    void onDirectory();
    // index is the button's position in the names of the last build.
    void onPreset(int index);

    // True for "DEFAULT" and for a preset whose file in the selected store passes the
    // compatibility test; otherwise shows why and returns false.
    bool isValidPreset(const QString& name);
    static void showIncompatiblePresetMessage(const QString& reason);
    // Copy one preset file over another, whole or not at all, and report the outcome
    // on a message page; the target keeps its bytes when anything fails.
    static void importPreset(const QString& stickPath, const QString& internalPath);
    static void exportPreset(const QString& internalPath, const QString& stickPath);
    // Takes an answered question off the history and rebuilds the page below it;
    // false when the question is no longer there (an answer given twice).
    static bool leaveQuestion();

    Mode getMode() const { return mode; }
    int getAction() const { return action; }
    int getLimit() const { return limit; }
    QStringList getNames() const { return names; }

private:
    // Fills names and, for the import, stickFiles.
    void readNames();
    void addToolbar(int shownCount);
    void addPresetButtons(int shownCount);
    void setAction(int value);
    // fileName: the stick's file, as stored.
    void importAt(const QString& fileName);
    void exportAt(const QString& name);
    void loadAt(const QString& name);
    void editAt(const QString& name);
    void duplicateAt(const QString& name);
    void deleteAt(const QString& name);
    void showLoadingNotice();
    // Rebuilds the page, or brings a new list back when a preset load took this one
    // off the history.
    void rebuild();

    // The entries of the last build: the preset names, or for the import the labels of
    // the stick's files, whose names stickFiles holds at the same index.
    QStringList names;
    QStringList stickFiles;
    int action = ActionEdit;
    Mode mode;
    int limit;
};
