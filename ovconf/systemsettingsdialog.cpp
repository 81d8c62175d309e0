/*
 * Builds a dialog of fixed size in which most tabs hold an empty, transparent page. Behind them
 * lies one shared menu page, offered by signal as the parent for the menu view. A change of tab
 * therefore asks for another menu page by id instead of swapping widgets, and hides the menu host
 * for the Settings tab, which has widgets of its own. Accepting the dialog applies that tab first
 * and may be refused by it.
 */
#include "ovconf/systemsettingsdialog.h"

#include "ovconf/configuratorsettings.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "ovconf/sysparentwidget.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

enum class TabCondition { Always, SdiModel, MetersConfiguration };

struct SystemTab
{
    int pageId;
    // Only marked for translation here; tr looks it up each time a dialog is built.
    const char* title;
    TabCondition shownWhen;
};

// In ascending page id, the tab order.
const SystemTab s_systemTabs[] = {
    {0, QT_TRANSLATE_NOOP("SystemSettingsDialog", "General"), TabCondition::Always},
    {1, QT_TRANSLATE_NOOP("SystemSettingsDialog", "Audio"), TabCondition::Always},
    {2, QT_TRANSLATE_NOOP("SystemSettingsDialog", "Monitoring"), TabCondition::SdiModel},
    {3, QT_TRANSLATE_NOOP("SystemSettingsDialog", "Special"), TabCondition::Always},
    {4, QT_TRANSLATE_NOOP("SystemSettingsDialog", "Info"), TabCondition::MetersConfiguration},
    {6, QT_TRANSLATE_NOOP("SystemSettingsDialog", "Settings"), TabCondition::Always},
};

const int s_lastMenuPageId = 4;
const QSize s_dialogSize(840, 506);
const QSize s_tabWidgetSize(830, 420);
const int s_tabBarHeight = 25;

bool isTabShown(TabCondition condition)
{
    switch (condition) {
    case TabCondition::SdiModel:
        return InstrumentsWrappers::IsOv5Sdi();
    case TabCondition::MetersConfiguration:
        return g_Settings && g_Settings->getLastIsHardware();
    case TabCondition::Always:
        break;
    }
    return true;
}

IInstruments* dialogMenuPlugin()
{
    return g_pInstruments[IOVHost::ParentMenuWidget];
}

} // namespace

// The button box and the layout are members as well as children of the dialog: they are destroyed
// before the QWidget base deletes its children, so neither is deleted twice.
SystemSettingsDialog::SystemSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_buttonBox(this)
    , m_layout(this)
{
    if (IInstruments* plugin = dialogMenuPlugin()) {
        plugin->ChangeDestinationWidgetSize(geometry().width(), geometry().height());
        plugin->SetStretchProperty(NSInstruments::StretchLeft);
    }
    // Both calls create what the lines below use: the tab widget for the layout, and the Back
    // button that is hidden.
    InitTabWidget();
    initButtons();
    m_layout.addWidget(m_tabWidget);
    m_layout.addWidget(&m_buttonBox);
    m_layout.setSpacing(10);
    setMinimumSize(s_dialogSize);
    setMaximumSize(s_dialogSize);
    setStyleSheet(QStringLiteral("QWidget{background-color:rgb(235,235,235);}"));
    // The button box shows every button it lays out, also on a change of style.
    m_backButton->hide();
    g_SystemSettingsPage = -1;
}

SystemSettingsDialog::~SystemSettingsDialog()
{
    // Goes out first, so that a receiver can take the menu view out of m_menuPage, which dies with
    // m_tabWidget together with whatever is still its child.
    setMenuWidget(nullptr);
    for (QWidget* page : m_pages)
        delete page;
    m_pages.clear();
    m_pageIds.clear();
    delete m_tabWidget;
    g_SystemSettingsPage = -1;
}

