#include "ovconf/presettabwidget.h"

#include "ovconf/coverflowwidget.h"
#include "ovconf/coverlistitempreset.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/modalmessage.h"
#include "ovconf/newpreset.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/presetextensions.h"
#include "ovconf/presetlistmodel.h"
#include "ovconf/settings.h"
#include "ovconf/unifiedlistwidget.h"

#include "utility/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QVector>
#include <QXmlStreamReader>

bool g_bIsNewPreset = false;

namespace {

struct PresetButtonRow
{
    const char* name;
    const char* toolTip;
    void (PresetTabWidget::*slot)();
};

// The page's top row, left to right.
static const PresetButtonRow s_presetButtons[] = {
    {"NewPreset", QT_TRANSLATE_NOOP("PresetTabWidget", "Add new preset."), &PresetTabWidget::openNewPreset},
    {"LoadPreset", QT_TRANSLATE_NOOP("PresetTabWidget", "Load and add preset."), &PresetTabWidget::loadPresetFile},
    {"CopyPreset", QT_TRANSLATE_NOOP("PresetTabWidget", "Duplicate active preset."),
     &PresetTabWidget::duplicateCurrentItem},
    {"DeletePreset", QT_TRANSLATE_NOOP("PresetTabWidget", "Delete active preset."),
     &PresetTabWidget::removeCurrentItem},
};

const char* const s_buttonStyle =
    "QPushButton { color:rgba(0,0,0,0); border:0; width:31px; height:31px; background-image:} "
    "QPushButton:!hover:!pressed {image: url(:images/Res/PresetButtons/%1.png);} "
    "QPushButton:hover:!pressed {image: url(:images/Res/PresetButtons/%1Over.png); } "
    "QPushButton:pressed {image: url(:images/Res/PresetButtons/%1Down.png);} "
    "QPushButton:hover:pressed {image: url(:images/Res/PresetButtons/%1Down.png);}";

constexpr int s_pageMargin = 11;
constexpr int s_buttonSize = 31;
constexpr int s_listTop = 51;

QString tempLogoFile()
{
    return workingFolder() + QLatin1Char('/') + g_tempLogoFileName;
}

QString presetFileOf(const QModelIndex& index)
{
    return index.data(PresetListModel::PresetFileRole).toString();
}

// "Res/Templates/Temp", "Horz" for a horizontal preset, the meter model, ".xml".
QString presetTemplateName(bool horizontal)
{
    return QStringLiteral("Res/Templates/Temp") + (horizontal ? QStringLiteral("Horz") : QString())
        + (InstrumentsWrappers::IsOv5Sdi() ? QStringLiteral("SDI") : QStringLiteral("Six"))
        + g_presetExtensions.dotAt(PresetExtensions::PresetFile);
}

// A preset file: its root element is "Config". The meter's element-only files are not
// always well-formed XML further in (element names hold spaces), so only the root is read.
bool isPresetFile(const QString& path)
{
    StoredRead read = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(path, StoredFileKind::Preset, &read);
    if (read != StoredRead::Read)
        return false;
    QXmlStreamReader reader(bytes);
    return reader.readNextStartElement() && reader.name() == QLatin1String("Config");
}

// Gives the logo the new-preset dialog left to the new current preset, replacing a logo
// of that name left behind. A preset of another name is the old one still loaded: it
// keeps its logo.
void installNewPresetLogo(const QString& presetName)
{
    const QString tempLogo = tempLogoFile();
    if (!QFileInfo::exists(tempLogo))
        return;
    const QString current = InstrumentsWrappers::GetCurrentPresetName(true);
    if (current.isEmpty() || QFileInfo(current).completeBaseName().compare(presetName, Qt::CaseInsensitive) != 0) {
        qDebug().noquote() << "The new preset" << presetName << "is not loaded; its logo is not installed";
        return;
    }
    const QString logo = GetLogoFileForPreset(current);
    if (!copyFileReplacing(tempLogo, logo))
        qDebug().noquote() << "Can't install the logo" << logo;
}

} // namespace

