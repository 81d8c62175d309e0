/*
 * Builds a settings page whose two rows are bound directly to attributes of the global config, one
 * switched with on and off, the other setting the decimal digits.
 */
#include "additionalinfosmenu.h"

#include "application/debug.h"
#include "config/globalconfig.h"

#include <QCoreApplication>

AdditionalInfosMenu::AdditionalInfosMenu()
{
    TRACE_FUNCTION();
}

AdditionalInfosMenu::~AdditionalInfosMenu()
{
    TRACE_FUNCTION();
}

void AdditionalInfosMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Without a content panel or a global config the rows are left out, but finishContent() still
    // runs.
    if (mainContent && g_globalConfig) {
        setMainSubtitle(QCoreApplication::translate("AdditionaInfosMenu", "Additional Infos"));
        addField(g_globalConfig->getUnitsEnabledAttribute(), QCoreApplication::translate("Menu", "on"),
                 QCoreApplication::translate("Menu", "off"));
        addField(g_globalConfig->getDecimalDigitsAttribute(), false);
    }
    finishContent();
}

QString AdditionalInfosMenu::getTitle()
{
    return QCoreApplication::translate("AdditionaInfosMenu", "Additional Infos");
}

QString AdditionalInfosMenu::getHelpName()
{
    return QStringLiteral("AdditionaInfosMenu");
}
