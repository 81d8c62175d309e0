/*
 * Fills the choice lists for remote pins and key functions, and implements the action that a
 * button, the control bar or a global key triggers. The constructor hands both lists to its
 * attributes, so initActionDefines() belongs before the first action. A press or release goes to
 * the matching callback list and ends in a repaint, so that the widgets follow the action's state.
 */
#include "action.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "instrument/instrument.h"
#include "menubase/button.h"

#include <QCoreApplication>

EnumItemList<RemotePin> g_remotePins;
EnumItemList<KeyFunction> g_keyFunctions;

namespace {

// The number in a pin's name is one more than its value: RemotePin4 has the value 3. The macro
// marks the text for extraction and leaves it untranslated.
const EnumItemRow<RemotePin> RemotePinRows[] = {
    {RemotePinOff, "RemotePinOff", QT_TRANSLATE_NOOP("SettingsRemotePin", "Off")},
    {RemotePin2, "RemotePin2", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 2")},
    {RemotePin3, "RemotePin3", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 3")},
    {RemotePin4, "RemotePin4", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 4")},
    {RemotePin5, "RemotePin5", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 5")},
    {RemotePin6, "RemotePin6", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 6")},
};

const EnumItemRow<KeyFunction> KeyFunctionRows[] = {
    {KeyFunctionOff, "KeyFunctionOff", QT_TRANSLATE_NOOP("SettingsKeyFunction", "Off")},
    {KeyFunctionInstrument, "KeyFunctionInstrument", QT_TRANSLATE_NOOP("SettingsKeyFunction", "Instrument")},
    {KeyFunctionPreset, "KeyFunctionPreset", QT_TRANSLATE_NOOP("SettingsKeyFunction", "Preset")},
};

} // namespace

// Appends without clearing the lists first, so a second call would enter the rows twice.
void initActionDefines()
{
    TRACE_FUNCTION();
    appendEnumItems(g_remotePins, RemotePinRows, QStringLiteral("RemotePin"));
    appendEnumItems(g_keyFunctions, KeyFunctionRows, QStringLiteral("KeyFunction"));
}

// Registered first, before any attribute exists; the attributes register with the
// action's own data in the order of the saved elements.
Action::Action(Instrument* instrument, const QString& name, const QString& label)
    : instrument(instrument)
{
    TRACE_FUNCTION();
    if (instrument)
        instrument->addAction(this);
    // The settings that name the action look its label up as the button does and show
    // it on one line.
    buttonEnabled.init(this, QStringLiteral("ButtonEnabled"), label, false);
    buttonEnabled.setLabelLookup(Attribute::LabelLookup::TranslatedOnOneLine);
    globalButtonVisible.init(this, QStringLiteral("GlobalButtonVisible"),
                             QT_TRANSLATE_NOOP("Settings", "Visible in view"), true);
    controlbarEnabled.init(this, QStringLiteral("ControlbarEnabled"), label, true);
    controlbarEnabled.setLabelLookup(Attribute::LabelLookup::TranslatedOnOneLine);
    // The parameters hide the members of the same name, hence this-> here and in the next line.
    this->name.init(this, QStringLiteral("Name"), QT_TRANSLATE_NOOP("Settings", "Name"), name);
    // Takes null where the other attributes take the action, so it stays out of the action's own
    // data. A later setLabel() changes this attribute alone; the titles made from the
    // constructor's label keep their text.
    this->label.init(nullptr, QStringLiteral("Label"), QT_TRANSLATE_NOOP("Settings", "Label"), label);
    globalActionName.init(this, QStringLiteral("GlobalActionName"), label, QString());
    globalActionName.setLabelLookup(Attribute::LabelLookup::TranslatedOnOneLine);
    preset.init(this, QStringLiteral("Preset"), QT_TRANSLATE_NOOP("Settings", "Preset"), QString());
    remotePin.init(this, QStringLiteral("RemotePin"), QT_TRANSLATE_NOOP("Settings", "Remote Pin"), g_remotePins,
                   RemotePinOff);
    remotePin.setKeepsUnknownValues(true);
    keyFunction.init(this, QStringLiteral("KeyFunction"), QT_TRANSLATE_NOOP("Settings", "Key Function"), g_keyFunctions,
                     KeyFunctionOff);
    keyFunction.setKeepsUnknownValues(true);
}

// Leaves the instrument's list so that the instrument never reaches a deleted action.
Action::~Action()
{
    TRACE_FUNCTION();
    // The pointer is null when the instrument went first and detached itself; there is then no
    // list to leave.
    if (instrument)
        instrument->removeAction(this);
}

QString Action::getLabel() const
{
    const QString text = label.getValue();
    if (text.isEmpty())
        return name.getValue();
    // The UTF-8 copy lives until the whole expression ends, so the pointer stays valid during the
    // translation. The name used for an empty label is not translated.
    return labelContext ? QCoreApplication::translate(labelContext, text.toUtf8().constData()) : text;
}

void Action::removeCallback(const EventPtr& event)
{
    TRACE_FUNCTION();
    pressedCallbacks.removeEvent(event);
    releasedCallbacks.removeEvent(event);
}

void Action::removeAllCallbacks()
{
    TRACE_FUNCTION();
    pressedCallbacks.removeAllEvents();
    releasedCallbacks.removeAllEvents();
}

void Action::onMousePressed()
{
    TRACE_FUNCTION();
    // The callbacks are posted, not run, so the toggle below comes before them: on a checkbox that
    // was off, a pressed callback already finds isSelected() true.
    pressedCallbacks.signal(nullptr);
    if (checkbox)
        selected = !selected;
    repaint();
}

void Action::onMouseReleased()
{
    TRACE_FUNCTION();
    releasedCallbacks.signal(nullptr);
    repaint();
}

// The press alone toggles a checkbox, so one call changes its state once.
void Action::process()
{
    TRACE_FUNCTION();
    onMousePressed();
    onMouseReleased();
}

void Action::repaint()
{
    TRACE_FUNCTION();
    // An action may have no button at the moment, and the instruments screen may not exist; each
    // part is skipped on its own.
    if (button)
        button->repaint();
    if (g_instruments) {
        g_instruments->repaintControlbar();
        g_instruments->setControlbarHoldoff();
    }
}
