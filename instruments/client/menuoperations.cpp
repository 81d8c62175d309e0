// The menu operations of the plug-in interface: the pages the host opens, closes and
// steps back through in the menu view, and the help page of the page shown.
#include "client/instrumentsclient.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "client/rasterediting.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"

namespace {

// A page the host has taken off is not drawn later by a show still queued for it.
void deleteAllPages(MenuFrame* frame)
{
    while (frame && frame->getHistoryCount() > 0) {
        // Queued shows are dropped while the page still exists, because they are looked up by its
        // pointer, which would dangle after the delete.
        if (g_instruments)
            g_instruments->removeShowMenuScreenEvents(frame->getActiveMenuScreen());
        frame->deleteLastMenu();
    }
}

bool isCloseId(NSInstruments::enCloseId closeId)
{
    switch (closeId) {
    case NSInstruments::CloseNone:
    case NSInstruments::CloseSave:
    case NSInstruments::CloseDiscard:
    case NSInstruments::CloseBack:
        return true;
    }
    // The value comes from the host and can lie outside the enumeration; it then matches no case
    // and ShowMenu refuses it.
    return false;
}

// The instrument is the selection itself, or the selection names its shown button part.
bool isSelected(Instrument* instrument, const QString& selectedName)
{
    const QString name = getUniqueInstrumentsName(instrument);
    if (name == selectedName)
        return true;
    ButtonsConfig* buttons = instrument->getButtonsConfig();
    // Containment is enough here, not equality: for an instrument with the unique name "A1", the
    // selection "A1 buttons" matches while the button part is enabled and visible.
    return buttons && instrument->isButtonEnabled() && buttons->isVisible() && selectedName.contains(name);
}

} // namespace

MenuFrame* CInstrumentsClient::menuFrame() const
{
    // The global frame is handed out only while the root widget exists, so each caller has to test
    // the result for null.
    return instruments ? g_menuFrame : nullptr;
}

// Ids outside the tables, and every call while the application does not run, do nothing.
bool CInstrumentsClient::ShowMenu(NSInstruments::enMenu menu, NSInstruments::enCloseId closeId, QString* groupName)
{
    TRACE_FUNCTION();
    // Both checks come before anything changes, so a call refused here leaves the pages and
    // g_isModalDialog untouched.
    if (!instruments || !isCloseId(closeId))
        return false;
    switch (menu) {
    case NSInstruments::MenuInstrumentEdit:
        g_isModalDialog = false;
        // This is the one case whose result depends on a page having opened; the others return
        // true even without a menu frame.
        return ShowInstrumentEdit();
    case NSInstruments::MenuAudioGroup:
        showOrCloseAudioGroupMenu(closeId, groupName);
        return true;
    case NSInstruments::MenuSystemGeneral:
    case NSInstruments::MenuSystemAudio:
    case NSInstruments::MenuSystemMonitoring:
    case NSInstruments::MenuSystemSpecial:
    case NSInstruments::MenuInfo:
        g_isModalDialog = true;
        ShowSystemMenu(menu);
        return true;
    case NSInstruments::MenuCloseCurrent:
        closeCurrentMenu(closeId);
        return true;
    }
    return false;
}

void CInstrumentsClient::showOrCloseAudioGroupMenu(NSInstruments::enCloseId closeId, QString* groupName)
{
    MenuFrame* frame = menuFrame();
    switch (closeId) {
    case NSInstruments::CloseDiscard:
        g_isModalDialog = false;
        deleteAllPages(frame);
        OvLibMode::emitReloadOwnSettings();
        return;
    case NSInstruments::CloseBack:
        // Two pages are enough to step back here, while closeCurrentMenu wants three. With a
        // single page the call does nothing and that page stays open.
        if (frame && frame->getHistoryCount() > 1)
            frame->onBackButton();
        return;
    // CloseNone and CloseSave both land here and open the group's page rather than close one.
    default:
        g_isModalDialog = true;
        ShowAudioGroupMenu(groupName);
        return;
    }
}

