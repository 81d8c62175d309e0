/*
 * Fills two combo boxes from the plug-in's lists, preselects the stored defaults and writes the
 * operator's choices back to the settings. The constructor puts each preselected text into a
 * member, the slots keep member and setting in step, and the getters read the members. Without
 * g_Settings the choices still reach the getters but are not stored.
 */
#include "ovconf/chooseaudiogroupdialog.h"

#include "ovconf/audiogroupentries.h"
#include "ovconf/grouplist.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/settings.h"
#include "ui_chooseaudiogroupdialog.h"

#include <QVector>

namespace {

// Makes the entry of the stored text current, else the first; the chosen text is the
// current entry's, or the stored one when the box is empty.
QString preselect(QComboBox* box, const QString& stored)
{
    box->setCurrentIndex(entryOrFirst(box, stored));
    return box->count() > 0 ? box->currentText() : stored;
}

} // namespace

ChooseAudiogroupDialog::ChooseAudiogroupDialog(QWidget* parent)
    : QDialog(parent)
    , m_form(new Ui_ChooseAudiogroupDialog)
{
    m_form->setupUi(this);
    QVector<GroupList> groups;
    if (InstrumentsWrappers::QueryGroupListVector(groups))
        addAudioGroupEntries(m_form->cmbAudioGroup, groups);
    m_audioGroup = preselect(m_form->cmbAudioGroup, g_Settings ? g_Settings->getDefaultAudioGroup() : QString());
    QVector<QString> loudnessTypes;
    if (InstrumentsWrappers::QueryLoudnessListVector(loudnessTypes)) {
        for (const QString& name : std::as_const(loudnessTypes))
            m_form->cmbLoudnessType->addItem(name);
    }
    m_loudnessType =
        preselect(m_form->cmbLoudnessType, g_Settings ? g_Settings->getDefaultLoudnessType() : QString());
    m_form->checkBox->setChecked(g_Settings && g_Settings->getDontShowMeAgainChooseAudioGroup());
}

ChooseAudiogroupDialog::~ChooseAudiogroupDialog()
{
    // If a list could not be queried, preselect left the stored text in the member, so this writes
    // the old default back instead of an empty one.
    if (g_Settings) {
        g_Settings->setDefaultAudioGroup(m_audioGroup);
        g_Settings->setDefaultLoudnessType(m_loudnessType);
    }
    delete m_form;
}

// Runs for the operator's choices only: Qt does not emit textActivated when preselect sets the
// current index.
void ChooseAudiogroupDialog::on_cmbLoudnessType_textActivated(const QString& text)
{
    m_loudnessType = text;
    if (g_Settings)
        g_Settings->setDefaultLoudnessType(text);
}

void ChooseAudiogroupDialog::on_cmbAudioGroup_textActivated(const QString& text)
{
    m_audioGroup = text;
    if (g_Settings)
        g_Settings->setDefaultAudioGroup(text);
}

void ChooseAudiogroupDialog::on_checkBox_stateChanged(int state)
{
    if (g_Settings)
        g_Settings->setDontShowMeAgainChooseAudioGroup(state == Qt::Checked);
}
