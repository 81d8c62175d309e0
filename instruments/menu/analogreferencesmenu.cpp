/*
 * Shows the analog input calibration of an audio group and edits it for all channels or for one.
 * show() builds the main column, onCalibration() the editor in the detail column with channel
 * buttons, an on/off switch for all channels and a slider. selectedChannel and allChannels decide
 * where a slider value goes: the buttons set them first and then move the slider, whose change
 * event carries the value through onCalibrationSliderChange() into the group. The group holds
 * tenths of a dB and the slider dB, so values are scaled between the two.
 */
#include "analogreferencesmenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/labeledbutton.h"
#include "menubase/leftlabel.h"
#include "menubase/menuframe.h"
#include "menubase/numberslider.h"
#include "menubase/radiobuttonlist.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>
#include <QtMath>

#include <cstdio>

namespace {

constexpr int ChannelGroupBorder = 2;
constexpr int ChannelButtonsPerRow = 2;
constexpr float DbFor0dbfsStep = 0.5f;
constexpr float CalibrationMinDb = 0.0f;
constexpr float CalibrationMaxDb = 14.0f;
constexpr float CalibrationDefaultDb = 6.0f;
constexpr float CalibrationStepDb = 0.1f;
// Fifteen markers over 0 to 14 dB make one per whole dB, both ends included.
constexpr int CalibrationMarkers = 15;
// Positions in trackButtons; addTrackRow() has to add its buttons in this order.
constexpr int TrackOn = 0;
constexpr int TrackOff = 1;

float calibrationDb(const AudioGroup* group, int channel)
{
    return float(group->getAnalogCalibration10(channel)) / 10.0f;
}

} // namespace

AnalogReferencesMenu::CalibrationChangeEvent::CalibrationChangeEvent(AnalogReferencesMenu* page)
    : page(page)
{
    TRACE_FUNCTION();
}

AnalogReferencesMenu::CalibrationChangeEvent::~CalibrationChangeEvent()
{
    TRACE_FUNCTION();
}

void AnalogReferencesMenu::CalibrationChangeEvent::process()
{
    TRACE_FUNCTION();
    // The slider works in dB and the page in tenths, so 6.3 is passed on as 63. Rounding takes off
    // the float error of the product before the value is stored as an int.
    page->onCalibrationSliderChange(float(finiteRounding(number * 10.0f)));
}

AnalogReferencesMenu::AnalogReferencesMenu(AudioGroup* group)
    : group(group)
    , channelButtons(std::make_shared<RadioButtonList>())
    , trackButtons(std::make_shared<RadioButtonList>())
{
    TRACE_FUNCTION();
    // It edits a group of the loaded preset.
    setBoundToPreset(true);
}

AnalogReferencesMenu::~AnalogReferencesMenu()
{
    TRACE_FUNCTION();
}

QString AnalogReferencesMenu::getTitle()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("AnalogReferencesMenu", "Analog References");
}

QString AnalogReferencesMenu::getHelpName()
{
    TRACE_FUNCTION();
    return QStringLiteral("AnalogReferencesMenu");
}

void AnalogReferencesMenu::show()
{
    TRACE_FUNCTION();
    // Both may point into an earlier build of the page, so they are cleared before the early
    // return below.
    calibrationButton = nullptr;
    slider = nullptr;
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent)
        return;
    auto* row = new LabeledButton(QCoreApplication::translate("AudioGroupMenu", "Analog Input Cal."), QString(),
                                  mainContent);
    calibrationButton = row->getButton();
    calibrationButton->addEvent(createEvent(&AnalogReferencesMenu::onCalibration));
    calibrationButton->setMenuFocusDeselectable(true);
    // updateCalibrationButton() looks for this button at position 0 of the list, so it has to be
    // added ahead of the other fields and before the first update, which gives it its text.
    addLocalToolbarListButton(calibrationButton);
    updateCalibrationButton();
    addField(group->getDbFor0dbfsAttribute(), DbFor0dbfsStep, true);
    // A page rebuilt while the calibration has the focus opens its editor again.
    const bool editorOpen = getFocus() == group->getAnalogCalibrationAttribute();
    calibrationButton->setSelected(editorOpen);
    finishContent();
    // The editor lays its column out itself.
    if (editorOpen)
        onCalibration();
}