void SystemSettingsDialog::initButtons()
{
    m_buttonBox.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    m_buttonBox.button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    m_buttonBox.button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_buttonBox.button(QDialogButtonBox::Help)->setText(tr("Help"));
    m_backButton = new QPushButton(tr("Back"));
    connect(m_backButton, &QPushButton::clicked, this, &SystemSettingsDialog::onBackButtonClicked);
    // A button in the reset role makes the box emit neither accepted nor rejected, so Back leaves
    // the dialog open.
    m_buttonBox.addButton(m_backButton, QDialogButtonBox::ResetRole);
    // The application object has no back-button signal: the host object alone asks.
    connect(&g_Host, &COVHost::showBackButton, this, &SystemSettingsDialog::showBackButton);
    connect(&m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(&m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (g_App)
        connect(&m_buttonBox, &QDialogButtonBox::helpRequested, g_App, &OvConfApp::showHelp);
}

void SystemSettingsDialog::InitTabWidget()
{
    for (const SystemTab& tab : s_systemTabs) {
        // Pads with empty titles so that a page id is also the index: after id 4, id 6 appends two
        // entries and entry 5 stays empty.
        while (m_tabTitles.size() <= tab.pageId)
            m_tabTitles.append(QString());
        m_tabTitles[tab.pageId] = tr(tab.title);
    }
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setStyleSheet(QStringLiteral("QTabWidget{font:16px;font-family: \"Arial\";"
                                              "background-color:rgb(235,235,235);border:0px;} "
                                              "QTabWidget::pane {border: 0px;}"));
    m_tabWidget->resize(s_tabWidgetSize);
    // 830 + 10 gives 840, the dialog's full width; the host starts 25 pixels down, leaving the tab
    // bar uncovered.
    const QSize menuSize(m_tabWidget->width() + 10, s_tabWidgetSize.height());
    m_menuHost = new SysParentWidget(m_tabWidget);
    m_menuHost->setGeometry(QRect(QPoint(0, s_tabBarHeight), menuSize));
    m_menuPage = new QWidget(m_menuHost);
    m_menuPage->setGeometry(QRect(QPoint(0, 0), menuSize));
    for (const SystemTab& tab : s_systemTabs) {
        if (!isTabShown(tab.shownWhen))
            continue;
        QWidget* page = makePage(tab.pageId);
        m_pages.push_back(page);
        // Grows in step with m_pages, as a tab's index is not its id: without Monitoring and Info
        // the ids are 0, 1, 3 and 6, so tab 2 is page 3.
        m_pageIds.push_back(tab.pageId);
        m_tabWidget->addTab(page, m_tabTitles.at(tab.pageId));
    }
    // Connected after the tabs are in, because adding the first one already changes the current
    // index; page 0 is asked for directly below.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &SystemSettingsDialog::tabChanged);
    InstrumentsWrappers::ShowSystemSettingsMenuGlobal(0);
    m_tabWidget->raise();
}

QWidget* SystemSettingsDialog::makePage(int pageId)
{
    if (pageId == SettingsPageId)
        return new ConfiguratorSettings(m_tabWidget);
    // Transparent, so the menu view behind it shows.
    auto* page = new QWidget;
    page->setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    return page;
}

void SystemSettingsDialog::accept()
{
    for (QWidget* page : m_pages) {
        auto* settings = qobject_cast<ConfiguratorSettings*>(page);
        // A refused root keeps the dialog open and brings up the page that refused it; the
        // transparent pages fail the cast and are passed over.
        if (settings && !settings->applyConfigRoot()) {
            m_tabWidget->setCurrentWidget(settings);
            return;
        }
    }
    QDialog::accept();
}

void SystemSettingsDialog::setMenuWidget(QWidget* widget)
{
    // The widget is only tested for null: receivers get the menu page as the new parent, or null
    // to end the loan.
    emit changeParentWidget(widget ? m_menuPage : nullptr);
}

void SystemSettingsDialog::tabChanged(int index)
{
    // Changes on a hidden dialog are dropped, leaving g_SystemSettingsPage as it was.
    if (!isVisible() || index < 0 || index >= int(m_pageIds.size()))
        return;
    const int id = m_pageIds[size_t(index)];
    // Special, id 3, asks for menu page 3 and shows the host; Settings, id 6, asks for nothing and
    // hides it.
    const bool menuPageShown = id <= s_lastMenuPageId;
    if (menuPageShown)
        emit ShowSystemSettingsMenu(id);
    m_menuPage->setVisible(menuPageShown);
    m_menuHost->setVisible(menuPageShown);
    g_SystemSettingsPage = id;
}

void SystemSettingsDialog::showBackButton(bool show)
{
    m_backButton->setVisible(show);
}

void SystemSettingsDialog::onBackButtonClicked()
{
    // Only hands the press on; the button's visibility is left to showBackButton.
    InstrumentsWrappers::BackButtonPressed(NSInstruments::MenuSystemGeneral);
}
