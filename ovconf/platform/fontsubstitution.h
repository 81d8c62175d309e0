#pragma once

#include <QString>

// Loads the bundle's Liberation Sans faces (metric-compatible with Arial) and lets the
// families the configurator's style sheets and forms ask for, "Arial", "Arial Black"
// and "verdana", find them on any desktop. False when a face could not be loaded.
bool installFontSubstitutes(const QString& fontFolder);