PresetTabWidget::PresetTabWidget(QWidget* parent)
    : CoverListTabWidget(parent)
{
    if (g_App) {
        connect(g_App, &OvConfApp::updatePresetList, this, &PresetTabWidget::reloadModel);
        connect(g_App, &OvConfApp::presetChanged, this, &PresetTabWidget::setToPreset);
    }
    if (MainOvConfWindow* window = configuratorMainWindow()) {
        connect(this, &PresetTabWidget::switchToInstrumentTab, window, &MainOvConfWindow::setInstrumentTab);
        connect(this, &PresetTabWidget::screenRotation, window,
                qOverload<bool>(&MainOvConfWindow::screenRotation));
    }
}

PresetTabWidget::~PresetTabWidget()
{
    g_bPresetListLoaded = false;
}

PresetListModel* PresetTabWidget::presetModel() const
{
    return qobject_cast<PresetListModel*>(m_model);
}

// The list sits at (11, 51) on the page: the remove cross maps presses there.
void PresetTabWidget::setupView()
{
    m_mainLayout->setContentsMargins(s_pageMargin, s_pageMargin, s_pageMargin, s_pageMargin);
    m_mainLayout->setSpacing(s_listTop - s_pageMargin - s_buttonSize);
    auto* row = new QHBoxLayout;
    for (const PresetButtonRow& button : s_presetButtons) {
        auto* pushButton = new QPushButton(this);
        const QString name = QLatin1String(button.name);
        pushButton->setObjectName(name);
        pushButton->setFixedSize(s_buttonSize, s_buttonSize);
        pushButton->setToolTip(tr(button.toolTip));
        pushButton->setStyleSheet(QString::fromLatin1(s_buttonStyle).replace(QStringLiteral("%1"), name));
        connect(pushButton, &QPushButton::clicked, this, button.slot);
        row->addWidget(pushButton);
        m_buttons.append(pushButton);
    }
    row->addStretch();
    m_mainLayout->addLayout(row);
    m_layouts.append(row);
}

void PresetTabWidget::initModel()
{
    m_model = new PresetListModel(this);
    LoadPresetList(m_model);
    g_bPresetListLoaded = true;
}

void PresetTabWidget::LoadPresetList(QAbstractItemModel* model)
{
    auto* presets = qobject_cast<PresetListModel*>(model);
    if (!presets)
        return;
    presets->RemoveAll();
    QVector<CoverListItemPreset> records;
    if (!InstrumentsWrappers::QueryPresetListVector(records))
        return;
    for (const CoverListItemPreset& record : std::as_const(records)) {
        if (!presets->AddItem(record))
            qDebug() << "Could not add preset item to presetListModel.";
    }
}

bool PresetTabWidget::selectPreset(const QString& presetFile)
{
    if (!m_selectionModel || !m_model || presetFile.isEmpty())
        return false;
    bool found = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (presetFileOf(index) != presetFile)
            continue;
        m_selectionModel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        found = true;
    }
    return found;
}

void PresetTabWidget::reloadModel(const QString& presetFile, bool)
{
    LoadPresetList(m_model);
    if (m_coverFlow)
        m_coverFlow->initPictures(false);
    selectPreset(presetFile);
}

void PresetTabWidget::setToPreset(const QString& presetFile)
{
    if (!selectPreset(presetFile))
        return;
    m_list->scrollTo(m_selectionModel->currentIndex(), QAbstractItemView::PositionAtCenter);
    update();
}

void PresetTabWidget::doubleClicked(const QModelIndex& index)
{
    const QString presetFile = presetFileOf(index);
    if (index.isValid() && !presetFile.isEmpty() && g_App && !PresetListModel::refuseVanishedPreset(presetFile))
        g_App->LoadPreset(presetFile);
}

void PresetTabWidget::doubleClickedCover(const QModelIndex& index)
{
    doubleClicked(index);
}

void PresetTabWidget::updateContent()
{
    if (g_App)
        g_App->updatePresetListLater(0);
}

bool PresetTabWidget::isTooManyPresets()
{
    if (!m_model || m_model->rowCount() < s_maxPresets)
        return false;
    showModalMessage(QMessageBox::Information, tr("Error"), tr("Maximum number of 32 presets reached."),
                     QMessageBox::Ok);
    return true;
}

bool PresetTabWidget::refuseName(const QString& name, bool horizontal) const
{
    if (PresetListModel::refuseUnusableName(name))
        return true;
    if (!presetModel() || presetModel()->countPresetsNamed(name, horizontal) == 0)
        return false;
    PresetListModel::showDuplicateNameMessage();
    return true;
}