void AnalogReferencesMenu::updateCalibrationButton()
{
    TRACE_FUNCTION();
    // The button goes with every build of the content panel; the page's list forgets it then.
    if (!calibrationButton || !getLocalToolbarList() || getLocalToolbarList()->getButton(0) != calibrationButton)
        return;
    // Each channel is compared with channel 0: 60, 60, 63 shows "various", while 60, 60, 60 shows
    // the value of channel 0. A single channel counts as common.
    bool common = true;
    for (int channel = 1; channel < group->getChannelCount(); ++channel)
        common = common && group->getAnalogCalibration10(channel) == group->getAnalogCalibration10(0);
    calibrationButton->setText(common ? group->getAnalogCalibrationValue(0)
                                      : QCoreApplication::translate("AudioGroupMenu", "various"));
}

void AnalogReferencesMenu::onCalibration()
{
    TRACE_FUNCTION();
    // The editor starts out on all channels. addChannelButtons() turns allChannels off when it
    // finds a difference, and addTrackRow() shows the result, so those two calls have to keep
    // their order.
    selectedChannel = 0;
    allChannels = true;
    setFocus(group->getAnalogCalibrationAttribute());
    setDetailSubtitle(QCoreApplication::translate("AudioGroupMenu", "Set Analog Input Cal."));
    slider = nullptr;
    if (!detailContent)
        return;
    Widget* buttons = startChoicePane(detailContent, ChannelGroupBorder);
    channelButtons = std::make_shared<RadioButtonList>();
    trackButtons = std::make_shared<RadioButtonList>();
    addChannelButtons(buttons);
    addTrackRow(buttons);
    new ExpandingSpacer(detailContent);
    slider = NumberSlider::create(detailContent,
                                  QCoreApplication::translate("AudioGroupMenu", "Input calibration level"),
                                  calibrationDb(group, selectedChannel), CalibrationMinDb, CalibrationMaxDb,
                                  CalibrationDefaultDb, CalibrationStepDb, CalibrationMarkers, QStringLiteral("dB"),
                                  true, false);
    slider->setMinValueLabel(QCoreApplication::translate("AudioGroupMenu", "0 dBu"));
    slider->setMaxValueLabel(QCoreApplication::translate("AudioGroupMenu", "14 dBu"));
    slider->setNumberChangeEvent(new CalibrationChangeEvent(this));
    detailContent->doLayout();
    detailContent->repaint();
}

// Two to a row; channels that differ from channel 1 start the editor on one channel.
void AnalogReferencesMenu::addChannelButtons(Widget* parent)
{
    TRACE_FUNCTION();
    const int count = group->getChannelCount();
    Group* row = nullptr;
    for (int channel = 0; channel < count; ++channel) {
        // With 5 channels, rows begin at 0, 2 and 4. The last one holds a single button, and the
        // spacer added after the loop fills its free place.
        if (channel % ChannelButtonsPerRow == 0)
            row = new Group(parent, new HorizontalLayout(0, 0, 0, 0));
        MenuButton* button = addIntButton(row, group->getAnalogCalibrationButtonLabel(channel),
                                          &AnalogReferencesMenu::onCalibrationChannel, channel);
        // Buttons join the list in channel order, so a position in channelButtons is the channel
        // number, which refreshChannelButton() depends on.
        channelButtons->addButton(button);
        button->setSelected(channel == selectedChannel);
        if (group->getAnalogCalibration10(channel) != group->getAnalogCalibration10(0))
            allChannels = false;
    }
    if (count % ChannelButtonsPerRow != 0)
        new ExpandingSpacer(row);
}

