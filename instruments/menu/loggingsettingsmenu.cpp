/*
 * Builds a page with two text fields bound directly to attributes of the global settings, so the
 * page keeps no copy and needs no save step of its own.
 */
#include "loggingsettingsmenu.h"

#include "application/debug.h"
#include "config/globalconfig.h"

#include <QCoreApplication>

LoggingSettingsMenu::LoggingSettingsMenu()
{
    TRACE_FUNCTION();
}

LoggingSettingsMenu::~LoggingSettingsMenu()
{
    TRACE_FUNCTION();
}

void LoggingSettingsMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Without the main content or the global settings the fields are left out, but the page is
    // still finished below.
    if (mainContent && g_globalConfig) {
        setMainSubtitle(QCoreApplication::translate("LoggingSettingsMenu", "Network Access"));
        addField(g_globalConfig->getDeviceNameAttribute(), Keyboard::TypeText);
        addField(g_globalConfig->getLoggingPasswordAttribute(), Keyboard::TypeText);
    }
    finishContent();
}

QString LoggingSettingsMenu::getTitle()
{
    return QCoreApplication::translate("LoggingSettingsMenu", "Identification for Logging");
}

QString LoggingSettingsMenu::getHelpName()
{
    return QStringLiteral("LoggingSettingsMenu");
}
