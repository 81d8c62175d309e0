/*
 * Holds the configurator's shared globals with their starting values and builds the window title:
 * preset "A" gives the base followed by " - A".
 */
#include "ovconf/ovconfglobals.h"

QString appTitle;
const QString g_DeviceName = QStringLiteral("QOR-OV5");
QString g_ConfigurationPrefix = QStringLiteral("Config: ");
bool g_bFullScreenMode = false;
bool g_bPresetListLoaded = false;
bool g_dirtyLogoBlocker = false;
bool g_avoidRemoveItem = false;
int g_SystemSettingsPage = -1;

QString mainWindowTitle(const QString& presetName)
{
    return presetName.isEmpty() ? appTitle : appTitle + QStringLiteral(" - ") + presetName;
}
