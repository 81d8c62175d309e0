#pragma once

#include <QString>
#include <QWidget>

class MainOvConfWindow;
class MyComboBox;
class QPushButton;

// The configuration selector along the top of the main window: the settings button,
// the list of the stored configurations with the meter's and the actions on them, and
// the upload button, grey while there is nothing to upload. It only builds the list;
// every choice and click goes to the main window. GUI thread only.
class MultiControlWidget : public QWidget
{
    Q_OBJECT

public:
    // The main window receives the choices and clicks; without one they go nowhere.
    MultiControlWidget(QWidget* parent, MainOvConfWindow* mainWindow);
    ~MultiControlWidget() override;

    QString getComboBoxString() const;
    QPushButton* getUploadButton() const { return m_uploadButton; }
    QPushButton* getSettingsButton() const { return m_settingsButton; }
    MyComboBox* getComboBox() const { return m_comboBox; }

public slots:
    // Lists the meter's configuration while the meter is there, every configuration
    // folder with the working folder's configuration, and the actions; keeps the entry
    // shown before when it is still there, else shows the working folder's.
    void initComboBox();
    // Shows the entry of exactly that text, when there is one.
    void setComboBoxToItem(const QString& name);
    // The upload button is flat (grey) while nothing waits to be uploaded.
    void changedSaveState(bool shouldSave);

private:
    QPushButton* m_uploadButton = nullptr;
    QPushButton* m_settingsButton = nullptr;
    MyComboBox* m_comboBox = nullptr;
};
