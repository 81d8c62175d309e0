/*
 * Holds what all instruments share: saving and loading, the factory that turns a class name into
 * an instrument, the way to the audio group, and the care of actions. Two action lists serve
 * different ends. getAllActions, supplied by the derived class, drives saving, loading and the
 * button switches; registeredActions, filled through addAction, serves callback removal and
 * teardown. Loading runs from the settings through the older button forms to "Actions", so the
 * later source wins where two set the same switch.
 */
#include "instrument/instrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/chartinstrument.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/infoinstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrumentview/buttonsview.h"
#include "menubase/action.h"
#include "utility/fastxml.h"

#include <algorithm>
#include <cstdio>

namespace {

// One class the factory can make for a group of type G; a null creator stands for a
// class that is not part of the library yet, whose name then yields null.
template <typename G>
struct InstrumentFactoryRow
{
    const char* className;
    Instrument* (*create)(G* group);
};

// Each instantiation is a plain function, which lets a table row hold it as a pointer. T needs a
// constructor that takes a G pointer.
template <typename T, typename G>
Instrument* makeInstrument(G* group)
{
    return new T(group);
}

// The two tables keep the group types apart: "DialnormInstrument" asked for with a non-audio group
// finds no row and yields null.
const InstrumentFactoryRow<AudioGroup> AudioInstrumentRows[] = {
    {"ProgramMeterInstrument", makeInstrument<ProgramMeterInstrument, AudioGroup>},
    {"MulticorrelatorInstrument", makeInstrument<MulticorrelatorInstrument, AudioGroup>},
    {"LoudnessSumInstrument", makeInstrument<LoudnessSumInstrument, AudioGroup>},
    {"LraInstrument", makeInstrument<LraInstrument, AudioGroup>},
    {"LoudnessNumericInstrument", makeInstrument<LoudnessNumericInstrument, AudioGroup>},
    {"SplSumInstrument", makeInstrument<SplSumInstrument, AudioGroup>},
    {"DialnormInstrument", makeInstrument<DialnormInstrument, AudioGroup>},
    {"AesEbuStatusInstrument", makeInstrument<AesEbuStatusInstrument, AudioGroup>},
    {"MonitoringInstrument", makeInstrument<MonitoringInstrument, AudioGroup>},
    {"ChartInstrument", makeInstrument<ChartInstrument, AudioGroup>},
    {"MovingCoilInstrument", makeInstrument<MovingCoilInstrument, AudioGroup>},
};

const InstrumentFactoryRow<NonAudioGroup> NonAudioInstrumentRows[] = {
    {"InfoInstrument", makeInstrument<InfoInstrument, NonAudioGroup>},
    {"TimecodeReaderInstrument", makeInstrument<TimecodeReaderInstrument, NonAudioGroup>},
    {"SdiInterfaceInstrument", makeInstrument<SdiInterfaceInstrument, NonAudioGroup>},
    {"GlobalKeyboardInstrument", makeInstrument<GlobalKeyboardInstrument, NonAudioGroup>},
};

// Whole, case-sensitive comparison; silent when nothing matches.
template <typename G, size_t N>
Instrument* createFromTable(const InstrumentFactoryRow<G> (&rows)[N], const QString& className, G* group)
{
    TRACE_FUNCTION();
    for (const InstrumentFactoryRow<G>& row : rows) {
        if (className != QLatin1String(row.className))
            continue;
        return row.create ? row.create(group) : nullptr;
    }
    return nullptr;
}

// Substring test of the older forms; an empty name is in no list.
bool namesInclude(const QString& names, const QString& name)
{
    TRACE_FUNCTION();
    // QString::contains is true for an empty argument, so without the first test an unnamed action
    // would count as listed in every text.
    return !name.isEmpty() && names.contains(name);
}

// The "Name" text of an action element; empty when it has none.
QString actionElementName(const XmlNode* actionElement)
{
    TRACE_FUNCTION();
    return xmlGetText(actionElement, QStringLiteral("Name"));
}

} // namespace