// The template of the meter model and orientation, loaded under the new name: the
// instrument view saves it as a preset of the working configuration.
void PresetTabWidget::openNewPreset()
{
    if (isTooManyPresets() || !g_App)
        return;
    MainOvConfWindow* window = configuratorMainWindow();
    QString name;
    bool horizontal = false;
    {
        NewPreset dialog(tr("New Preset"), window && window->isHorizontal(), true, window);
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.getPresetName();
        horizontal = dialog.isHorzDirection();
    }
    // A logo the dialog left for a preset that is not made must not reach the next one.
    const auto discardTempLogo = qScopeGuard([] { rmFile(tempLogoFile()); });
    if (refuseName(name, horizontal))
        return;
    emit screenRotation(horizontal);
    if (!newPresetFromTemplate(name, horizontal))
        return;
    g_bIsNewPreset = true;
    emit switchToInstrumentTab();
}

bool PresetTabWidget::newPresetFromTemplate(const QString& name, bool horizontal)
{
    const QString templateFile = g_App ? g_App->getAppFile(presetTemplateName(horizontal)) : QString();
    const QString working = g_App ? g_App->getTempConfigPath() : QString();
    if (templateFile.isEmpty() || working.isEmpty())
        return false;
    const QString copy = working + QLatin1Char('/') + name + g_presetExtensions.dotAt(PresetExtensions::PresetFile);
    // A working folder removed from outside is not made anew: the copy fails and says so.
    FileLayer& layer = FileLayer::instance();
    if (!layer.copyFile(templateFile, copy)) {
        qDebug().noquote() << "Can't copy the preset template to" << copy;
        g_Host.WarnFailedWrites({{copy, layer.lastError()}});
        return false;
    }
    const bool stored = g_App->LoadPreset(copy);
    layer.removeFile(copy);
    if (!stored)
        return false;
    installNewPresetLogo(name);
    markConfigurationUnsaved();
    // The plug-in saved the new preset without a preview: it paints one now, and the
    // list is refreshed once a preset page shows it again.
    g_App->ForceRepaintPresetImage();
    g_App->RepaintPresetImage();
    return true;
}

void PresetTabWidget::duplicateCurrentItem()
{
    if (isTooManyPresets() || !m_selectionModel || !g_App)
        return;
    const QModelIndex current = m_selectionModel->currentIndex();
    if (!current.isValid())
        return;
    const bool horizontal = current.data(PresetListModel::HorizontalRole).toBool();
    const QString source = presetFileOf(current);
    if (PresetListModel::refuseVanishedPreset(source))
        return;
    QString name;
    {
        NewPreset dialog(current.data(Qt::EditRole).toString(), configuratorMainWindow());
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.getPresetName();
    }
    // A duplicate takes no logo from the dialog.
    const auto discardTempLogo = qScopeGuard([] { rmFile(tempLogoFile()); });
    if (refuseName(name, horizontal))
        return;
    // A duplicate whose preset file could not be written is not listed; a companion
    // that failed is named with it.
    QString copied;
    QList<FailedWrite> failed;
    if (!copyPresetAndContent(source, QString(), name, &copied, &failed)) {
        g_Host.WarnFailedWrites(failed);
        return;
    }
    markConfigurationUnsaved();
    g_App->updatePresetListLater(0);
    if (!copied.isEmpty())
        g_App->LoadPreset(copied);
    g_Host.WarnFailedWrites(failed);
}

void PresetTabWidget::loadPresetFile()
{
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setNameFilter(tr("Presets") + QStringLiteral(" (*.") + g_presetExtensions[PresetExtensions::PresetFile]
                         + QLatin1Char(')'));
    if (g_Settings)
        dialog.setDirectory(g_Settings->getConfigRootPath());
    const QStringList files = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    // A refused file leaves the list, and the preset running on the meter, as they were.
    for (const QString& file : files) {
        if (importPreset(file) && g_App)
            g_App->updatePresetListLater(0);
    }
}

