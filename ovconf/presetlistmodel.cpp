/*
 * Serves the presets to the view and carries out renames and deletions on the files behind them. A
 * rename runs through setData: the checks, the plug-in's rename, the logo and the old cover in
 * moveCompanions, then a delayed rebuild of the list. A deletion runs through removeRows, which
 * records the files that could not be removed until takeFailedRemovals fetches them.
 */
#include "ovconf/presetlistmodel.h"

#include "ovconf/coverlistitempreset.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/keypresseater.h"
#include "ovconf/modalmessage.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/settings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <utility>

namespace {

// The preset list is rebuilt this long after an accepted rename, once the plug-in has
// written the renamed preset.
constexpr int s_renameRelistDelayMs = 500;

QSize halfSizeRoundedUp(const QSize& size)
{
    // Adding 1 before the division rounds up: 481 x 272 gives 241 x 136.
    return QSize((size.width() + 1) / 2, (size.height() + 1) / 2);
}

// The cover composed for the upload: the preview's name without ".XML" (NAME.png).
QString coverFileOf(const QString& previewFile)
{
    return QString(previewFile).remove(QStringLiteral(".XML"));
}

// The preset's own logo follows its renamed preset file (the upper-case name + ".XML"
// in the same folder). A move that fails, as when another file holds the new name,
// leaves both files as they were. The old cover shows the old name and goes; the next
// upload composes the new one.
void moveCompanions(const CoverListItemPreset& preset, const QString& newName)
{
    const QString presetFile = preset.getPresetFileName();
    const QString folder = QFileInfo(presetFile).absolutePath() + QLatin1Char('/');
    const QString oldLogo = GetLogoFileForPreset(presetFile);
    // For the new name "Hall" this is HALL.logo.png, beside HALL.XML.
    const QString newLogo = GetLogoFileForPreset(folder + newName.toUpper() + QStringLiteral(".XML"));
    FileLayer& files = FileLayer::instance();
    // Equal paths need no move, as when only the letter case of a capital file name's preset
    // changes. A target that exists in any form is left alone and the move is logged as failed.
    if (oldLogo != newLogo && files.kind(oldLogo) == FileLayer::File
        && (files.kind(newLogo) != FileLayer::Missing || !files.rename(oldLogo, newLogo)))
        qDebug().noquote() << "Couldn't move the preset logo" << oldLogo << "to" << newLogo;
    rmFile(coverFileOf(preset.getPresetPreviewFileName()));
}

} // namespace

PresetListModel::PresetListModel(QObject* parent)
    : CoverListModel(parent)
{
}

CoverListItemPreset* PresetListModel::getPreset(const QModelIndex& index) const
{
    return static_cast<CoverListItemPreset*>(itemAt(index));
}

QVariant PresetListModel::data(const QModelIndex& index, int role) const
{
    // Answered before the index is looked at, so an invalid index gets it too.
    if (role == ModelKindRole)
        return 0;
    const CoverListItemPreset* preset = getPreset(index);
    if (!preset)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // The view counts from 1: row 0 named Hall reads "1. Hall", while an item without a file
        // gets no number. EditRole gives the bare name, so the number does not slip into a rename.
        if (preset->getPresetFileName().isEmpty())
            return preset->getName();
        return QStringLiteral("%1. ").arg(index.row() + 1) + preset->getName();
    case Qt::DecorationRole:
        // The delegate sets the blocker only while it paints the loaded preset's row.
        if (index.column() == 0 && g_dirtyLogoBlocker && !preset->getPresetLogo().isNull())
            return QIcon(QPixmap::fromImage(preset->getPresetLogo()));
        return CoverListModel::data(index, role);
    case Qt::EditRole:
        return preset->getName();
    case CoverSizeRole:
        return halfSizeRoundedUp(preset->getCover().size());
    case PresetFileRole:
        return preset->getPresetFileName();
    case HorizontalRole:
        return preset->isHorizontal();
    case LogoRole:
        return preset->getPresetLogo();
    default:
        return CoverListModel::data(index, role);
    }
}

// Answers false on each path, the accepted rename included: the view catches up through the
// delayed rebuild of the list, not through a change signal sent from here.
bool PresetListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    CoverListItemPreset* preset = getPreset(index);
    if (role != Qt::EditRole || !preset)
        return false;
    // An unchanged name ends quietly, before a check could show a message.
    if (value == QVariant(preset->getName()))
        return false;
    const QString name = value.toString();
    // The plug-in would keep the old name and its answer is not fixed; nothing to ask.
    if (name.isEmpty())
        return false;
    // The vanished file is tested first, since the other messages would concern a preset that is
    // no longer there. The first refusal ends the chain, so the user sees one kind of message.
    if (refuseVanishedPreset(preset->getPresetFileName()) || refuseUnusableName(name)
        || refuseDuplicateName(*preset, name))
        return false;
    // A refusal here leaves the logo, the cover, the unsaved mark and the item's name as they
    // were.
    if (!g_App || !g_App->RenamePreset(preset->getPresetFileName(), name))
        return false;
    moveCompanions(*preset, name);
    markConfigurationUnsaved();
    preset->setName(name);
    g_App->updatePresetListLater(s_renameRelistDelayMs);
    return false;
}

