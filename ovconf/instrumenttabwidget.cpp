/*
 * Fills the instruments page from the plug-ins and turns the operator's choices back into plug-in
 * calls. m_currentGroup and m_currentLoudnessType link the two directions: the box handlers write
 * them, and the list, the settings dialog and the refills read them. Because refilling a box runs
 * its handler, which overwrites these fields, the refill methods save the old value first and put
 * it back afterwards. The two command entries share the group box with the groups and are told
 * apart by their text. The model has to exist before a handler reloads the list.
 */
#include "ovconf/instrumenttabwidget.h"

#include "ovconf/audiogroupentries.h"
#include "ovconf/audiogroupsettings.h"
#include "ovconf/chooseaudiogroupdialog.h"
#include "ovconf/coverflowwidget.h"
#include "ovconf/coverlistiteminstrument.h"
#include "ovconf/instrumentlistmodel.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/presettabwidget.h"
#include "ovconf/settings.h"
#include "ovconf/unifiedlistwidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QSize s_labelSize(170, 20);
const QSize s_boxSize(200, 25);
const QSize s_settingsButtonSize(31, 31);
const int s_columnSpacing = 10;

QString loadStyle(const QString& name)
{
    return g_App ? g_App->loadStyleSheet(name) : QString();
}

} // namespace

InstrumentTabWidget::InstrumentTabWidget(QWidget* parent)
    : CoverListTabWidget(parent)
{
    // Runs before the caller can connect the page or set up its views, so the first fill of the
    // boxes already starts from the group and type chosen here.
    if (g_bIsNewPreset)
        chooseNewPresetAudioGroup();
    m_newAudioGroupText = tr("New Audiogroup...");
    m_removeAudioGroupText = tr("Remove current Audiogroup.");
}

InstrumentTabWidget::~InstrumentTabWidget()
{
    // The labels and boxes are children of the page as well. Deleting a child takes it out of its
    // parent's list, so the base destructor does not delete it again; those that were not made are
    // null.
    delete m_groupLabel;
    delete m_loudnessLabel;
    delete m_groupBox;
    delete m_loudnessBox;
}

// Without showing the dialog its first choices, the stored ones where they are offered,
// are applied.
void InstrumentTabWidget::chooseNewPresetAudioGroup()
{
    {
        // The block ends the dialog's life before the window and the plug-ins are told. Without
        // settings the dialog is shown.
        ChooseAudiogroupDialog dialog(nullptr);
        if (!g_Settings || !g_Settings->getDontShowMeAgainChooseAudioGroup())
            dialog.exec();
        m_currentGroup = dialog.getAudioGroup();
        m_currentLoudnessType = dialog.getLoudnessType();
    }
    // The page is not connected to the window's signal yet. The window stores the name, and
    // setInstrumentTab() sends it once the page is set up.
    if (MainOvConfWindow* window = configuratorMainWindow())
        window->setActiveGroupName(m_currentGroup);
    InstrumentsWrappers::SetLoudnessType(m_currentGroup, m_currentLoudnessType);
    // Cleared so that the next page of the same preset does not ask again.
    g_bIsNewPreset = false;
}

QComboBox* InstrumentTabWidget::makeBox(QComboBox*& box)
{
    // Both setupView() and the refills get their box here: whichever comes first makes it, and the
    // later one gets the same box.
    if (!box)
        box = new QComboBox(this);
    return box;
}

// The group box, then the loudness box, each under its label, and the settings button
// at the right; the row goes above the list.
void InstrumentTabWidget::setupView()
{
    auto* grid = new QGridLayout;
    // The struct holds references to the member pointers, so the loop's assignments set
    // m_groupLabel, m_groupBox and their loudness counterparts themselves.
    const struct
    {
        QLabel*& label;
        QString text;
        QComboBox*& box;
    } columns[] = {
        {m_groupLabel, tr("Audio Group:"), m_groupBox},
        {m_loudnessLabel, tr("Loudness Type:"), m_loudnessBox},
    };
    for (int column = 0; column < 2; ++column) {
        auto* stack = new QVBoxLayout;
        columns[column].label = new QLabel(columns[column].text, this);
        columns[column].label->resize(s_labelSize);
        columns[column].label->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
        QComboBox* box = makeBox(columns[column].box);
        box->resize(s_boxSize);
        box->setStyleSheet(loadStyle(QStringLiteral("/Res/agcombobox.qss")));
        stack->addWidget(columns[column].label);
        stack->addWidget(box);
        grid->addLayout(stack, 0, column);
    }
    m_settingsButton = new QPushButton(this);
    m_settingsButton->setStyleSheet(loadStyle(QStringLiteral("/Res/agsettingsButton.qss")));
    m_settingsButton->resize(s_settingsButtonSize);
    m_settingsButton->setToolTip(tr("Audio Group settings."));
    grid->addWidget(m_settingsButton, 0, 2, Qt::AlignRight | Qt::AlignBottom | Qt::AlignAbsolute);
    grid->setOriginCorner(Qt::TopLeftCorner);
    grid->setHorizontalSpacing(s_columnSpacing);
    m_mainLayout->addLayout(grid);
    m_layouts.append(grid);

    // The handlers take the entry's text, also for a move between entries of equal text.
    connect(m_groupBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { audioGroupComboboxindexChanged(m_groupBox->itemText(index)); });
    connect(m_loudnessBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { loudnessComboboxindexChanged(m_loudnessBox->itemText(index)); });
    // The box's text once the handler is done: a new or removed group refills the box
    // and makes another entry current inside it.
    connect(m_groupBox, &QComboBox::currentIndexChanged, m_list,
            [this]() { m_list->setCurrentGroupName(m_groupBox->currentText()); });
    // pressed is emitted when the mouse button goes down, so the dialog opens without waiting for
    // the release.
    connect(m_settingsButton, &QPushButton::pressed, this, &InstrumentTabWidget::showAudioGroupSettings);
}

