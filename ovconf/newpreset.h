#pragma once

#include "ovconf/failedwrite.h"

#include <QDialog>
#include <QImage>
#include <QString>

class KeyPressEater;
class Ui_NewPreset;

// The working folder's file that hands the logo chosen here to the preset page.
extern const QString g_tempLogoFileName;

// The dialog that asks for the name of a new preset (with its orientation and an
// optional logo, the configuration's at first) or of a duplicate (name only). It only collects the answers; on OK it
// leaves the logo in the working folder as "TempLogo.png" for the preset page, and ends
// rejected, after a warning, when that write fails. While a dialog exists the main
// window's Delete key removes no preset. GUI thread only.
class NewPreset : public QDialog
{
    Q_OBJECT

public:
    // The form of a new preset; flag is kept and not used.
    NewPreset(const QString& proposedName, bool horizontal, bool flag, QWidget* parent);
    // The form of a duplicate: the orientation cannot be changed and is not answered.
    NewPreset(const QString& proposedName, QWidget* parent);
    ~NewPreset() override;

    // The last name the field held that was not empty.
    QString getPresetName() const { return m_presetName; }
    bool isHorzDirection() const { return m_horizontal; }
    // Loads the logo, scaled to fit 160 x 90; false, the logo unchanged, when nothing loads.
    bool addLogoFolder(const QString& path);
    QImage logo() const { return m_logo; }

public slots:
    void accept() override;

private slots:
    void on_lineEdit_textChanged(const QString& text);
    void on_orientationHorz_toggled(bool checked);
    void on_orientationVert_toggled(bool checked);
    void on_presetLogoFolder_clicked();
    void on_presetLogo_editingFinished();

private:
    void setUpForm(const QString& proposedName);
    void offerConfigurationLogo();
    void hideLogoRow();
    // Leaves the logo in the working folder; the write that failed, else an empty one.
    FailedWrite writeTempLogo() const;

    bool m_horizontal = false;
    bool m_flag = false;
    QString m_presetName;
    QImage m_logo;
    Ui_NewPreset* m_form;
    KeyPressEater* m_keyFilter = nullptr;
};
