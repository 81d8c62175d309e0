#include "ovconf/cinstrumentwidget.h"

#include "application/debug.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"

CInstrumentWidget::CInstrumentWidget(QWidget* parent)
    : QWidget(parent)
{
    TRACE_FUNCTION();
    g_Host.SetParentWidget(this, IOVHost::ParentInstrumentWidget);
}

CInstrumentWidget::~CInstrumentWidget()
{
    TRACE_FUNCTION();
    IInstruments*& plugin = g_pInstruments[IOVHost::ParentInstrumentWidget];
    if (g_App && plugin)
        g_App->RemoveInstruments(plugin);
    plugin = nullptr;
    if (g_Host.GetParentWidgetPtr(IOVHost::ParentInstrumentWidget) == this)
        g_Host.SetParentWidget(nullptr, IOVHost::ParentInstrumentWidget);
}

bool CInstrumentWidget::isDefaultPreset() const
{
    TRACE_FUNCTION();
    return InstrumentsWrappers::isDefaultPreset();
}

void CInstrumentWidget::showInstruments(QWidget*)
{
    TRACE_FUNCTION();
}

void CInstrumentWidget::hideInstruments()
{
    TRACE_FUNCTION();
}

bool CInstrumentWidget::removeInstrument()
{
    TRACE_FUNCTION();
    return false;
}

int CInstrumentWidget::getNumberOfInstruments() const
{
    TRACE_FUNCTION();
    return 0;
}

void CInstrumentWidget::ChangeDestinationWidgetSize()
{
    TRACE_FUNCTION();
    if (IInstruments* plugin = g_pInstruments[IOVHost::ParentInstrumentWidget])
        plugin->ChangeDestinationWidgetSize(width(), height());
}

void CInstrumentWidget::readRasterArray()
{
    TRACE_FUNCTION();
}
