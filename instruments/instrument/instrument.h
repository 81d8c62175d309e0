#pragma once

#include "datamodel/dataattribute.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrumentbase.h"

#include <QString>

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class ButtonsView;
class InstrumentGroup;
class InstrumentView;
class MenuScreen;
class NonAudioGroup;
class XmlNode;
struct DspPpmChaKorrektur;

// An instrument of the meter's screen: a placeable element with its soft-button block,
// its actions and the protocol through which groups, the screen, the frame loop, the
// update thread, menus and the DSP layer treat every instrument alike. It saves and
// loads itself into an element that its group names after the instrument's class.
// GUI thread only, except updateAsync (update thread, under the hardware-update lock).
class Instrument : public InstrumentBase
{
public:
    // The group is not owned and may be null; it owns the instrument once added to it.
    explicit Instrument(InstrumentGroup* group = nullptr);
    ~Instrument() override;

    // Settings, the soft-button block and "Actions"; load also reads the older
    // "Buttons" and "Controlbar" forms of the button switches.
    void save(XmlNode* element) override;
    void load(const XmlNode* element) override;

    // "../icons/" + the class name + the rotation suffix + ".png".
    QString getIconFilename() override;
    bool isInfoInstrument() override { return false; }

    // The instrument's view on the given pixel rectangle, owned by the root widget.
    virtual InstrumentView* createView(int x, int y, int width, int height) = 0;
    // Configures the instrument's DSP programs and output data after its group's set-up.
    virtual void setupDsp() {}
    // A new settings page of the instrument, owned by the caller; null while the
    // instrument has none.
    virtual MenuScreen* createMenu() { return nullptr; }
    // Run by the update thread at each simulated vertical sync while no menu is shown.
    virtual void updateAsync() {}
    // Run once per frame on the GUI thread while no menu is shown.
    virtual void update() {}
    // The instrument's element name in the preset file and its factory key.
    virtual QString className() = 0;
    virtual QString getHelpName() { return className(); }
    // Appends the instrument's current readings to the element.
    virtual void onRead(XmlNode* element);
    // Called before the DSP set-up of the instrument's group.
    virtual void startDspConfig() {}
    // The actions the control bar offers; all of them unless an instrument narrows them.
    virtual std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() { return getAllActions(); }
    // The instrument's actions in button order; none in the base class.
    virtual std::vector<std::shared_ptr<Action>> getAllActions() { return {}; }
    // Attaches the instrument's command events to its actions at each build of the
    // instruments screen; nothing in the base class.
    virtual void initActionCallbacks() {}
    // Empties the callback lists of every registered action.
    virtual void removeActionCallbacks();
    // Fills the PPM correction record of one channel.
    virtual void setupBallistik(int channel, DspPpmChaKorrektur* correction);
    // Lets the instrument adjust an SPL ballistics gain or numeric reference word.
    virtual void calculateSplBallistik(int& value);
    virtual void calculateBalNumRef(int& value);
    virtual bool isGainInhibit() { return false; }
    // Refreshes the state of the instrument's buttons when its view gets the focus.
    virtual void updateButtons() {}
    // Whether the instrument needs that loudness result of its group.
    virtual bool isLoudnessIntegratedRequired() { return false; }
    virtual bool isLraRequired() { return false; }
    virtual bool isMaxRequired() { return false; }

    // A new, hidden instrument of the named class for the group, not yet added to it,
    // or null for a name the factory does not make. The caller owns the instrument.
    static Instrument* createByType(const QString& className, NonAudioGroup* group);
    static Instrument* createByType(const QString& className, AudioGroup* group);

    // Null without a group or in a non-audio group.
    AudioGroup* getAudioGroup() const;
    // The audio group's answers; without one a warning line and true.
    bool isStereo();
    bool isDigital();
    // Empty without an audio group.
    QString getUserChannelLabel(int channel);

    ButtonsConfig* getButtonsConfig() const { return buttonsConfig.getValue(); }
    // A new view of the soft-button block on its own pixel rectangle, owned by the root
    // widget.
    ButtonsView* createButtonsView(int x, int y, int width, int height);

    // Registers an action the instrument created; not owned. Actions register in their
    // constructor and leave the list when they are destroyed.
    void addAction(Action* action);
    void removeAction(Action* action);
    void enableAllButtons();
    // Whether any action has a button in the instrument's button block.
    bool isButtonEnabled();

protected:
    // Reads the stored actions of the "Actions" element into the instrument's actions.
    virtual void loadActions(const XmlNode* actionsElement);

private:
    void loadButtonsForm(const XmlNode* element);
    void loadControlbarForm(const XmlNode* element);

    DataAttribute<ButtonsConfig> buttonsConfig;
    std::vector<Action*> registeredActions;
};
