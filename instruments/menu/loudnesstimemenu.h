#pragma once

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/enumattribute.h"
#include "menu/loudnessbasemenu.h"
#include "menu/loudnesstimemenudefines.h"

#include <QList>

// The integration times and gates of a group's loudness standard: the momentary
// integration, the short-term time and the gates of the integrated measurement, each
// editable as far as the standard allows. Gates a standard only switches on or off are
// held in two page-local choices and written when the page is left by Back or Save;
// everything else writes at once. A standard that does not measure programme loudness
// shows nothing. The group is not owned. GUI thread only.
class LoudnessTimeMenu : public LoudnessBaseMenu
{
    QUILLON_COMMAND_BUTTONS(LoudnessTimeMenu)

public:
    explicit LoudnessTimeMenu(AudioGroup* group);
    ~LoudnessTimeMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    // The momentary cell in the current row, named "Integration Time" for a sliding
    // window and "Integration" otherwise; returns its button.
    MenuButton* addMomentaryCompactFieldRow(EnumAttribute<MomentaryIntegrationTime>* attribute,
                                            const QList<MomentaryIntegrationTime>& allowedTimes);

private:
    void addGateRows(LoudnessLoudnessType* standard);

    // Owned by no data object and never saved themselves.
    EnumAttribute<RelativeGate> relativeGateChoice;
    EnumAttribute<SilenceGate> silenceGateChoice;
};
