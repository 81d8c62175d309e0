#pragma once

#include <QString>

// The window-title base, set at start.
extern QString appTitle;
// The main window's title: the base and the loaded preset's name, the base alone while
// no preset is loaded.
QString mainWindowTitle(const QString& presetName);
// The volume name of the meter.
extern const QString g_DeviceName;
// The configuration selector's prefix of a stored configuration, in the language of
// the catalogues; the selector sets it as it fills its list.
extern QString g_ConfigurationPrefix;
// Whether the main window is shown full screen.
extern bool g_bFullScreenMode;
// Set once a preset page has filled its list; the preset-list refresh waits for it.
extern bool g_bPresetListLoaded;
// Set only while the item delegate paints the loaded preset's row, which then shows the
// preset's logo as its icon.
extern bool g_dirtyLogoBlocker;
// True while a name editor of the preset page or the new-preset dialog is open: Delete
// then removes no preset.
extern bool g_avoidRemoveItem;
// The page id of the system settings dialog's tab shown last; -1 while none is shown.
extern int g_SystemSettingsPage;