void AnalogReferencesMenu::addTrackRow(Widget* parent)
{
    TRACE_FUNCTION();
    const int percent = g_menuFrame ? g_menuFrame->getLeftLabelPercentWidth() : 0;
    auto* row = new LeftLabel(parent,
                              QCoreApplication::translate("AudioGroupMenu", "All track %1")
                                  .arg(group->getUserChannelLabel(0)),
                              percent);
    auto* buttons = new Group(row, new HorizontalLayout(0, 0, 0, 0));
    MenuButton* on = addButton(buttons, QCoreApplication::translate("Menu", "on"),
                               &AnalogReferencesMenu::onTrackChannel1On);
    MenuButton* off = addButton(buttons, QCoreApplication::translate("Menu", "off"),
                                &AnalogReferencesMenu::onTrackChannel1Off);
    trackButtons->addButton(on);
    trackButtons->addButton(off);
    on->setSelected(allChannels);
    off->setSelected(!allChannels);
}

// A channel that no button shows, from a stale press, changes nothing.
void AnalogReferencesMenu::onCalibrationChannel(int channel)
{
    TRACE_FUNCTION();
    if (channel < 0 || channel >= group->getChannelCount()) {
        std::printf("warning: AnalogReferencesMenu::onCalibrationChannel: no channel %i, count: %i\n", channel,
                    group->getChannelCount());
        return;
    }
    // Both fields are set before the slider moves: it writes its value back, and with allChannels
    // still on that would overwrite every channel with the calibration of this one.
    selectedChannel = channel;
    allChannels = false;
    trackButtons->deselectAll();
    if (MenuButton* off = trackButtons->getButton(TrackOff))
        off->setSelected(true);
    setSliderToSelectedChannel();
}

void AnalogReferencesMenu::onTrackChannel1On()
{
    TRACE_FUNCTION();
    allChannels = true;
    selectedChannel = 0;
    channelButtons->deselectAll();
    if (MenuButton* first = channelButtons->getButton(0))
        first->setSelected(true);
    trackButtons->deselectAll();
    if (MenuButton* on = trackButtons->getButton(TrackOn))
        on->setSelected(true);
    // The value is already in tenths, so it bypasses the scaling of the change event. With 60, 63
    // and 58 stored, the 60 of channel 0 goes to all three, because allChannels is on by now.
    onCalibrationSliderChange(float(group->getAnalogCalibration10(0)));
    setSliderToSelectedChannel();
    updateCalibrationButton();
}

void AnalogReferencesMenu::onTrackChannel1Off()
{
    TRACE_FUNCTION();
    allChannels = false;
    // Channel 0 becomes the edited channel; the other channels keep their values.
    onCalibrationChannel(0);
    setSliderToSelectedChannel();
    updateCalibrationButton();
}

void AnalogReferencesMenu::onCalibrationSliderChange(float value)
{
    TRACE_FUNCTION();
    const int tenths = finiteRounding(value);
    if (allChannels) {
        // Runs over the buttons of the editor, one per channel as counted when it was built.
        for (int channel = 0; channel < channelButtons->getButtonCount(); ++channel) {
            group->setAnalogCalibration10(channel, tenths);
            refreshChannelButton(channel);
        }
    } else {
        group->setAnalogCalibration10(selectedChannel, tenths);
        refreshChannelButton(selectedChannel);
    }
    updateCalibrationButton();
}

// Changes one button in place, so a moving slider does not need the editor to be rebuilt.
void AnalogReferencesMenu::refreshChannelButton(int channel)
{
    TRACE_FUNCTION();
    MenuButton* button = channelButtons->getButton(channel);
    if (!button)
        return;
    button->setText(group->getAnalogCalibrationButtonLabel(channel));
    button->repaint();
}

// The slider goes with the detail column whenever another editor or page takes it.
void AnalogReferencesMenu::setSliderToSelectedChannel()
{
    TRACE_FUNCTION();
    // The pointer may be stale, so it is only compared with the children of the column; a match
    // shows that the slider still exists and may be used.
    bool open = false;
    for (int i = 0; detailContent && i < detailContent->getChildCount() && !open; ++i)
        open = detailContent->getChild(i) == slider;
    if (!open || !slider)
        return;
    slider->setValue(calibrationDb(group, selectedChannel));
}
