#pragma once

#include "datamodel/stringattribute.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QList>
#include <QString>

class AudioGroup;
class InstrumentGroup;

// "Preset": the current preset as a whole, its name and its groups. The name field
// gives the preset its text at every key while the name rule allows it; a name the
// rule refuses stays in the field and never reaches the preset. The group tiles open,
// duplicate or delete a group by the chosen operation, and the toolbar adds groups and
// opens the layout editor. Every change goes into the current preset at once; Back asks
// "Save preset?" while the preset differs from its file. The groups belong to the
// preset. GUI thread only.
class PresetMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(PresetMenu)

public:
    // What a touch on a group tile does.
    enum GroupOperation : int {
        GroupOperationEdit = 1,
        GroupOperationDuplicate = 2,
        GroupOperationDelete = 3,
    };

    PresetMenu();
    ~PresetMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    // Rebuilds the page whenever the name rule's answer changes.
    bool isPageValid() override;
    bool onBack() override;
    // The name rule for the field's text: a name that can name a preset file, not
    // "DEFAULT", and either the preset's own file name or one no other stored preset
    // has, in any case.
    bool isPageValidImpl();
    // The name field's text.
    QString getTypedName() const { return typedName.getValue(); }

    // n is the tile's position in the group list the page was last built from; a press
    // from an older build does nothing.
    void onGroup(int n);
    void onEdit();
    void onDuplicate();
    void onDelete();
    void onNewAudio();
    void onNewNonAudio();
    void onView();
    void onOutputRouting();

    int getGroupOperation() const { return groupOperation; }
    bool isNameValid() const { return nameValid; }

private:
    void addGroupTiles(const QList<InstrumentGroup*>& groups);
    void addToolbar(bool hasGroups);
    void addInvalidNameWarning();
    void setGroupOperation(int operation);
    void duplicate(InstrumentGroup* group);
    void addGroupAndOpen(InstrumentGroup* group);
    // Shows the page on top of this one; a missing page only rebuilds this one.
    void open(MenuScreen* page);
    // Brings the field and the preset's name together: a name the preset got elsewhere
    // replaces the field's text (true then), and a typed name the rule allows becomes
    // the preset's.
    bool followPresetName();

    int groupOperation = GroupOperationEdit;
    bool nameValid = true;
    // The group list the tiles were built from, only compared with the present list
    // to tell a stale press; never followed.
    QList<InstrumentGroup*> tiledGroups;
    StringAttribute typedName;
    // The preset's name as the page last took it over or gave it.
    QString knownName;
};

// The preset editor's rules for adding groups; the plug-in interface applies them as
// well. GUI thread only.

// Number of audio groups in the current preset.
int getAudioGroupCount();
// True while the current preset holds no non-audio group.
bool isNewNonAudioGroupAllowed();
// True while one more audio group fits: fewer than 12 audio groups and the DSP resource
// test, run over the current preset, accepts one more group of one channel.
bool isNewAudioGroupAllowed();
// True when a copy of the audio group fits the DSP resources with every instrument it
// holds; false for a timecode group, a group without instruments and a preset of more
// than 7 audio groups. Leaves the DSP plan prepared for further resource tests.
bool isDuplicatePossible(AudioGroup* source);