void InstrumentTabWidget::initModel()
{
    // Made before the boxes are filled: once the handlers are connected, a refill leads to
    // updateInstrumentList(), which works on m_model.
    m_model = new InstrumentListModel(this);
    LoadInstrumentList(m_model);
    updateAudioGroupComboBox();
    updateLoudnessComboBox();
}

void InstrumentTabWidget::LoadInstrumentList(QAbstractItemModel* model)
{
    auto* instruments = qobject_cast<InstrumentListModel*>(model);
    if (!instruments)
        return;
    // Emptied before the query, so a failed query leaves an empty list and not the previous
    // group's instruments.
    instruments->RemoveAll();
    QVector<CoverListItemInstrument> records;
    QString group = m_currentGroup;
    // Without a current group a null pointer is passed in place of an empty name.
    if (!InstrumentsWrappers::QueryInstrumentListVector(records, group.isEmpty() ? nullptr : &group))
        return;
    for (const CoverListItemInstrument& record : std::as_const(records))
        instruments->AddItem(record);
}

void InstrumentTabWidget::updateInstrumentList()
{
    LoadInstrumentList(m_model);
    if (m_coverFlow)
        m_coverFlow->initPictures(false);
}

int InstrumentTabWidget::groupEntry(const QString& name) const
{
    return entryOrFirst(m_groupBox, name, m_groupEntries);
}

// The box's change handler runs while it is emptied and refilled: the first group added
// becomes current and is listed like a choice.
void InstrumentTabWidget::updateAudioGroupComboBox()
{
    // Adding the first group makes it current, and the handler then writes that group's name into
    // m_currentGroup; the copy brings the earlier choice back.
    const QString remembered = m_currentGroup;
    // Emptying makes row -1 current, whose text is empty; audioGroupComboboxindexChanged() returns
    // at once for it.
    makeBox(m_groupBox)->clear();
    m_groups.clear();
    m_groupEntries = 0;
    // m_groups is filled before the entries are added, because the handler of the first entry
    // already looks its group up there.
    if (InstrumentsWrappers::QueryGroupListVector(m_groups))
        m_groupEntries = addAudioGroupEntries(m_groupBox, m_groups);
    // With two group entries, rows 0 and 1 are the groups, 2 is the separator, 3 the command for a
    // new group and 4 the one for removal. Where new groups are not allowed, removal moves up to
    // 3.
    m_groupBox->insertSeparator(m_groupBox->count());
    if (InstrumentsWrappers::isNewAudioGroupAllowed())
        m_groupBox->addItem(m_newAudioGroupText);
    m_groupBox->addItem(m_removeAudioGroupText);
    if (!remembered.isEmpty())
        m_currentGroup = remembered;
    // First fill without an earlier choice: the entry the box made current itself is taken over.
    if (m_currentGroup.isEmpty()) {
        m_currentGroup = m_groupBox->currentText();
        return;
    }
    // A command is not chosen again by a refill; a group that is gone falls back to the
    // first entry, which may be current already.
    m_groupBox->setCurrentIndex(groupEntry(m_currentGroup));
    // Read back from the box, since a missing group ended on the first entry and the field must
    // name what is shown.
    m_currentGroup = m_groupBox->currentText();
}

