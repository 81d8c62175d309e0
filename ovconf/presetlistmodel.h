#pragma once

#include "ovconf/coverlistmodel.h"
#include "ovconf/failedwrite.h"

class CoverListItemPreset;

// The presets of the working folder, numbered in the list, renamed in place and removed
// with their files. GUI thread only.
class PresetListModel : public CoverListModel
{
    Q_OBJECT

public:
    enum PresetRole {
        PresetFileRole = 39,
        HorizontalRole = 41,
        LogoRole = 42,
    };

    explicit PresetListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Renames the row's preset through the menu plug-in; see the .cpp. Always false: the
    // list is rebuilt after an accepted rename instead of being told of the change.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Removes the one preset at the row, with its preset file, preview, cover image and
    // own logo. A preset file that cannot be removed keeps the row and its files; every
    // file that stays is kept for takeFailedRemovals.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // The files the last removals could not remove, with the system's reason.
    QList<FailedWrite> takeFailedRemovals();
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends a copy with its cover loaded from the preview file and its orientation
    // icon. False, with the entry listed all the same, when the cover does not load.
    bool AddItem(const CoverListItemPreset& item);
    // The record of the index's row, still owned by the model; null outside the rows.
    CoverListItemPreset* getPreset(const QModelIndex& index) const;

    // How many presets of the orientation bear the name, in any case, the one left out.
    int countPresetsNamed(const QString& name, bool horizontal, const CoverListItemPreset* leftOut = nullptr) const;
    // The messages of a preset name that cannot be taken.
    static void showDuplicateNameMessage();
    // True, after a message, when the name cannot name a preset's files: the one rule of
    // new, duplicated, renamed and imported presets. The message names the file an
    // import took the name from.
    static bool refuseUnusableName(const QString& name, const QString& importedFile = QString());
    // A preset whose file something outside removed is refused with a message naming
    // the file, and the list is read from the disk again.
    static bool refuseVanishedPreset(const QString& presetFile);

private:
    // Removes an existing file; one that stays is kept as failed.
    bool removeFile(const QString& path);

    QList<FailedWrite> m_failedRemovals;

    // True when another preset of the same orientation bears the name, in any case; one
    // message per such preset.
    bool refuseDuplicateName(const CoverListItemPreset& edited, const QString& name) const;
};
