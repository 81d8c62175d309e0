#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/event.h"
#include "menubase/eventprocessor.h"
#include "utility/enumitem.h"

#include <QString>

#include <cstddef>

class Button;
class Instrument;

// The remote-control input that presses a global key.
enum RemotePin : int {
    RemotePinOff = 0,
    RemotePin2 = 1,
    RemotePin3 = 2,
    RemotePin4 = 3,
    RemotePin5 = 4,
    RemotePin6 = 5,
};

// What a global key does when it is pressed.
enum KeyFunction : int {
    KeyFunctionOff = 0,
    KeyFunctionInstrument = 1,
    KeyFunctionPreset = 2,
};

// Empty until initActionDefines fills them once at start-up; read-only afterwards.
extern EnumItemList<RemotePin> g_remotePins;
extern EnumItemList<KeyFunction> g_keyFunctions;

// Appends the remote-pin and key-function items; called by initDefines.
void initActionDefines();

// One operation of an instrument that the operator triggers from the instruments
// screen: through its button, the control bar or a global key. Its settings are saved
// with its instrument; its callback lists are filled anew at every build of the
// instruments screen. GUI thread only.
//
// Held by shared pointers (instrument, control bar, global key, buttons). The
// instrument's registration list and the button link are plain pointers that each
// side clears when it goes first.
class Action : public Data
{
public:
    Action(Instrument* instrument, const QString& name, const QString& label);
    ~Action() override;

    QString getName() const { return name.getValue(); }
    void setName(const QString& value) { name.setValue(value); }
    StringAttribute* getNameAttribute() { return &name; }
    // The label translated in its context, or the name as it is when the label is empty.
    QString getLabel() const;
    // The English label, marked for extraction in the label's context.
    void setLabel(const QString& value) { label.setValue(value); }
    // The label of the current choice from a table indexed by the choice's value; a
    // value outside the table keeps the label.
    template <size_t N>
    void setChoiceLabel(const char* const (&labels)[N], int value)
    {
        setChoiceLabel(labels, int(N), value);
    }
    // The same for a table of count labels.
    void setChoiceLabel(const char* const* labels, int count, int value)
    {
        if (value >= 0 && value < count)
            setLabel(QString::fromLatin1(labels[value]));
    }
    // The context the label is translated in, "Settings" unless set; null shows the
    // label as it is, for a text that is translated already.
    void setLabelContext(const char* context) { labelContext = context; }
    StringAttribute* getLabelAttribute() { return &label; }

    bool isButtonEnabled() const { return buttonEnabled.isValue(); }
    void setButtonEnabled(bool value) { buttonEnabled.setValue(value); }
    BoolAttribute* getButtonEnabledAttribute() { return &buttonEnabled; }
    bool isGlobalButtonVisible() const { return globalButtonVisible.isValue(); }
    void setGlobalButtonVisible(bool value) { globalButtonVisible.setValue(value); }
    BoolAttribute* getGlobalButtonVisibleAttribute() { return &globalButtonVisible; }
    bool isControlbarEnabled() const { return controlbarEnabled.isValue(); }
    void setControlbarEnabled(bool value) { controlbarEnabled.setValue(value); }
    BoolAttribute* getControlbarEnabledAttribute() { return &controlbarEnabled; }

    QString getGlobalActionName() const { return globalActionName.getValue(); }
    void setGlobalActionName(const QString& value) { globalActionName.setValue(value); }
    StringAttribute* getGlobalActionNameAttribute() { return &globalActionName; }
    QString getPreset() const { return preset.getValue(); }
    StringAttribute* getPresetAttribute() { return &preset; }
    // Any value is stored, also one that no item has.
    RemotePin getRemotePin() const { return remotePin.getValue(); }
    void setRemotePin(RemotePin value) { remotePin.setValue(value); }
    EnumAttribute<RemotePin>* getRemotePinAttribute() { return &remotePin; }
    KeyFunction getKeyFunction() const { return keyFunction.getValue(); }
    void setKeyFunction(KeyFunction value) { keyFunction.setValue(value); }
    EnumAttribute<KeyFunction>* getKeyFunctionAttribute() { return &keyFunction; }

    bool isButtonEnableable() const { return buttonEnableable; }
    void setButtonEnableable(bool value) { buttonEnableable = value; }
    bool isGlobalButtonEnableable() const { return globalButtonEnableable; }
    void setGlobalButtonEnableable(bool value) { globalButtonEnableable = value; }
    bool isControlbarEnableable() const { return controlbarEnableable; }
    void setControlbarEnableable(bool value) { controlbarEnableable = value; }
    bool isCheckbox() const { return checkbox; }
    void setCheckbox(bool value) { checkbox = value; }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    virtual bool isDimmed() const { return dimmed; }
    void setDimmed(bool value) { dimmed = value; }
    bool isRedText() const { return redText; }
    void setRedText(bool value) { redText = value; }

    // The button that shows the action now; null unlinks. Not owned.
    void setButton(Button* value) { button = value; }
    Button* getButton() const { return button; }
    // The instrument the action is registered with; null once either side has gone.
    Instrument* getInstrument() const { return instrument; }
    // Called by the instrument as it goes, so that the action keeps no dangling pointer.
    void detachInstrument() { instrument = nullptr; }

    void addMousePressedCallback(const EventPtr& event) { pressedCallbacks.addEvent(event); }
    void addCallback(const EventPtr& event) { pressedCallbacks.addEvent(event); }
    void addMouseReleasedCallback(const EventPtr& event) { releasedCallbacks.addEvent(event); }
    void removeAllCallbacks();
    // The event from both lists.
    void removeCallback(const EventPtr& event);
    int getPressedCallbackCount() const { return pressedCallbacks.getEventCount(); }
    int getReleasedCallbackCount() const { return releasedCallbacks.getEventCount(); }

    // Posts the callbacks to the frame loop; they run at its next pass over the queue.
    void onMousePressed();
    void onMouseReleased();
    // A press and a release in one call: every pressed callback runs before the released ones.
    void process();
    // Repaints the button and the control bars and restarts the control bar's hold-off.
    void repaint();

private:
    Instrument* instrument;
    StringAttribute name;
    StringAttribute label;
    const char* labelContext = "Settings";
    EventProcessor pressedCallbacks;
    EventProcessor releasedCallbacks;
    BoolAttribute buttonEnabled;
    BoolAttribute globalButtonVisible;
    BoolAttribute controlbarEnabled;
    bool checkbox = false;
    bool selected = false;
    bool dimmed = false;
    bool redText = false;
    bool controlbarEnableable = true;
    bool buttonEnableable = true;
    bool globalButtonEnableable = true;
    StringAttribute globalActionName;
    StringAttribute preset;
    EnumAttribute<RemotePin> remotePin;
    EnumAttribute<KeyFunction> keyFunction;
    Button* button = nullptr;
};
