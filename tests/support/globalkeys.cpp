/*
 * Configures keyboard keys by index; switching the whole keyboard off is the single-key set-up run
 * over every index below KeyCount.
 */
#include "globalkeys.h"

#include "instrument/globalkeyboardinstrument.h"
#include "menubase/globalaction.h"

namespace TestSupport {

void clearGlobalKeys(GlobalKeyboardInstrument* keyboard)
{
    for (int index = 0; index < GlobalKeyboardInstrument::KeyCount; ++index) {
        // Leaving out the pin argument selects RemotePinOff, which overwrites an earlier pin.
        setUpGlobalKey(keyboard, index, GlobalKeyboardInstrument::getDefaultKeyName(index), KeyFunctionOff)
            ->setGlobalButtonVisible(false);
    }
}

std::shared_ptr<GlobalAction> setUpGlobalKey(GlobalKeyboardInstrument* keyboard, int index, const QString& name,
                                             KeyFunction function, RemotePin pin)
{
    std::shared_ptr<GlobalAction> key = keyboard->getKey(index);
    // An index without a key changes nothing.
    if (!key)
        return nullptr;
    key->setName(name);
    key->setKeyFunction(function);
    key->setRemotePin(pin);
    return key;
}

} // namespace TestSupport
