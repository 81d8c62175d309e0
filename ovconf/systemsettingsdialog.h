#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QStringList>
#include <QVBoxLayout>

#include <vector>

class QPushButton;
class QTabWidget;
class SysParentWidget;

// The meter's system settings: a tab per system menu page of the menu plug-in (slot 1),
// whose view the dialog borrows from the main window's menu widget, and a tab with the
// configurator's own settings. GUI thread only.
class SystemSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Page ids of the tabs: 0 to 4 are the plug-in's system pages, 6 the configurator's.
    enum { SettingsPageId = 6 };

    explicit SystemSettingsDialog(QWidget* parent);
    // Returns the menu view to the menu widget before its host goes.
    ~SystemSettingsDialog() override;

    // Moves the menu view into the dialog for a menu widget, back out of it for null.
    void setMenuWidget(QWidget* widget);

    QTabWidget* tabWidget() const { return m_tabWidget; }
    QWidget* menuPage() const { return m_menuPage; }
    SysParentWidget* menuHost() const { return m_menuHost; }
    QPushButton* backButton() const { return m_backButton; }
    const std::vector<int>& pageIds() const { return m_pageIds; }
    QDialogButtonBox* buttonBox() { return &m_buttonBox; }

signals:
    void ShowSystemSettingsMenu(int pageId);
    void changeParentWidget(QWidget* parent);

public slots:
    // Closes the dialog once the configurator's page has taken its configuration root;
    // a root it refuses keeps the dialog open on that page.
    void accept() override;
    void tabChanged(int index);
    void showBackButton(bool show);
    void onBackButtonClicked();

private:
    void InitTabWidget();
    void initButtons();
    QWidget* makePage(int pageId);

    QWidget* m_menuPage = nullptr;
    SysParentWidget* m_menuHost = nullptr;
    std::vector<QWidget*> m_pages;
    std::vector<int> m_pageIds;
    QTabWidget* m_tabWidget = nullptr;
    QStringList m_tabTitles;
    QDialogButtonBox m_buttonBox;
    QVBoxLayout m_layout;
    QPushButton* m_backButton = nullptr;
};
