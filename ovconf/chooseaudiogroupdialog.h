#pragma once

#include <QDialog>
#include <QString>

class Ui_ChooseAudiogroupDialog;

// Asks which audio group a new preset starts with and which loudness type that group
// uses, offering what the menu plug-in lists with the operator's last choices
// preselected. Every choice is stored at once as the new default; the choices shown
// when the dialog goes are stored again, however it was closed. GUI thread only.
class ChooseAudiogroupDialog : public QDialog
{
    Q_OBJECT

public:
    // Builds and fills the dialog; does not show it.
    explicit ChooseAudiogroupDialog(QWidget* parent);
    ~ChooseAudiogroupDialog() override;

    QString getAudioGroup() const { return m_audioGroup; }
    QString getLoudnessType() const { return m_loudnessType; }

private slots:
    void on_cmbLoudnessType_textActivated(const QString& text);
    void on_cmbAudioGroup_textActivated(const QString& text);
    void on_checkBox_stateChanged(int state);

private:
    QString m_audioGroup;
    QString m_loudnessType;
    Ui_ChooseAudiogroupDialog* m_form;
};
