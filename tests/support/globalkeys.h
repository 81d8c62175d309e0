#pragma once

#include "menubase/action.h"

#include <QString>

#include <memory>

class GlobalAction;
class GlobalKeyboardInstrument;

namespace TestSupport {

// Turns every key of the keyboard off: its default name, no key function, no remote
// pin, hidden in the view.
void clearGlobalKeys(GlobalKeyboardInstrument* keyboard);
// Gives the key of the index a name, a key function and a remote pin; null outside
// the keys.
std::shared_ptr<GlobalAction> setUpGlobalKey(GlobalKeyboardInstrument* keyboard, int index, const QString& name,
                                             KeyFunction function, RemotePin pin = RemotePinOff);

} // namespace TestSupport
