#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class ConfiguratorSettings;
}

// The configurator's own settings as a page of the system settings dialog: language,
// configuration root, full-screen display and the reset of the don't-show-me-again
// choice. The root is taken when the dialog's Ok applies it; every other change is
// stored at once, the language taking effect at the next start, the full-screen choice
// when the page goes. GUI thread only.
class ConfiguratorSettings : public QWidget
{
    Q_OBJECT

public:
    explicit ConfiguratorSettings(QWidget* parent);
    // Reports the stored full-screen choice, so the window is laid out for it once the
    // dialog has gone.
    ~ConfiguratorSettings() override;

    // The configuration root is taken only when the text names a folder that can be
    // listed and written, and that neither holds the working folder nor lies inside it;
    // false, nothing stored, otherwise.
    static bool takeConfigRoot(const QString& path);
    // Takes the root the folder field names when it is another one; false, after a
    // message, when that folder cannot hold configurations.
    bool applyConfigRoot();

signals:
    void switchScreenMode(bool fullScreen);

private slots:
    // Connected by object name when the form is set up.
    void on_fullScreen_stateChanged(int state);
    void on_pushButton_clicked();
    void on_comboBoxLanguage_textActivated(const QString& text);
    void on_resetDontShowMeAgain_clicked();
    void on_ResetPravikSettings_clicked();

private:
    void addLanguages();

    Ui::ConfiguratorSettings* ui;
};