Instrument::Instrument(InstrumentGroup* group)
    : InstrumentBase(group)
{
    TRACE_FUNCTION();
    buttonsConfig.init(this, QStringLiteral("ButtonsConfig"), QT_TRANSLATE_NOOP("Settings", "Buttons"),
                       new ButtonsConfig(this), true);
}

// Actions that outlive the instrument (held by a control bar or a global key) must
// not keep a pointer to it. The button block goes with its setting.
Instrument::~Instrument()
{
    TRACE_FUNCTION();
    // The derived class's members are already destroyed here, so an action still in the list is
    // held by someone else as well. The loop walks the vector itself, so detachInstrument must not
    // call back into removeAction.
    for (Action* action : registeredActions)
        action->detachInstrument();
    registeredActions.clear();
}

void Instrument::save(XmlNode* element)
{
    TRACE_FUNCTION();
    Data::save(element);
    XmlNode* actionsElement = xmlAddNode(element, QStringLiteral("Actions"));
    // A null entry writes no element, so later elements stand one position earlier than their
    // actions; loadActions then finds them by name.
    for (const std::shared_ptr<Action>& action : getAllActions()) {
        if (action)
            action->save(xmlAddNode(actionsElement, QStringLiteral("Action")));
    }
}

void Instrument::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    Data::load(element);
    loadButtonsForm(element);
    loadControlbarForm(element);
    // An element without "Actions" keeps the switches that the two older forms have just set. The
    // call is virtual, so an instrument may match its stored actions by another rule.
    const XmlNode* actionsElement = xmlGetNode(element, QStringLiteral("Actions"));
    if (actionsElement)
        loadActions(actionsElement);
}

// Runs for every element: without "Buttons" every button goes off first, and
// "Actions" switches them back.
void Instrument::loadButtonsForm(const XmlNode* element)
{
    TRACE_FUNCTION();
    const QString names = xmlGetText(element, QStringLiteral("Buttons"));
    for (const std::shared_ptr<Action>& action : getAllActions()) {
        if (action)
            action->setButtonEnabled(namesInclude(names, action->getName()));
    }
}

void Instrument::loadControlbarForm(const XmlNode* element)
{
    TRACE_FUNCTION();
    const QString names = xmlGetText(element, QStringLiteral("Controlbar"));
    // Unlike "Buttons", a missing text changes nothing here. The names list the actions to take
    // off the control bar, and no action is switched on.
    if (names.isEmpty())
        return;
    for (const std::shared_ptr<Action>& action : getAllActions()) {
        if (action && namesInclude(names, action->getName()))
            action->setControlbarEnabled(false);
    }
}

// An element loads into the action at its position only when its name does not say
// otherwise; else it goes to the action of its name, so that actions saved in another
// order keep their own settings and names.
void Instrument::loadActions(const XmlNode* actionsElement)
{
    TRACE_FUNCTION();
    const std::vector<std::shared_ptr<Action>> actions = getAllActions();
    size_t position = 0;
    for (int i = 0; i < actionsElement->getChildCount(); ++i) {
        const XmlNode* child = actionsElement->getChild(i);
        if (!child || child->isText())
            continue;
        // Only non-text children count, and the position moves on even when an element is then
        // loaded by name. If the actions are "Digital", "Grp12" and the file holds them in
        // reverse, the element "Grp12" has index 0, fails the name test against "Digital" and is
        // found by the search below.
        const size_t index = position++;
        const QString name = actionElementName(child);
        // The size test comes first because a file may hold more elements than the instrument has
        // actions. An element without a name is accepted by position alone, but an action whose
        // label attribute already holds text can be reached only through the name search.
        if (index < actions.size() && actions[index] && actions[index]->getLabelAttribute()->getValue().isEmpty() &&
            (name.isEmpty() || name == actions[index]->getName())) {
            actions[index]->load(child);
            continue;
        }
        // The first action of that name takes the element, and the break keeps a second one of the
        // same name untouched. An element that matches nothing is dropped silently.
        for (const std::shared_ptr<Action>& action : actions) {
            if (action && action->getName() == name) {
                action->load(child);
                break;
            }
        }
    }
}

