#pragma once

#include "config/loudnesstype/loudnesstype.h"
#include "menu/loudnessbasemenu.h"

#include <QStringList>

#include <vector>

class SplLoudnessType;

// "Select Loudness": the choice of an audio group's loudness standard and, below it, the
// rows that the chosen standard adds itself (LoudnessType::addMenuFields) with the
// builders here. Every edit changes the group's standard at once; a new standard
// replaces the old object with all its values. The group is not owned. GUI thread only.
class LoudnessMenu : public LoudnessBaseMenu
{
    QUILLON_COMMAND_BUTTONS(LoudnessMenu)

public:
    explicit LoudnessMenu(AudioGroup* group);
    ~LoudnessMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    // Only a group with a standard can be left.
    bool isPageValid() override;

    // The row builders. Each adds one row to the main content, in the page's radio list,
    // and returns its button; null without a main content or without the standard the
    // row binds. The configure rows are compact cells that open a page, three to a row.
    MenuButton* addLoudnessTypeField();
    // Shown by the scales' long names; a choice rebuilds the page.
    MenuButton* addLoudnessScaleField(const QStringList& scaleNames);
    MenuButton* addFilterField(const std::vector<WeightingFilter>& filters);
    MenuButton* addTargetField(LoudnessLoudnessType* standard);
    MenuButton* addSplIntegrationField(SplLoudnessType* standard);
    MenuButton* addReferenceField(SplLoudnessType* standard);
    MenuButton* addTimeConfigureField();
    MenuButton* addChannelWeightingsConfigureField();
    MenuButton* addLabelConfigureField();
    MenuButton* addTestTimeControlField();
    MenuButton* addToleranceRangeField();
    MenuButton* addSetToDefaultField();

    // "Configure" where the standard lets the operator change the values, else "Display".
    QString getChannelWeightingCustomLabel();
    QString getTimeAndGateCustomLabel();

    // Each opens the page of the group's standard above this one.
    void onTime();
    void onChannelWeightings();
    void onLabel();
    void onToleranceRange();
    void onTestTimeControl();
    void onSetToDefault();

private:
    MenuButton* addConfigureRow(const QString& label, const QString& buttonText, void (LoudnessMenu::*handler)());
    void open(MenuScreen* page);

    // The configure cells of the present build.
    int configureCells = 0;
};
