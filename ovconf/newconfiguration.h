#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QMap>
#include <QString>

class KeyPressEater;
class Ui_NewConfiguration;

// The starting folder of the logo file dialog: the user's pictures folder.
extern QString g_defaultPath;

// The dialog of a new configuration: its name, an optional logo and the meter model.
// On OK it creates the configuration folder under the configuration root with the
// model's "global.xml" and the logo as "logo.png". GUI thread only.
class NewConfiguration : public QDialog
{
    Q_OBJECT

public:
    explicit NewConfiguration(QWidget* parent);
    ~NewConfiguration() override;

    // The name of the configuration; after OK empty when no folder was created.
    QString getConfigurationName() const { return m_configurationName; }
    // Loads the logo, scaled to fit 160 x 90; false, the logo unchanged, when nothing loads.
    bool addLogoFolder(const QString& path);
    // Removes the folder OK created again while it holds just what the dialog put there,
    // as when the new configuration was never loaded; true when it is gone.
    bool removeCreatedConfiguration();

public slots:
    void accept() override;

private slots:
    void on_configurationName_textChanged(const QString& text);
    void on_presetLogo_textChanged(const QString& text);
    void on_presetLogo_editingFinished();
    void on_presetLogoFolder_clicked();

private:
    bool createConfiguration();

    Ui_NewConfiguration* m_form;
    QImage m_logo;
    QString m_configurationName;
    KeyPressEater* m_keyFilter;
    // The folder OK created, and the contents of each file put into it.
    QString m_createdFolder;
    QMap<QString, QByteArray> m_createdFiles;
};
