/*
 * Puts the preset values of a chosen loudness standard into the standard that the group already
 * has. show() builds three buttons, and each button's handler passes one init function of
 * LoudnessLoudnessType to resetAndReturn(). That method runs it on the group's standard and then
 * goes back, so a press needs no further confirmation.
 */
#include "loudnessdefaultmenu.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>

LoudnessDefaultMenu::LoudnessDefaultMenu(AudioGroup* group)
    : LoudnessBaseMenu(group)
{
    TRACE_FUNCTION();
}

LoudnessDefaultMenu::~LoudnessDefaultMenu()
{
    TRACE_FUNCTION();
}

void LoudnessDefaultMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addButton(mainContent, QCoreApplication::translate("LoudnessDefaultMenu", "EBU"), &LoudnessDefaultMenu::onEbu);
    addButton(mainContent, QCoreApplication::translate("LoudnessDefaultMenu", "ITU"), &LoudnessDefaultMenu::onItu);
    addButton(mainContent, QCoreApplication::translate("LoudnessDefaultMenu", "ATSC"), &LoudnessDefaultMenu::onAtsc);
    finishContent();
}

QString LoudnessDefaultMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessDefaultMenu", "Select Loudness type");
}

QString LoudnessDefaultMenu::getHelpName()
{
    return QStringLiteral("LoudnessDefaultMenu");
}

void LoudnessDefaultMenu::onEbu()
{
    TRACE_FUNCTION();
    resetAndReturn(&LoudnessLoudnessType::initEbuValues);
}

void LoudnessDefaultMenu::onItu()
{
    TRACE_FUNCTION();
    resetAndReturn(&LoudnessLoudnessType::initItuValues);
}

void LoudnessDefaultMenu::onAtsc()
{
    TRACE_FUNCTION();
    resetAndReturn(&LoudnessLoudnessType::initAtscValues);
}

void LoudnessDefaultMenu::resetAndReturn(void (LoudnessLoudnessType::*reset)())
{
    // Looked up at the press, not when the page is built. With null nothing is reset, but the page
    // is still left.
    if (LoudnessLoudnessType* standard = loudnessStandardOf(getAudioGroup()))
        (standard->*reset)();
    // Back comes after the reset, so the page below finds the new values in place.
    if (g_menuFrame)
        g_menuFrame->onBackButton();
}
