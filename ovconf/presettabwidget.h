#pragma once

#include "ovconf/coverlisttabwidget.h"

#include <QList>
#include <QString>

class PresetListModel;
class QAbstractItemModel;
class QPushButton;

// Set when a new preset was just made here; the instrument page consumes it.
extern bool g_bIsNewPreset;

// The page of the presets scene: the presets of the working configuration, both
// orientations together, with buttons to create, import, duplicate and delete them.
// Loading and creating go through the plug-ins; files are copied and deleted by the
// folder functions. Every change of the preset set ends in a delayed list update.
// GUI thread only.
class PresetTabWidget : public CoverListTabWidget
{
    Q_OBJECT

public:
    // At most this many presets, both orientations together, are created or duplicated.
    static constexpr int s_maxPresets = 32;

    explicit PresetTabWidget(QWidget* parent = nullptr);
    ~PresetTabWidget() override;

    // The template of the orientation copied into the working folder under the name and
    // loaded by the plug-ins, which save it as a preset of that name; the new-preset
    // dialog's logo goes with it. False when no template or working folder is there.
    static bool newPresetFromTemplate(const QString& name, bool horizontal);
    // True, after a message, when the list holds the most presets allowed.
    bool isTooManyPresets();
    // The entry now at the removed row, else the one before it, else an invalid index.
    QModelIndex findNextValidItem(const QModelIndex& removed) const;
    // Refills a preset model from the menu plug-in's list; empty without it.
    void LoadPresetList(QAbstractItemModel* model);
    // New, load, copy and delete, in that order.
    QList<QPushButton*> buttons() const { return m_buttons; }

signals:
    void switchToInstrumentTab();
    void screenRotation(bool horizontal);

public slots:
    void openNewPreset();
    // Imports preset files chosen in a file dialog into the working folder.
    void loadPresetFile();
    void doubleClicked(const QModelIndex& index) override;
    void doubleClickedCover(const QModelIndex& index);
    // Refills the list and selects the entry of the preset file.
    void reloadModel(const QString& presetFile, bool reloadPreviews);
    // Asks, deletes the current preset's files and loads the next preset.
    void removeCurrentItem();
    void duplicateCurrentItem();
    void updateContent() override;
    // Selects the entry of the preset file and centres it in the list.
    void setToPreset(const QString& presetFile);

protected:
    void initModel() override;
    void setupView() override;
    bool enableItemDelegate() override { return true; }

private:
    PresetListModel* presetModel() const;
    // True, after a message, when the name is not usable or taken in the orientation.
    bool refuseName(const QString& name, bool horizontal) const;
    // Makes the entries of the preset file current; true when one was found.
    bool selectPreset(const QString& presetFile);
    bool importPreset(const QString& file);
    // Asks before an import replaces the preset of its name in the folder.
    static bool mayReplacePreset(const QString& imported, const QString& folder);
    static void warnNotImported(const QString& text);

    QList<QPushButton*> m_buttons;
};
