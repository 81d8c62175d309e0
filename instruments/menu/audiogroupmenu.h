#pragma once

#include "menu/instrumentgroupmenu.h"
#include "menubase/numberchangeevent.h"

#include <QCoreApplication>

class AudioGroup;
class Domain;
class MenuButton;
class Widget;

// "Audio Group": an audio group's name and colour, its input domain, its channel mode
// with the multichannel count, a timecode group's type, and the rows that open the
// group's references, routing, loudness, downmix and output routing pages. A group
// without a domain opens the domain list, one without a mode the mode list, and one
// without a standard the loudness page on top. Every choice is written into the group
// at once. The group is not owned and outlives the page. GUI thread only.
class AudioGroupMenu : public InstrumentGroupMenu
{
    Q_DECLARE_TR_FUNCTIONS(AudioGroupMenu)

    QUILLON_COMMAND_BUTTONS(AudioGroupMenu)

public:
    // Sets the multichannel count from the slider and relabels the mode button, without
    // a rebuild of the page.
    class ChannelCountChangeEvent : public NumberChangeEvent
    {
    public:
        ChannelCountChangeEvent(MenuButton* modeButton, AudioGroup* group);
        ~ChannelCountChangeEvent() override;
        void process() override;

    private:
        MenuButton* modeButton;
        AudioGroup* group;
    };

    explicit AudioGroupMenu(AudioGroup* group);
    ~AudioGroupMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    // The name is allowed and the group has an input domain.
    bool isPageValid() override;
    Instrument* createByType(const QString& className) override;

    void onDomain();
    // i indexes the board controller's domains as they are at the press; any other
    // value changes nothing.
    void onDomainSelect(int i);
    void onMode();
    // i indexes the group's possible modes as they are at the press; any other value
    // changes nothing.
    void onModeSelect(int i);
    void onReferences();
    void onInputRouting();
    void onLoudnessType();
    void onDownmix();
    void onOutputRouting();

    // A domain the domain list offers.
    static bool isDomainOffered(Domain* domain);

private:
    // A labelled row in the main column whose button runs the handler and joins the
    // page's radio list.
    MenuButton* addRow(const QString& label, const QString& text, void (AudioGroupMenu::*handler)());
    void addTimecodeTypeField();
    void addSdiRows();
    // Clears the detail column and gives it the frame of a choice list; returns the
    // group the choices go in, null without a detail column.
    Widget* startChoiceList(const QString& subtitle);
    void addChannelCountSlider();
    void open(MenuScreen* page);

    AudioGroup* group;
    MenuButton* domainButton = nullptr;
    MenuButton* modeButton = nullptr;
};