QString Instrument::getIconFilename()
{
    TRACE_FUNCTION();
    return QStringLiteral("../icons/") + className() + getInstrumentRotationSuffix() + QStringLiteral(".png");
}

void Instrument::onRead(XmlNode* element)
{
    TRACE_FUNCTION();
    Q_UNUSED(element);
}

void Instrument::setupBallistik(int channel, DspPpmChaKorrektur* correction)
{
    TRACE_FUNCTION();
    Q_UNUSED(channel);
    Q_UNUSED(correction);
}

// The value stays as the caller passed it, so an instrument that does not override this leaves the
// gain unchanged; calculateBalNumRef works the same way.
void Instrument::calculateSplBallistik(int& value)
{
    TRACE_FUNCTION();
    Q_UNUSED(value);
}

void Instrument::calculateBalNumRef(int& value)
{
    TRACE_FUNCTION();
    Q_UNUSED(value);
}

// The static type of the group pointer picks the overload and with it the table. A bare nullptr
// fits both overloads and does not compile, so a caller without a group must pass a typed null
// pointer.
Instrument* Instrument::createByType(const QString& className, NonAudioGroup* group)
{
    TRACE_FUNCTION();
    return createFromTable(NonAudioInstrumentRows, className, group);
}

Instrument* Instrument::createByType(const QString& className, AudioGroup* group)
{
    TRACE_FUNCTION();
    return createFromTable(AudioInstrumentRows, className, group);
}

AudioGroup* Instrument::getAudioGroup() const
{
    TRACE_FUNCTION();
    // The cast gives null both for a missing group and for one of another type, so callers need a
    // single test.
    return dynamic_cast<AudioGroup*>(getInstrumentGroup());
}

bool Instrument::isStereo()
{
    TRACE_FUNCTION();
    const AudioGroup* group = getAudioGroup();
    if (!group) {
        std::printf("warning: Instrument::isStereo: no group\n");
        return true;
    }
    return group->isStereo();
}

bool Instrument::isDigital()
{
    TRACE_FUNCTION();
    const AudioGroup* group = getAudioGroup();
    if (!group) {
        std::printf("warning: Instrument::isDigital: no group\n");
        return true;
    }
    return group->isDigital();
}

QString Instrument::getUserChannelLabel(int channel)
{
    TRACE_FUNCTION();
    const AudioGroup* group = getAudioGroup();
    return group ? group->getUserChannelLabel(channel) : QString();
}

ButtonsView* Instrument::createButtonsView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new ButtonsView(x, y, width, height, this, getButtonsConfig());
}

// Can run while the derived constructor is still making its actions; that works because the list
// belongs to this base class, which is complete by then.
void Instrument::addAction(Action* action)
{
    TRACE_FUNCTION();
    if (action)
        registeredActions.push_back(action);
}

void Instrument::removeAction(Action* action)
{
    TRACE_FUNCTION();
    // Removes every entry equal to the pointer, so an action added twice leaves no stale one
    // behind. The others keep their order, and an unknown pointer changes nothing.
    registeredActions.erase(std::remove(registeredActions.begin(), registeredActions.end(), action),
                            registeredActions.end());
}

void Instrument::removeActionCallbacks()
{
    TRACE_FUNCTION();
    // Goes through the registered actions, not getAllActions, so it also reaches actions that the
    // instrument currently does not offer. initActionCallbacks adds to these lists at each screen
    // build; without emptying them in between, old callbacks would stay beside the new ones.
    for (Action* action : registeredActions)
        action->removeAllCallbacks();
}

void Instrument::enableAllButtons()
{
    TRACE_FUNCTION();
    // Only the actions the instrument offers at the moment are switched on.
    for (const std::shared_ptr<Action>& action : getAllActions()) {
        if (action)
            action->setButtonEnabled(true);
    }
}

bool Instrument::isButtonEnabled()
{
    TRACE_FUNCTION();
    // Stops at the first action with a button. An instrument without actions, as in the base
    // class, answers false.
    for (const std::shared_ptr<Action>& action : getAllActions()) {
        if (action && action->isButtonEnabled())
            return true;
    }
    return false;
}
