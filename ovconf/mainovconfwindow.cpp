#include "ovconf/mainovconfwindow.h"

#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"

#include <QHBoxLayout>

namespace {

// The size a host widget keeps while its slot holds no view.
const QSize s_emptyHostSize(400, 240);

} // namespace

MainOvConfWindow::MainOvConfWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(appTitle);
    setObjectName(QStringLiteral("MainOvConfWindow"));
    setStyleSheet(QStringLiteral("#MainOvConfWindow { background-color: black; }"));
    auto* layout = new QHBoxLayout(this);
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        m_hostWidgets[slot] = new QWidget(this);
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
        host->setFixedSize(views.isEmpty() ? s_emptyHostSize : QSize(views.right() + 1, views.bottom() + 1));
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