// The first page stays behind the host's back: one step back needs three pages.
void CInstrumentsClient::closeCurrentMenu(NSInstruments::enCloseId closeId)
{
    MenuFrame* frame = menuFrame();
    switch (closeId) {
    case NSInstruments::CloseSave:
        g_isModalDialog = false;
        deleteAllPages(frame);
        OvLibMode::emitUpdate();
        return;
    case NSInstruments::CloseBack:
        if (frame && frame->getHistoryCount() > 2)
            frame->onBackButton();
        return;
    // CloseNone and CloseDiscard take off the last page only and then ask for the own settings to
    // be reloaded, where CloseSave clears the whole history and sends an update.
    default:
        g_isModalDialog = false;
        if (frame)
            frame->deleteLastMenu();
        OvLibMode::emitReloadOwnSettings();
        return;
    }
}

// A match whose instrument has no page yet still clears the pages but opens nothing.
bool CInstrumentsClient::ShowInstrumentEdit()
{
    TRACE_FUNCTION();
    MenuFrame* frame = menuFrame();
    if (!frame)
        return false;
    bool shown = false;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (!group || group->getObjectName() != pendingGroupName)
            continue;
        for (const QString& className : group->getInstrumentClassNames()) {
            Instrument* instrument = group->getInstrumentByClassName(className);
            if (!instrument || !isSelected(instrument, pendingInstrumentName))
                continue;
            // The search goes on after a hit and each match clears the screens again, so the last
            // match decides what is left in the frame, while shown stays true once a page has
            // opened.
            frame->removeMenuScreens();
            if (MenuScreen* page = MenuScreen::boundToPreset(instrument->createMenu())) {
                frame->showMenuWithMenuLock(page, false);
                shown = true;
            }
        }
    }
    ForceRepaint();
    return shown;
}

void CInstrumentsClient::ShowAudioGroupMenu(QString* groupName)
{
    TRACE_FUNCTION();
    MenuFrame* frame = menuFrame();
    if (!frame)
        return;
    // The old pages go before the name is looked at, so a null or unknown name leaves the frame
    // without pages, and the repaint below still follows.
    deleteAllPages(frame);
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (groupName && group && group->getObjectName() == *groupName)
            frame->showMenuWithMenuLock(MenuScreen::boundToPreset(group->createMenu()), false);
    }
    ForceRepaint();
}

void CInstrumentsClient::ShowSystemMenu(NSInstruments::enMenu menu)
{
    TRACE_FUNCTION();
    MenuFrame* frame = menuFrame();
    if (!frame)
        return;
    deleteAllPages(frame);
    const auto openSystemPage = [frame](MenuPages::SystemTab tab) {
        MenuScreen* page = MenuPages::createSystemMenu(false);
        if (!page)
            return;
        // The page goes into the frame first and its tab is opened on it afterwards; when
        // createSystemMenu returns null, neither step runs.
        frame->showMenuScreenAndAddToHistory(page);
        MenuPages::openSystemTab(page, tab);
    };
    switch (menu) {
    case NSInstruments::MenuSystemGeneral:
        openSystemPage(MenuPages::SystemTabGeneral);
        break;
    case NSInstruments::MenuSystemAudio:
        openSystemPage(MenuPages::SystemTabAudio);
        break;
    case NSInstruments::MenuSystemMonitoring:
        openSystemPage(MenuPages::SystemTabMonitoring);
        break;
    case NSInstruments::MenuSystemSpecial:
        openSystemPage(MenuPages::SystemTabSpecial);
        break;
    case NSInstruments::MenuInfo:
        frame->showMenuWithMenuLock(MenuPages::createInfoMenu(), true);
        break;
    // ShowMenu passes only the five ids above; a direct call with another id still clears the
    // pages and repaints.
    default:
        break;
    }
    ForceRepaint();
}

QString CInstrumentsClient::GetCurrentHelpPage(bool pageOnly)
{
    TRACE_FUNCTION();
    MenuFrame* frame = menuFrame();
    MenuScreen* page = frame ? frame->getActiveMenuScreen() : nullptr;
    if (!page)
        return QString();
    // The focused item's help name comes first; the page's own name steps in when nothing has
    // focus, the item has no help name, or pageOnly is set. With path "help", page "system" and
    // item "colour" the result is help/colour.html, or help/system.html for pageOnly.
    QString name = page->getFocus() ? page->getAttributeHelpName(page->getFocus()) : QString();
    if (name.isEmpty() || pageOnly)
        name = page->getHelpName();
    return page->getHelpPath() + QLatin1Char('/') + name + QStringLiteral(".html");
}
