/*
 * Carries a preset's name from the press to a later process() call, which loads the preset before
 * it closes the menu.
 */
#include "menu/presetselectevent.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "menubase/menuframe.h"

PresetSelectEvent::PresetSelectEvent(const QString& name)
    : name(name)
{
    TRACE_FUNCTION();
}

PresetSelectEvent::~PresetSelectEvent() = default;

void PresetSelectEvent::process()
{
    TRACE_FUNCTION();
    g_configManager.load(name, true);
    if (g_menuFrame)
        g_menuFrame->closeMenu();
}
