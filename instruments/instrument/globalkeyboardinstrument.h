#pragma once

#include "datamodel/enumattribute.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menubase/action.h"
#include "menubase/event.h"

#include <QString>

#include <memory>
#include <vector>

class GlobalAction;
class InstrumentView;
class MenuScreen;
class NonAudioGroup;
class XmlNode;

// The global keyboard: ten keys of the non-audio group that press the instrument
// actions bound to their name at once, or load a preset. The keys are pressed through
// the keyboard's buttons, the control bar or the remote inputs; the presses only queue
// events, and the handlers run on the GUI thread inside a frame's event pass.
class GlobalKeyboardInstrument : public Instrument
{
    QUILLON_COMMAND_EVENTS(GlobalKeyboardInstrument)

public:
    static constexpr int KeyCount = 10;

    explicit GlobalKeyboardInstrument(NonAudioGroup* group = nullptr);
    ~GlobalKeyboardInstrument() override;

    // Every non-audio group offers it.
    static bool isAllowed(NonAudioGroup* group);
    // "KEY " followed by index + 1.
    static QString getDefaultKeyName(int index);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // "../icons/GlobalKeyboardInstrumentButton" + the rotation suffix + ".png".
    QString getIconFilename() override;
    // Horizontal for the horizontal orientation, else vertical.
    InstrumentRotation getInstrumentRotation() override;
    void setInstrumentRotation(InstrumentRotation rotation) override;
    // A new GlobalKeyboardView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // A new GlobalKeyboardMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;
    // The keys whose key function is not off, in key order.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    // The ten keys in key order.
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    // Binds every key to its handlers and an instrument key to the preset's actions
    // that carry its name; the binding holds until the next screen rebuild.
    void initActionCallbacks() override;

    ButtonsOrientation getButtonsOrientation() const { return orientation.getValue(); }
    void setButtonsOrientation(ButtonsOrientation value) { orientation.setValue(value); }
    // The key of the index as a global key; null outside 0 to 9.
    std::shared_ptr<GlobalAction> getKey(int index) const;

    // The key handlers the callbacks run; an index outside the keys does nothing.
    void onKey(int index);
    void onMousePressed(int index);
    void onMouseReleased(int index);

protected:
    // Keys are restored by position, whatever name a key was saved with.
    void loadActions(const XmlNode* actionsElement) override;

private:
    // A new event that runs the handler for the key; kept until the next binding.
    EventPtr bindKeyEvent(void (GlobalKeyboardInstrument::*handler)(int), int index);
    // The key of the index, when it is a global key with that key function.
    std::shared_ptr<GlobalAction> keyWithFunction(int index, KeyFunction function) const;

    std::vector<std::shared_ptr<Action>> keys;
    // The events bound to the keys at the last screen rebuild.
    std::vector<EventPtr> keyEvents;
    EnumAttribute<ButtonsOrientation> orientation;
};