// Files the preset in its orientation's preset folder under the names the preset
// manager gives it, replacing a preset of that name when the operator agrees; a preset
// imported from its own folder stays as it is. A preset the meter model cannot load is
// refused before anything is replaced. A file that is not filed is named in a warning;
// true when filed.
bool PresetTabWidget::importPreset(const QString& file)
{
    const QFileInfo info(file);
    const QString path = info.absoluteFilePath();
    if (PresetListModel::refuseUnusableName(info.completeBaseName(), path))
        return false;
    if (!isPresetFile(path)) {
        qDebug().noquote() << "Not a preset, not imported:" << path;
        warnNotImported(tr("%1 is not a preset and was not imported.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    NSInstruments::TPresetQuickInfo quickInfo;
    InstrumentsWrappers::QueryPresetQuickInfo(path, &quickInfo);
    if (!quickInfo.incompatibility.isEmpty()) {
        qDebug().noquote() << "Not loadable by this meter model, not imported:" << path << quickInfo.incompatibility;
        warnNotImported(tr("%1 can't be loaded by this meter model and was not imported: %2")
                            .arg(QDir::toNativeSeparators(path), quickInfo.incompatibility));
        return false;
    }
    const QString working = workingFolder();
    const QString folder =
        working + (quickInfo.horizontal ? QStringLiteral("/ov5h/preset/") : QStringLiteral("/ov5v/preset/"));
    if (!working.isEmpty() && !mayReplacePreset(path, folder))
        return false;
    // The working folder and its preset folders are never made anew by an import: a
    // write into one removed from outside fails and is named with its reason.
    QString filed;
    QList<FailedWrite> failed;
    if (working.isEmpty() || !copyPresetAndContent(path, folder, info.completeBaseName(), &filed, &failed)) {
        qDebug().noquote() << "Could not import" << path << "into" << folder;
        if (!g_Host.WarnFailedWrites(failed))
            warnNotImported(tr("%1 could not be imported.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (QFileInfo(filed).canonicalFilePath() != info.canonicalFilePath())
        markConfigurationUnsaved();
    g_Host.WarnFailedWrites(failed);
    return true;
}

// A preset of the working configuration that the import would replace stays unless the
// operator agrees; the preset chosen in its own folder replaces nothing.
bool PresetTabWidget::mayReplacePreset(const QString& imported, const QString& folder)
{
    const QFileInfo existing(folder
                             + g_presetExtensions.getManagerFileNameList(QFileInfo(imported).completeBaseName())
                                   .value(PresetExtensions::PresetFile));
    if (!existing.exists() || existing.canonicalFilePath() == QFileInfo(imported).canonicalFilePath())
        return true;
    return showModalMessage(QMessageBox::Question, tr("Replace preset?"),
                            tr("Replace preset %1?").arg(existing.completeBaseName()), QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No)
        == QMessageBox::Yes;
}

void PresetTabWidget::warnNotImported(const QString& text)
{
    showModalMessage(QMessageBox::Warning, tr("Preset not imported"), text, QMessageBox::Ok);
}

QModelIndex PresetTabWidget::findNextValidItem(const QModelIndex& removed) const
{
    if (!m_model)
        return QModelIndex();
    const int row = removed.row();
    const int rows = m_model->rowCount();
    if (row >= 0 && row < rows)
        return m_model->index(row, 0);
    if (row - 1 >= 0 && row - 1 < rows)
        return m_model->index(row - 1, 0);
    return QModelIndex();
}

void PresetTabWidget::removeCurrentItem()
{
    if (!m_selectionModel || !m_model)
        return;
    const QModelIndex current = m_selectionModel->currentIndex();
    if (!current.isValid())
        return;
    if (PresetListModel::refuseVanishedPreset(presetFileOf(current)))
        return;
    const QString name = current.data(Qt::EditRole).toString();
    if (showModalMessage(QMessageBox::Question, tr("Delete Preset?"),
                         tr("Would you really like to delete the preset %1?").arg(name),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // A preset file that stays keeps its row; whatever stayed is named once.
    const bool removed = m_model->removeRow(current.row());
    const QList<FailedWrite> failed = presetModel() ? presetModel()->takeFailedRemovals() : QList<FailedWrite>();
    if (!removed) {
        g_Host.WarnFailedWrites(failed);
        return;
    }
    markConfigurationUnsaved();
    const QModelIndex next = findNextValidItem(current);
    const QString presetFile = presetFileOf(next);
    if (next.isValid() && !presetFile.isEmpty() && g_App)
        g_App->LoadPreset(presetFile);
    if (g_App)
        g_App->updatePresetListLater(0);
    g_Host.WarnFailedWrites(failed);
}
