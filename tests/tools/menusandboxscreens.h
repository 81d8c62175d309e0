#pragma once

#include <QString>
#include <QStringList>

// The instrument screens the menu sandbox shows by name: presets made in code, so that
// instruments the configurator cannot place are drawn as on the meter. Each area adds
// its screens to the table in menusandboxscreens.cpp.
namespace MenuSandboxScreens {

// The names the command line accepts, in the table's order.
QStringList names();
// Replaces the current preset's groups by the screen's, placed on the raster of the
// running screen; false, with nothing changed, for an unknown name. The caller holds
// the locks a preset change takes and rebuilds the screen.
bool build(const QString& name);

} // namespace MenuSandboxScreens
