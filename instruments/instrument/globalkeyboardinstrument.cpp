/*
 * Offers a fixed set of keys that either load a preset or operate the actions of other
 * instruments. The constructor creates the keys, and initActionCallbacks() binds click, press and
 * release events to them and gives each instrument key the actions found under its name. When an
 * event fires, the handler gets the key's index and acts only if the key has the matching function
 * at that moment. The order of the keys is their identity: handlers and loadActions() both address
 * them by position.
 */
#include "instrument/globalkeyboardinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/threads.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrumentview/globalkeyboardview.h"
#include "menu/globalkeyboardmenu.h"
#include "menubase/globalaction.h"
#include "utility/fastxml.h"

#include <QCoreApplication>

#include <mutex>

namespace {

// The keys a new keyboard has, in key order; the keys after them take their default
// names and stay off. A name with a context is translated in it.
struct DefaultKeyRow
{
    const char* name;
    const char* context;
    KeyFunction function;
    RemotePin pin;
    bool visible;
};

// A row's position is the index of its key, so reordering rows changes which key gets which pin.
// The name is more than a caption, because initActionCallbacks() finds the instrument actions by
// it.
const DefaultKeyRow DefaultKeyRows[] = {
    {"START", nullptr, KeyFunctionInstrument, RemotePin2, true},
    {"STOP", nullptr, KeyFunctionInstrument, RemotePin3, true},
    {"RESET", nullptr, KeyFunctionInstrument, RemotePin4, true},
    {"PAUSE", nullptr, KeyFunctionInstrument, RemotePin5, false},
    {QT_TRANSLATE_NOOP("Settings", "Start+R\n(envel)"), "Settings", KeyFunctionInstrument, RemotePin6, false},
};

const int KeyboardMinPixels = 30;

// Without a row the name comes from the position: index 5 gives "KEY 6".
QString defaultKeyName(int index, const DefaultKeyRow* row)
{
    if (!row)
        return GlobalKeyboardInstrument::getDefaultKeyName(index);
    if (row->context)
        return QCoreApplication::translate(row->context, row->name);
    return QString::fromLatin1(row->name);
}

} // namespace

GlobalKeyboardInstrument::GlobalKeyboardInstrument(NonAudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
    const int rowCount = int(std::size(DefaultKeyRows));
    for (int index = 0; index < KeyCount; ++index) {
        // Null for a key beyond the table; such a key gets function off, pin off and a hidden
        // button below.
        const DefaultKeyRow* row = index < rowCount ? &DefaultKeyRows[index] : nullptr;
        auto key = std::make_shared<GlobalAction>(this, defaultKeyName(index, row), QString());
        key->setKeyFunction(row ? row->function : KeyFunctionOff);
        key->setRemotePin(row ? row->pin : RemotePinOff);
        key->setGlobalButtonVisible(row && row->visible);
        keys.push_back(key);
    }
    orientation.init(this, QStringLiteral("Orientation"), QT_TRANSLATE_NOOP("Settings", "Orientation"),
                     g_buttonsOrientations, ButtonsOrientationVertical);
}

// Keys may outlive the keyboard (held by a control bar or a button): the events bound
// to this keyboard leave them and every queue, and the members are let go.
GlobalKeyboardInstrument::~GlobalKeyboardInstrument()
{
    TRACE_FUNCTION();
    // An event still queued would call into this object after its end, so the recorded events are
    // taken out before the keys are cleared.
    for (const EventPtr& event : keyEvents) {
        if (g_instruments)
            g_instruments->deleteEvent(event);
    }
    for (int index = 0; index < KeyCount; ++index) {
        // Not null for these indexes, because the constructor adds KeyCount keys.
        const std::shared_ptr<GlobalAction> key = getKey(index);
        key->removeAllCallbacks();
        key->setActionsForGlobalAction({});
    }
}

bool GlobalKeyboardInstrument::isAllowed(NonAudioGroup* group)
{
    Q_UNUSED(group);
    return true;
}

QString GlobalKeyboardInstrument::getDefaultKeyName(int index)
{
    return QStringLiteral("KEY ") + QString::number(index + 1);
}

QString GlobalKeyboardInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Global Keyboard");
}

int GlobalKeyboardInstrument::getMinPixelWidth()
{
    return KeyboardMinPixels;
}

int GlobalKeyboardInstrument::getMinPixelHeight()
{
    return KeyboardMinPixels;
}

QString GlobalKeyboardInstrument::getIconFilename()
{
    TRACE_FUNCTION();
    return QStringLiteral("../icons/") + className() + QStringLiteral("Button") + getInstrumentRotationSuffix() +
           QStringLiteral(".png");
}

// Derived from the orientation setting, so there is no second value to keep in step; whatever is
// not horizontal counts as vertical.
InstrumentRotation GlobalKeyboardInstrument::getInstrumentRotation()
{
    TRACE_FUNCTION();
    if (getButtonsOrientation() == ButtonsOrientationHorizontal)
        return InstrumentRotationHorizontal;
    return InstrumentRotationVertical;
}

// Any rotation but the horizontal one, InstrumentRotationNone included, is stored as vertical.
void GlobalKeyboardInstrument::setInstrumentRotation(InstrumentRotation rotation)
{
    TRACE_FUNCTION();
    setButtonsOrientation(rotation == InstrumentRotationHorizontal ? ButtonsOrientationHorizontal
                                                                    : ButtonsOrientationVertical);
}