bool PresetListModel::refuseDuplicateName(const CoverListItemPreset& edited, const QString& name) const
{
    // The edited preset is left out of the count, so changing only its letter case, Hall to HALL,
    // is no duplicate.
    const int duplicates = countPresetsNamed(name, edited.isHorizontal(), &edited);
    for (int i = 0; i < duplicates; ++i)
        showDuplicateNameMessage();
    return duplicates > 0;
}

int PresetListModel::countPresetsNamed(const QString& name, bool horizontal, const CoverListItemPreset* leftOut) const
{
    const QString upperName = name.toUpper();
    int count = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const CoverListItemPreset* preset = getPreset(index(row));
        // Letter case is ignored, and the same name in the other orientation doesn't count: Hall
        // and HALL clash when both are horizontal or both vertical.
        if (preset != leftOut && preset->isHorizontal() == horizontal && preset->getName().toUpper() == upperName)
            ++count;
    }
    return count;
}

void PresetListModel::showDuplicateNameMessage()
{
    showModalMessage(QMessageBox::Information, tr("Name error"), tr("Can't use duplicate names for multiple presets."),
                     QMessageBox::Ok);
}

// The name becomes the preset's file names: it is checked whole, pasted text included.
bool PresetListModel::refuseUnusableName(const QString& name, const QString& importedFile)
{
    if (isAllowedFileName(name))
        return false;
    qDebug().noquote() << "Refused preset name" << name << importedFile;
    QString text = tr("A preset name can't begin with a dot or hold any of the characters \\ / : * ? \" < > |.");
    // An import says which file it refused; a rename gives none, as the user has just typed the
    // name.
    if (!importedFile.isEmpty())
        text = tr("%1 was not imported. %2").arg(QDir::toNativeSeparators(importedFile), text);
    showModalMessage(QMessageBox::Information, tr("Name error"), text, QMessageBox::Ok);
    return true;
}

bool PresetListModel::refuseVanishedPreset(const QString& presetFile)
{
    // A folder or a dangling link of that name counts as gone too.
    if (QFileInfo(presetFile).isFile())
        return false;
    qDebug().noquote() << "The preset file" << presetFile << "is gone";
    showModalMessage(QMessageBox::Warning, tr("Preset gone"),
                     tr("The preset file %1 is gone: something outside the Pravik removed it. The list shows the "
                        "presets on disk again.")
                         .arg(QDir::toNativeSeparators(presetFile)),
                     QMessageBox::Ok);
    // No rename is under way here, so the list need not wait for the plug-in to write.
    if (g_App)
        g_App->updatePresetListLater(0);
    return true;
}

bool PresetListModel::removeRows(int row, int, const QModelIndex&)
{
    // The count and the parent are ignored: one call deletes one preset, the one at the row.
    const CoverListItemPreset* preset = getPreset(index(row));
    if (!preset)
        return false;
    const QString previewFile = preset->getPresetPreviewFileName();
    // The preset file decides: if it can't be removed, the row and the other files stay too. Once
    // it is gone the row goes as well, and a preview, cover or logo that stays behind is merely
    // recorded in m_failedRemovals.
    if (!removeFile(preset->getPresetFileName()))
        return false;
    removeFile(previewFile);
    removeFile(coverFileOf(previewFile));
    removeFile(GetLogoFileForPreset(preset->getPresetFileName()));
    // Last, because the lines above still read the item.
    removeItem(row);
    return true;
}

bool PresetListModel::removeFile(const QString& path)
{
    FileLayer& files = FileLayer::instance();
    // A file already missing counts as removed, so a preset without a logo is no failure.
    if (files.kind(path) == FileLayer::Missing || rmFile(path))
        return true;
    qWarning().noquote() << "Can't remove" << path << files.lastError();
    m_failedRemovals.append({path, files.lastError()});
    return false;
}

QList<FailedWrite> PresetListModel::takeFailedRemovals()
{
    // The list is emptied as it is handed over, so a failure is handed out once.
    return std::exchange(m_failedRemovals, {});
}

Qt::ItemFlags PresetListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable
        | Qt::ItemIsEnabled;
}

// The model gets a copy of its own, so the caller's item is left untouched. A cover that can't be
// loaded is logged and answered with false, but the row is added all the same.
bool PresetListModel::AddItem(const CoverListItemPreset& item)
{
    auto* copy = new CoverListItemPreset(item);
    if (g_App)
        copy->setCover(g_App->loadRessourceImage(copy->getPresetPreviewFileName()));
    const bool coverLoaded = !copy->getCover().isNull();
    if (!coverLoaded)
        qDebug() << "Couldn't get Cover";
    appendItem(copy);
    if (g_App)
        copy->setIcon(g_App->loadRessourceIcon(copy->isHorizontal() ? QStringLiteral("Res/Slider_horz.png")
                                                                    : QStringLiteral("Res/Slider_vert.png")));
    return coverLoaded;
}
