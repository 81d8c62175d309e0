#include "ovconf/cinstrumentwidget.h"

#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"

CInstrumentWidget::CInstrumentWidget(QWidget* parent)
    : QWidget(parent)
{
    g_Host.SetParentWidget(this, IOVHost::ParentInstrumentWidget);
}

CInstrumentWidget::~CInstrumentWidget()
{
    IInstruments*& plugin = g_pInstruments[IOVHost::ParentInstrumentWidget];
    if (g_App && plugin)
        g_App->RemoveInstruments(plugin);
    plugin = nullptr;
    if (g_Host.GetParentWidgetPtr(IOVHost::ParentInstrumentWidget) == this)
        g_Host.SetParentWidget(nullptr, IOVHost::ParentInstrumentWidget);
}

bool CInstrumentWidget::isDefaultPreset() const
{
    return InstrumentsWrappers::isDefaultPreset();
}

void CInstrumentWidget::showInstruments(QWidget*)
{
}

void CInstrumentWidget::hideInstruments()
{
}

bool CInstrumentWidget::removeInstrument()
{
    return false;
}

int CInstrumentWidget::getNumberOfInstruments() const
{
    return 0;
}

void CInstrumentWidget::ChangeDestinationWidgetSize()
{
    if (IInstruments* plugin = g_pInstruments[IOVHost::ParentInstrumentWidget])
        plugin->ChangeDestinationWidgetSize(width(), height());
}

void CInstrumentWidget::readRasterArray()
{
}