InstrumentView* GlobalKeyboardInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new GlobalKeyboardView(x, y, width, height, this);
}

MenuScreen* GlobalKeyboardInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new GlobalKeyboardMenu(this);
}

QString GlobalKeyboardInstrument::className()
{
    return QStringLiteral("GlobalKeyboardInstrument");
}

// Leaves out keys that are off, so a position in the result is not a key index: if key 1 is off,
// key 2 may stand at position 1. Use getKey() to go from an index to a key.
std::vector<std::shared_ptr<Action>> GlobalKeyboardInstrument::getCurrentControlbarActions()
{
    TRACE_FUNCTION();
    std::vector<std::shared_ptr<Action>> active;
    for (const std::shared_ptr<Action>& key : keys) {
        if (key->getKeyFunction() != KeyFunctionOff)
            active.push_back(key);
    }
    return active;
}

std::vector<std::shared_ptr<Action>> GlobalKeyboardInstrument::getAllActions()
{
    TRACE_FUNCTION();
    return keys;
}

// A key that is no instrument key loses its members, so that it neither holds nor
// dims actions it no longer drives.
void GlobalKeyboardInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    keyEvents.clear();
    for (int index = 0; index < KeyCount; ++index) {
        const std::shared_ptr<GlobalAction> key = getKey(index);
        // All keys get all three callbacks whatever their function, since the handlers test the
        // function when they run. A changed function therefore needs no new events, but the
        // members below are fitted to the function and name the key has now.
        key->addCallback(bindKeyEvent(&GlobalKeyboardInstrument::onKey, index));
        key->addMousePressedCallback(bindKeyEvent(&GlobalKeyboardInstrument::onMousePressed, index));
        key->addMouseReleasedCallback(bindKeyEvent(&GlobalKeyboardInstrument::onMouseReleased, index));
        if (key->getKeyFunction() == KeyFunctionInstrument)
            key->setActionsForGlobalAction(g_configManager.getGlobalInstrumentActionsByName(key->getName()));
        else
            key->setActionsForGlobalAction({});
    }
}

// Binds the index into the event, so that one handler serves all keys, and records the event
// because the destructor needs it to clear the queues.
EventPtr GlobalKeyboardInstrument::bindKeyEvent(void (GlobalKeyboardInstrument::*handler)(int), int index)
{
    EventPtr event = createIntEvent(handler, index);
    keyEvents.push_back(event);
    return event;
}

std::shared_ptr<GlobalAction> GlobalKeyboardInstrument::getKey(int index) const
{
    if (index < 0 || index >= int(keys.size()))
        return nullptr;
    // The cast is unchecked. It holds because the constructor puts only GlobalAction objects into
    // the list, so nothing of another type may be added to it.
    return std::static_pointer_cast<GlobalAction>(keys[size_t(index)]);
}

// Gives null both for an index out of range and for a key with another function, so the handlers
// need a single test.
std::shared_ptr<GlobalAction> GlobalKeyboardInstrument::keyWithFunction(int index, KeyFunction function) const
{
    std::shared_ptr<GlobalAction> key = getKey(index);
    if (!key || key->getKeyFunction() != function)
        return nullptr;
    return key;
}

// The load and the rebuild delete this keyboard: the preset name is read before, the
// key is held until the end, and nothing of the instrument is touched after the load.
void GlobalKeyboardInstrument::onKey(int index)
{
    TRACE_FUNCTION();
    const std::shared_ptr<GlobalAction> key = keyWithFunction(index, KeyFunctionPreset);
    if (!key)
        return;
    const QString preset = key->getPreset();
    // Held across both the load and the rebuild of the view. The mutex is recursive, so code
    // called from here on this thread may lock it again. The locals end in reverse order: the
    // update locker goes first, then this lock, and the key last.
    const std::lock_guard<std::recursive_mutex> paint(g_sm502Mutex);
    const HardwareUpdateLocker update;
    g_configManager.load(preset, true);
    // Reads a global and no member, because the keyboard itself may be gone by now.
    if (g_instruments)
        g_instruments->initInstrumentView(false, true, true);
}

// Passes the press on to the key's members. A preset key gets null here and does nothing, as it
// works through onKey() instead.
void GlobalKeyboardInstrument::onMousePressed(int index)
{
    TRACE_FUNCTION();
    if (const std::shared_ptr<GlobalAction> key = keyWithFunction(index, KeyFunctionInstrument))
        key->onMousePressedActionsForGlobalAction();
}

// The counterpart of onMousePressed(): members receive press and release separately, so an action
// can depend on how long the key is held.
void GlobalKeyboardInstrument::onMouseReleased(int index)
{
    TRACE_FUNCTION();
    if (const std::shared_ptr<GlobalAction> key = keyWithFunction(index, KeyFunctionInstrument))
        key->onMouseReleasedActionsForGlobalAction();
}

// Matches elements to keys by order, not by name, and needs a non-null element. Surplus elements
// are ignored, and keys without an element keep the values they had.
void GlobalKeyboardInstrument::loadActions(const XmlNode* actionsElement)
{
    TRACE_FUNCTION();
    size_t position = 0;
    for (int i = 0; i < actionsElement->getChildCount() && position < keys.size(); ++i) {
        const XmlNode* child = actionsElement->getChild(i);
        // Text between elements must not use up a key: for the children text, element, text,
        // element, the two elements go to keys 0 and 1.
        if (!child || child->isText())
            continue;
        keys[position++]->load(child);
    }
}