void InstrumentTabWidget::updateLoudnessComboBox()
{
    // Unlike the group handler, the loudness handler also takes an empty text, so emptying the box
    // can overwrite m_currentLoudnessType.
    const QString remembered = m_currentLoudnessType;
    makeBox(m_loudnessBox)->clear();
    QVector<QString> names;
    if (InstrumentsWrappers::QueryLoudnessListVector(names)) {
        for (const QString& name : std::as_const(names))
            m_loudnessBox->addItem(name);
    }
    if (!remembered.isEmpty())
        m_loudnessBox->setCurrentIndex(entryOrFirst(m_loudnessBox, remembered));
    // Comes last, so the type stored in the group wins over the remembered one.
    syncLoudnessComboboxValue();
}

void InstrumentTabWidget::syncLoudnessComboboxValue()
{
    if (!m_groupBox || !m_loudnessBox)
        return;
    const int index = m_groupBox->currentData().toInt();
    // Also covers an empty m_groups, where even index 0 is out of range.
    if (index < 0 || index >= m_groups.size())
        return;
    const GroupList& group = m_groups.at(index);
    m_loudnessBox->setEnabled(group.isEmpty());
    if (group.getLoudnessType().isEmpty()) {
        // No entry is shown for a group without a type; if another row was current, the loudness
        // handler runs with an empty text.
        m_loudnessBox->setCurrentIndex(-1);
        return;
    }
    // A type that the box does not offer leaves the shown entry as it is.
    const int entry = m_loudnessBox->findText(group.getLoudnessType());
    if (entry >= 0)
        m_loudnessBox->setCurrentIndex(entry);
}

// The instruments a group offers depend on its standard: a changed one lists them anew.
void InstrumentTabWidget::loudnessComboboxindexChanged(const QString& text)
{
    m_currentLoudnessType = text;
    if (InstrumentsWrappers::SetLoudnessType(m_currentGroup, text))
        updateInstrumentList();
}

void InstrumentTabWidget::audioGroupComboboxindexChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    // When a command was chosen, this is the group it works on, since m_currentGroup holds the
    // command's text by then.
    const QString previousGroup = m_currentGroup;
    m_currentGroup = text;
    if (text == m_newAudioGroupText)
        newAudioGroup(previousGroup);
    else if (text == m_removeAudioGroupText)
        removeAudioGroup(previousGroup);
    updateInstrumentList();
    syncLoudnessComboboxValue();
}

// A refused group leaves an empty name, which a cancel asks the plug-in to remove.
void InstrumentTabWidget::newAudioGroup(const QString& previousGroup)
{
    // The name returned by the plug-in goes into m_currentGroup, from where
    // runAudioGroupSettings() and the refill take it.
    m_currentGroup = InstrumentsWrappers::AddNewAudioGroup(m_loudnessBox ? m_loudnessBox->currentText() : QString(),
                                                           previousGroup);
    if (!runAudioGroupSettings()) {
        InstrumentsWrappers::RemoveAudioGroup(m_currentGroup);
        return;
    }
    // The new group gets its entry through this refill, which keeps m_currentGroup as the current
    // one.
    updateAudioGroupComboBox();
    m_groupBox->setCurrentIndex(groupEntry(m_currentGroup));
    updateLoudnessComboBox();
}

// Without a question.
void InstrumentTabWidget::removeAudioGroup(const QString& previousGroup)
{
    if (!InstrumentsWrappers::RemoveAudioGroup(previousGroup))
        return;
    if (MainOvConfWindow* window = configuratorMainWindow())
        window->refreshShownInstruments();
    // Leaves the command's entry first: the nested handler puts the name of row 0 into
    // m_currentGroup, which the refill then looks for. If that was the removed group, groupEntry()
    // falls back to the first one left.
    m_groupBox->setCurrentIndex(0);
    updateAudioGroupComboBox();
    updateLoudnessComboBox();
}

bool InstrumentTabWidget::runAudioGroupSettings()
{
    AudioGroupSettings dialog(configuratorMainWindow(), m_currentGroup);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Runs while the dialog still exists. Closing the dialog in another way than accepting it
    // counts as dropping the changes.
    InstrumentsWrappers::CloseCurrentMenu(!accepted);
    return accepted;
}

void InstrumentTabWidget::showAudioGroupSettings()
{
    // The command's text is translated, so the fixed g_IAddNewAudioGroup replaces it before the
    // settings get the name.
    if (m_currentGroup == m_newAudioGroupText)
        m_currentGroup = g_IAddNewAudioGroup;
    runAudioGroupSettings();
    updateContent();
}

void InstrumentTabWidget::updateContent()
{
    updateInstrumentList();
    updateAudioGroupComboBox();
    // Making a row current that is current already emits nothing, so the loudness box is matched
    // here explicitly.
    syncLoudnessComboboxValue();
}

void InstrumentTabWidget::setActiveGroupName(const QString& name)
{
    if (m_groupBox)
        m_groupBox->setCurrentIndex(groupEntry(name));
}
