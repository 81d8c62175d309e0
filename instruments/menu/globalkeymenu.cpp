/*
 * Edits one key of the global keyboard and holds back the first Back or Save after a rename that
 * other instruments would notice. The constructor records the key's name and whether it is in use;
 * onBack() and onSave() ask testForNameChange(), which puts the warning on top, and then set a
 * pending flag. When the page is shown again, show() sees that flag and repeats the frame's
 * button, which now passes because a pending flag makes the test return false.
 */
#include "globalkeymenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menubase/action.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"

#include <QCoreApplication>

#include <vector>

namespace {

constexpr int PresetsPerLine = 4;

} // namespace

// A key without a name at opening binds nothing, whatever actions are unbound.
GlobalKeyMenu::GlobalKeyMenu(GlobalKeyboardInstrument* instrument, int keyIndex)
    : InstrumentMenu(instrument)
    , instrument(instrument)
    , keyIndex(keyIndex)
{
    TRACE_FUNCTION();
    // It edits an instrument of the loaded preset.
    setBoundToPreset(true);
    if (const std::shared_ptr<Action> key = getKeyAction())
        nameAtOpening = key->getName();
    // The use is looked up once, under the old name, since the rows write a new name straight into
    // the key.
    usedElsewhere = !nameAtOpening.isEmpty() && g_configManager.isGlobalKeyboardActionUsedInInstrument(nameAtOpening);
}

GlobalKeyMenu::~GlobalKeyMenu()
{
    TRACE_FUNCTION();
}

QString GlobalKeyMenu::getTitle()
{
    return tr("Global Key");
}

QString GlobalKeyMenu::getHelpName()
{
    return QStringLiteral("GlobalKeyMenu");
}

QString GlobalKeyMenu::getWarningText()
{
    return tr("Warning: Instrument function connection lost,\nbecause the name was changed");
}

std::shared_ptr<Action> GlobalKeyMenu::getKeyAction() const
{
    const std::vector<std::shared_ptr<Action>> keys = instrument->getAllActions();
    // The position is checked on every access, so callers must expect null when the keyboard has
    // no such key.
    if (keyIndex < 0 || keyIndex >= int(keys.size()))
        return nullptr;
    return keys[size_t(keyIndex)];
}

void GlobalKeyMenu::show()
{
    TRACE_FUNCTION();
    if (backPending && g_menuFrame) {
        g_menuFrame->onBackButton();
        return;
    }
    if (savePending && g_menuFrame) {
        g_menuFrame->onSaveButton();
        return;
    }
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Positions count from 0 and the subtitle from 1: keyIndex 0 reads "Configure Key 1".
    setMainSubtitle(tr("Configure Key %1").arg(keyIndex + 1));
    if (const std::shared_ptr<Action> key = getKeyAction())
        addRows(key.get());
    finishContent();
}

// A key without a function is reset to its default name and no pin on every build.
void GlobalKeyMenu::addRows(Action* key)
{
    TRACE_FUNCTION();
    if (key->getKeyFunction() == KeyFunctionOff) {
        key->setName(GlobalKeyboardInstrument::getDefaultKeyName(keyIndex));
        key->setRemotePin(RemotePinOff);
    }
    addField(key->getNameAttribute(), Keyboard::TypeText);
    addField(key->getRemotePinAttribute(), false);
    addField(key->getKeyFunctionAttribute(), true);
    if (key->getKeyFunction() == KeyFunctionPreset)
        addField(key->getPresetAttribute(), g_configManager.getPresetNames(true, ForcePresetPathCurrent), false,
                 PresetsPerLine);
    addField(key->getGlobalButtonVisibleAttribute(), QCoreApplication::translate("Menu", "on"),
             QCoreApplication::translate("Menu", "off"));
}

bool GlobalKeyMenu::testForNameChange()
{
    TRACE_FUNCTION();
    const std::shared_ptr<Action> key = getKeyAction();
    const bool due = usedElsewhere && key && key->getName() != nameAtOpening && !backPending && !savePending;
    // Without a frame no warning can be shown, so the button is not held back either.
    if (!due || !g_menuFrame)
        return false;
    g_menuFrame->showMenuScreenAndAddToHistory(new MessageMenu(getWarningText()));
    return true;
}

bool GlobalKeyMenu::onSave()
{
    TRACE_FUNCTION();
    if (!testForNameChange())
        return true;
    // Set only after the test, which would show no warning if the flag were already set.
    savePending = true;
    return false;
}

bool GlobalKeyMenu::onBack()
{
    TRACE_FUNCTION();
    if (!testForNameChange())
        return true;
    backPending = true;
    return false;
}

bool GlobalKeyMenu::isPageValid()
{
    return MenuScreen::isPageValid();
}
