/*
 * Lists device data as plain information rows. The values are fetched from the global settings
 * during show(), so a page that stays open keeps the texts it was built with until it is shown
 * again.
 */
#include "infomenu.h"

#include "application/debug.h"
#include "config/globalconfig.h"

#include <QCoreApplication>

InfoMenu::InfoMenu()
{
    TRACE_FUNCTION();
}

InfoMenu::~InfoMenu()
{
    TRACE_FUNCTION();
}

void InfoMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!g_globalConfig)
        return;
    GlobalConfig* settings = g_globalConfig;
    addInfoButton(QCoreApplication::translate("InfoMenu", "Software Version"), settings->getVersionNumber());
    addInfoButton(QCoreApplication::translate("InfoMenu", "Hardware ID"), settings->getUid());
    addInfoButton(QCoreApplication::translate("InfoMenu", "Serial Number"), settings->getSerialNumber());
    addInfoButton(QCoreApplication::translate("InfoMenu", "Model Number"), settings->getModelNumber());
    // The restart counter is added last and only with debugging on; being a number, it is turned
    // into text first.
    if (settings->isDebug()) {
        addInfoButton(QCoreApplication::translate("InfoMenu", "Restart Counter"),
                      QString::number(settings->getDebugRestartCounter()));
    }
    finishContent();
}

QString InfoMenu::getTitle()
{
    return QCoreApplication::translate("InfoMenu", "Info");
}

QString InfoMenu::getHelpName()
{
    return QStringLiteral("InfoMenu");
}
