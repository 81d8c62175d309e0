#pragma once

#include "instrument/instrumentbase.h"

#include <QString>

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class MenuScreen;
class NonAudioGroup;

// An instrument of the meter's screen. It saves and loads its settings as a data
// object, into an element that its group names after the instrument's class.
class Instrument : public InstrumentBase
{
public:
    Instrument();
    ~Instrument() override;

    // The instrument's element name in the preset file.
    virtual QString className() = 0;
    // "../icons/" + the class name + the rotation suffix + ".png".
    QString getIconFilename() override;

    // Called before the DSP set-up of the instrument's group.
    virtual void startDspConfig() {}
    // Whether the instrument needs that loudness result of its group.
    virtual bool isLoudnessIntegratedRequired() { return false; }
    virtual bool isLraRequired() { return false; }
    virtual bool isMaxRequired() { return false; }

    // Registers an action the instrument created; not owned. Actions register in their
    // constructor and leave the list when they are destroyed.
    void addAction(Action* action);
    void removeAction(Action* action);
    // The instrument's actions in their saved order; none in the base class.
    virtual std::vector<std::shared_ptr<Action>> getAllActions() { return {}; }
    // The actions the control bar offers; all of them unless an instrument narrows them.
    virtual std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() { return getAllActions(); }
    // Attaches the instrument's command events to its actions at each build of the
    // instruments screen; nothing in the base class.
    virtual void initActionCallbacks() {}
    // Empties the callback lists of every registered action.
    virtual void removeActionCallbacks();
    // Whether any action has a button in the instrument's button block.
    bool isButtonEnabled();
    // A new settings page of the instrument, owned by the caller; null while the
    // instrument has none.
    virtual MenuScreen* createMenu() { return nullptr; }
    virtual QString getHelpName() { return className(); }
    virtual bool isInfoInstrument() { return false; }

    // A new, hidden instrument of the named class for the group, not yet added to it,
    // or null for a class the factory does not make. The caller owns the instrument.
    static Instrument* createByType(const QString& className, NonAudioGroup* group);
    static Instrument* createByType(const QString& className, AudioGroup* group);

private:
    std::vector<Action*> registeredActions;
};
