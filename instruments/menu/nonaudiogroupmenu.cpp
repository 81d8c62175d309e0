/*
 * Fits the general group page to a group without audio: it supplies title, help page and name
 * check, and creates new instruments inside this group. The rows come from the base class; show()
 * only adds to them.
 */
#include "nonaudiogroupmenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/instrument.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"

#include <QCoreApplication>

NonAudioGroupMenu::NonAudioGroupMenu(NonAudioGroup* group)
    : InstrumentGroupMenu(group)
    , group(group)
{
    TRACE_FUNCTION();
    mode = ModeNone;
}

NonAudioGroupMenu::~NonAudioGroupMenu()
{
    TRACE_FUNCTION();
}

QString NonAudioGroupMenu::getTitle()
{
    return QCoreApplication::translate("NonAudioGroupMenu", "Non Audio Group");
}

QString NonAudioGroupMenu::getHelpName()
{
    return QStringLiteral("NonAudioGroupMenu");
}

bool NonAudioGroupMenu::isPageValid()
{
    return group->isObjectNameAllowed();
}

Instrument* NonAudioGroupMenu::createByType(const QString& className)
{
    TRACE_FUNCTION();
    return Instrument::createByType(className, group);
}

void NonAudioGroupMenu::show()
{
    TRACE_FUNCTION();
    InstrumentGroupMenu::show();
    // The base may have left no main content, and then there is nothing to fill.
    if (!mainContent)
        return;
    // Added after the base's rows, so it sits below them; the layout is then run again to place
    // it.
    new ExpandingSpacer(mainContent);
    mainContent->doLayout();
    mainContent->repaint();
}
