#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>
#include <QVBoxLayout>

class QPushButton;
class SysParentWidget;

// True when two audio groups of the menu plug-in carry the same name (exact,
// case-sensitive); groups whose input domain the meter cannot use take no part. False
// without the menu plug-in.
bool isDuplicateName();

// Edits one audio group on the menu plug-in's own audio-group page: the dialog borrows
// the menu view from construction to destruction, offers "Back" for the page's
// sub-pages and refuses OK while two groups share a name. The caller closes the
// plug-in's menu afterwards, keeping or dropping the changes. GUI thread only.
class AudioGroupSettings : public QDialog
{
    Q_OBJECT

public:
    // Moves the menu view into the dialog and opens the group's page there.
    AudioGroupSettings(QWidget* parent, QString groupName);
    // Hands the menu view back where it was and closes the audio-group page.
    ~AudioGroupSettings() override;

    SysParentWidget* menuHost() const { return m_menuHost; }
    QWidget* previousMenuWidget() const { return m_previousMenuWidget; }
    QPushButton* backButton() const { return m_backButton; }
    QDialogButtonBox* buttonBox() { return &m_buttonBox; }

signals:
    void changeParentWidget(QWidget* parent);

public slots:
    void showBackButton(bool show);
    void onBackButtonClicked();
    void onAccept();

private:
    SysParentWidget* m_menuHost = nullptr;
    // Not owned: the menu view's host before the dialog took it.
    QWidget* m_previousMenuWidget = nullptr;
    QDialogButtonBox m_buttonBox;
    QVBoxLayout m_layout;
    QPushButton* m_backButton = nullptr;
};
