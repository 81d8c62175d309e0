/*
 * Binds three label attributes of one loudness standard to text rows. The constructor looks the
 * standard up from the group, and show() works only from that stored pointer. The page must
 * therefore not be shown after the standard has been replaced.
 */
#include "loudnesslabelmenu.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/loudnessbasemenu.h"
#include "menubase/detailcontentwidget.h"

#include <QCoreApplication>

LoudnessLabelMenu::LoudnessLabelMenu(AudioGroup* group)
    : group(group)
    , standard(LoudnessBaseMenu::loudnessStandardOf(group))
{
    TRACE_FUNCTION();
}

LoudnessLabelMenu::~LoudnessLabelMenu()
{
    TRACE_FUNCTION();
}

void LoudnessLabelMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    if (detailContent)
        clearDetailPane(detailContent);
    // A null standard leaves out the toolbar and the rows; finishContent() still runs to complete
    // the page.
    if (standard) {
        startLocalToolbarAdd();
        addField(standard->getMomentaryBarLabelAttribute(), Keyboard::TypeText);
        addField(standard->getShortBarLabelAttribute(), Keyboard::TypeText);
        addField(standard->getIntegratedBarLabelAttribute(), Keyboard::TypeText);
    }
    finishContent();
}

QString LoudnessLabelMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessLabelMenu", "Loudness Labels");
}

QString LoudnessLabelMenu::getHelpName()
{
    return QStringLiteral("LoudnessLabelMenu");
}
