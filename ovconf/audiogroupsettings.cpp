/*
 * Hosts the menu plug-in's audio-group page in a dialog of fixed size and checks the group names
 * before it closes with OK. The constructor builds the buttons and the host widget, then moves the
 * menu view into that host and keeps the previous one, which the destructor needs to hand the view
 * back. g_MenuPageIsVisible is set and cleared along with this loan. Back presses are passed to
 * the plug-in, while the showBackButton signal of g_Host decides whether the button shows.
 */
#include "ovconf/audiogroupsettings.h"

#include "ovconf/grouplist.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/modalmessage.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/sysparentwidget.h"

#include <QPushButton>
#include <QVector>

namespace {

const QSize s_groupDialogSize(835, 490);
const QRect s_groupMenuHostRect(0, 0, 830, 415);
const char* const s_groupDialogBackground = "QWidget{background-color:rgb(235,235,235);}";

} // namespace

bool isDuplicateName()
{
    QVector<GroupList> groups;
    // If the list cannot be read the answer is false, so onAccept lets OK through.
    if (!InstrumentsWrappers::QueryGroupListVector(groups))
        return false;
    for (int i = 0; i < groups.size(); ++i) {
        for (int j = 0; j < groups.size(); ++j) {
            if (i == j || groups.at(i).isDomainNotAllowed() || groups.at(j).isDomainNotAllowed())
                continue;
            if (groups.at(i).getName() == groups.at(j).getName())
                return true;
        }
    }
    return false;
}

AudioGroupSettings::AudioGroupSettings(QWidget* parent, QString groupName)
    : QDialog(parent)
    , m_buttonBox(this)
    , m_layout(this)
{
    m_buttonBox.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    m_backButton = new QPushButton(tr("Back"), this);
    m_backButton->hide();
    connect(m_backButton, &QPushButton::clicked, this, &AudioGroupSettings::onBackButtonClicked);
    // Connected before the menu page opens below, so a signal sent while it opens already reaches
    // the button.
    connect(&g_Host, &COVHost::showBackButton, this, &AudioGroupSettings::showBackButton);
    m_buttonBox.addButton(m_backButton, QDialogButtonBox::ResetRole);
    m_buttonBox.button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    m_buttonBox.button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_buttonBox.button(QDialogButtonBox::Help)->setText(tr("Help"));
    connect(&m_buttonBox, &QDialogButtonBox::accepted, this, &AudioGroupSettings::onAccept);
    connect(&m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Without the application object the Help button stays but is connected to nothing.
    if (g_App)
        connect(&m_buttonBox, &QDialogButtonBox::helpRequested, g_App, &OvConfApp::showHelp);

    m_menuHost = new SysParentWidget(this);
    m_menuHost->setGeometry(s_groupMenuHostRect);
    m_menuHost->setStyleSheet(QLatin1String(s_groupDialogBackground));
    m_layout.addWidget(m_menuHost);
    m_layout.addWidget(&m_buttonBox);
    m_layout.setSpacing(10);

    resize(s_groupDialogSize);
    setMinimumSize(s_groupDialogSize);
    setMaximumSize(s_groupDialogSize);
    setStyleSheet(QLatin1String(s_groupDialogBackground));
    // The button box shows every button it lays out, also on the change of style above.
    m_backButton->hide();

    m_previousMenuWidget = InstrumentsWrappers::ShowAudioGroupMenuGlobal(m_menuHost, &groupName);
    g_MenuPageIsVisible = true;
}

AudioGroupSettings::~AudioGroupSettings()
{
    // Runs before the child widgets are destroyed, while m_menuHost still exists, so the borrowed
    // view can leave it first.
    InstrumentsWrappers::HideAudioGroupMenuGlobal(m_previousMenuWidget);
    g_MenuPageIsVisible = false;
}

void AudioGroupSettings::showBackButton(bool show)
{
    m_backButton->setVisible(show);
}

void AudioGroupSettings::onBackButtonClicked()
{
    InstrumentsWrappers::BackButtonPressed(NSInstruments::MenuAudioGroup);
}

void AudioGroupSettings::onAccept()
{
    // Duplicate names keep the dialog open with the page still in place, so that a name can be
    // changed.
    if (isDuplicateName()) {
        showModalMessage(QMessageBox::Information, tr("Name error"), tr("Can't use duplicate names for multiple groups."),
                         QMessageBox::Ok);
        return;
    }
    InstrumentsWrappers::BackButtonPressed(NSInstruments::MenuAudioGroup);
    accept();
}
