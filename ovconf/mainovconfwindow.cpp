#include "ovconf/mainovconfwindow.h"

#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"

#include <QHBoxLayout>

namespace {

// The least size of a host widget, so that a view that has not sized itself yet shows.
const QSize s_leastHostSize(400, 240);
const char* const s_hostWidgetNames[] = {"instrumentHostWidget", "menuHostWidget"};

} // namespace

MainOvConfWindow::MainOvConfWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(appTitle);
    setObjectName(QStringLiteral("MainOvConfWindow"));
    setStyleSheet(QStringLiteral("#MainOvConfWindow { background-color: black; }"
                                 "#instrumentHostWidget, #menuHostWidget { background-color: #202428;"
                                 " border: 1px solid #5a6068; }"));
    auto* layout = new QHBoxLayout(this);
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        m_hostWidgets[slot] = new QWidget(this);
        m_hostWidgets[slot]->setObjectName(QLatin1String(s_hostWidgetNames[slot]));
        m_hostWidgets[slot]->setAttribute(Qt::WA_StyledBackground);
        layout->addWidget(m_hostWidgets[slot], 0, Qt::AlignTop);
        g_Host.SetParentWidget(m_hostWidgets[slot], IOVHost::enParentWidgetId(slot));
    }
    layout->addStretch();
    if (g_App)
        g_App->loadPlugins();
    fitHostWidgets();
}

MainOvConfWindow::~MainOvConfWindow()
{
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        if (g_App && g_pInstruments[slot])
            g_App->RemoveInstruments(g_pInstruments[slot]);
        g_pInstruments[slot] = nullptr;
    }
}

QWidget* MainOvConfWindow::hostWidget(int slot) const
{
    if (slot < 0 || slot >= PluginSlots::SlotCount)
        return nullptr;
    return m_hostWidgets[slot];
}

void MainOvConfWindow::fitHostWidgets()
{
    for (QWidget* host : m_hostWidgets) {
        const QRect views = host->childrenRect();
        host->setFixedSize(QSize(views.right() + 1, views.bottom() + 1).expandedTo(s_leastHostSize));
    }
}

void MainOvConfWindow::configScreenMode(bool)
{
}

bool MainOvConfWindow::myKeyPressEvent(QKeyEvent*)
{
    return false;
}

void MainOvConfWindow::setPresetTab()
{
}

bool MainOvConfWindow::ForceScreenRotation(bool)
{
    return false;
}

bool MainOvConfWindow::screenRotation(bool)
{
    return false;
}

QString MainOvConfWindow::getCurrentHelpPage(bool) const
{
    return QStringLiteral("index.html");
}

void MainOvConfWindow::setActiveGroupName(const QString& name)
{
    m_activeGroupName = name;
    emit signalSetActiveGroupName(name);
}
