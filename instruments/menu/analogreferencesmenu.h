#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/numberchangeevent.h"

#include <memory>

class AudioGroup;
class NumberSlider;
class RadioButtonList;

// The page "Analog References" of an audio group with an analog input: the input
// calibration of each channel, 0 to 14 dBu kept in tenths of a dB, set for all
// channels together or for one alone, and the level that reads 0 dBFS. Every change is
// written into the group at once. The group is not owned and outlives the page. GUI
// thread only.
class AnalogReferencesMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(AnalogReferencesMenu)

public:
    // Hands every value of the calibration slider to the page, in tenths of a dB.
    class CalibrationChangeEvent : public NumberChangeEvent
    {
    public:
        explicit CalibrationChangeEvent(AnalogReferencesMenu* page);
        ~CalibrationChangeEvent() override;
        void process() override;

    private:
        AnalogReferencesMenu* page;
    };

    explicit AnalogReferencesMenu(AudioGroup* group);
    ~AnalogReferencesMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // Opens the calibration editor in the detail column.
    void onCalibration();
    // The slider edits that channel alone.
    void onCalibrationChannel(int channel);
    // The slider edits every channel, each set to channel 1's calibration first.
    void onTrackChannel1On();
    // The slider edits channel 1 alone.
    void onTrackChannel1Off();
    // Stores the calibration, in tenths of a dB, in every edited channel.
    void onCalibrationSliderChange(float value);
    // The common calibration of the channels, or "various".
    void updateCalibrationButton();

    NumberSlider* getSlider() const { return slider; }
    std::shared_ptr<RadioButtonList> getChannelButtons() const { return channelButtons; }
    std::shared_ptr<RadioButtonList> getTrackButtons() const { return trackButtons; }

private:
    void addChannelButtons(Widget* parent);
    void addTrackRow(Widget* parent);
    void refreshChannelButton(int channel);
    // Moves the slider to the selected channel's calibration; the slider writes it back.
    void setSliderToSelectedChannel();

    AudioGroup* group;
    MenuButton* calibrationButton = nullptr;
    std::shared_ptr<RadioButtonList> channelButtons;
    std::shared_ptr<RadioButtonList> trackButtons;
    int selectedChannel = 0;
    bool allChannels = true;
    // A widget of the open editor, owned by the menu window.
    NumberSlider* slider = nullptr;
};
