/*
 * Builds the page that maps the logical channels of an audio group to the physical inputs of its
 * domain and names them. show() makes one row per channel, whose buttons call onPhysical() or
 * onName() to fill the detail column with input choices or a keyboard. A choice goes through
 * onPhysicalSelect(), typed text through NameChangeEvent; both write to the group first and then
 * update the row's button in place, without a rebuild. The handlers find that button through
 * rowButtons, whose order addChannelRow() fixes, and onPhysicalSelect() takes the channel from
 * openChannel, which onPhysical() sets.
 */
#include "routingmenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/domain/digitaldomain.h"
#include "hardware/domain/domain.h"
#include "hardware/domain/sdidomain.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/keyboard.h"
#include "menubase/label.h"
#include "menubase/leftlabel.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int RoutingLabelPercent = 33;
constexpr int RoutingNameMaxLength = 8;
constexpr int RoutingChoiceBorder = 2;
constexpr int RoutingChoicesPerLine = 2;
constexpr int RoutingSdiChoicesPerLine = 4;

} // namespace

RoutingMenu::NameChangeEvent::NameChangeEvent(MenuButton* nameButton, AudioGroup* group, int channel)
    : nameButton(nameButton)
    , group(group)
    , channel(channel)
{
    TRACE_FUNCTION();
}

RoutingMenu::NameChangeEvent::~NameChangeEvent()
{
    TRACE_FUNCTION();
}

// The button shows what the group keeps, so a name the group refuses shows nowhere.
void RoutingMenu::NameChangeEvent::process()
{
    TRACE_FUNCTION();
    group->setUserChannelLabel(channel, text);
    // Without a button the name is still stored in the group; just the display update is skipped.
    if (!nameButton)
        return;
    nameButton->setText(group->getUserChannelLabel(channel));
    nameButton->repaint();
}

RoutingMenu::RoutingMenu(AudioGroup* group)
    : group(group)
{
    TRACE_FUNCTION();
    // It edits a group of the loaded preset.
    setBoundToPreset(true);
}

RoutingMenu::~RoutingMenu()
{
    TRACE_FUNCTION();
}

QString RoutingMenu::getTitle()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("RoutingMenu", "Routing");
}

QString RoutingMenu::getHelpName()
{
    TRACE_FUNCTION();
    return QStringLiteral("RoutingMenu");
}

void RoutingMenu::createMainSubtitle(Widget* parent)
{
    TRACE_FUNCTION();
    // The subtitles stand in the order in which addChannelRow() fills a row: channel label, input
    // button, name button.
    auto* header = new Group(parent, new HorizontalLayout(0, 0, 0, 0));
    new Subtitle(header, QCoreApplication::translate("RoutingMenu", "Channel"));
    new Subtitle(header, QCoreApplication::translate("RoutingMenu", "Input"));
    new Subtitle(header, QCoreApplication::translate("RoutingMenu", "Name"));
}

void RoutingMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    // Each build starts a new list, so the positions begin at 0 again and no button of an earlier
    // build is found through it.
    rowButtons = std::make_shared<RadioButtonList>();
    Domain* domain = group->getDomain();
    // addChannelRow() uses the domain without a check, so no row may be made while the group has
    // none.
    if (mainContent && domain && group->getChannelMode()) {
        for (int channel = 0; channel < group->getChannelCount(); ++channel)
            addChannelRow(channel);
        if (dynamic_cast<DigitalDomain*>(domain)) {
            new Label(mainContent,
                      QCoreApplication::translate("RoutingMenu",
                                                  "Please note: There has to be a valid audio\nsource "
                                                  "connected to channel AES 1a at all time."),
                      Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    finishContent();
}

void RoutingMenu::addChannelRow(int channel)
{
    TRACE_FUNCTION();
    auto* row = new LeftLabel(mainContent, group->getLogicalChannelLabel(channel), RoutingLabelPercent);
    auto* buttons = new Group(row, new HorizontalLayout(0, 0, 0, 0));
    MenuButton* input
        = addIntButton(buttons, group->getDomain()->getPhysicalChannelLabel(group->getDomainIndex(channel)),
                       &RoutingMenu::onPhysical, channel);
    MenuButton* name = addIntButton(buttons, group->getUserChannelLabel(channel), &RoutingMenu::onName, channel);
    // This order is what the handlers count on: channel 3 has its input button at 2 * 3 = 6 and
    // its name button at 7. Another button per row, or a skipped channel, would make them relabel
    // the wrong one.
    for (MenuButton* button : {input, name}) {
        button->setMenuFocusDeselectable(true);
        rowButtons->addButton(button);
    }
}

void RoutingMenu::onPhysical(int channel)
{
    TRACE_FUNCTION();
    // The choice buttons pass on just the physical input, so the channel has to be remembered here
    // for onPhysicalSelect().
    openChannel = channel;
    setDetailSubtitle(QCoreApplication::translate("RoutingMenu", "Selection: Input"));
    if (!detailContent)
        return;
    Widget* choices = startChoicePane(detailContent, RoutingChoiceBorder);
    // Without a domain the pane stays without choices but is still finished below.
    if (Domain* domain = group->getDomain()) {
        const bool sdi = dynamic_cast<SdiDomain*>(domain) != nullptr;
        addInputChoices(choices, sdi ? RoutingSdiChoicesPerLine : RoutingChoicesPerLine);
    }
    finishDetailPane(detailContent);
}

void RoutingMenu::addInputChoices(Widget* parent, int lineLength)
{
    TRACE_FUNCTION();
    Domain* domain = group->getDomain();
    const int count = domain->getInputChannelCount();
    const bool routed = openChannel >= 0 && openChannel < group->getChannelCount();
    // When the open channel is outside the group's range, -1 matches no physical index and no
    // choice is shown as selected.
    const int current = routed ? group->getDomainIndex(openChannel) : -1;
    // The buttons keep the list alive.
    auto list = std::make_shared<RadioButtonList>();
    Group* line = nullptr;
    for (int physical = 0; physical < count; ++physical) {
        // A new line starts at each multiple of lineLength: with 6 inputs and 4 per line, inputs 0
        // to 3 fill the first group, 4 and 5 the second.
        if (physical % lineLength == 0)
            line = new Group(parent, new HorizontalLayout(0, 0, 0, 0));
        MenuButton* button
            = addIntButton(line, domain->getPhysicalChannelLabel(physical), &RoutingMenu::onPhysicalSelect, physical);
        button->setSelected(physical == current);
        list->addButton(button);
    }
    // A domain without inputs never enters the loop above, so there is no line to fill up.
    if (!line)
        return;
    // Fills the last line up to lineLength. With 6 inputs and 4 per line, rest runs over 2 and 3
    // and adds two spacers; with 8 inputs it starts at 0 and adds none.
    for (int rest = count % lineLength; rest != 0 && rest < lineLength; ++rest)
        new ExpandingSpacer(line);
}

// Only the choices' own indices are taken: an input the domain does not have would
// route the channel to nothing.
void RoutingMenu::onPhysicalSelect(int physical)
{
    TRACE_FUNCTION();
    Domain* domain = group->getDomain();
    if (!domain)
        return;
    if (physical < 0 || physical >= domain->getInputChannelCount()) {
        std::printf("warning: RoutingMenu::onPhysicalSelect: no input %i in the domain, count: %i\n", physical,
                    domain->getInputChannelCount());
        return;
    }
    group->setDomainIndex(openChannel, physical);
    MenuButton* input = rowButtons ? rowButtons->getButton(2 * openChannel) : nullptr;
    if (input)
        input->setText(domain->getPhysicalChannelLabel(physical));
}

void RoutingMenu::onName(int channel)
{
    TRACE_FUNCTION();
    setDetailSubtitle(QCoreApplication::translate("RoutingMenu", "Name"));
    if (!detailContent)
        return;
    clearDetailPane(detailContent);
    auto* keyboard
        = new Keyboard(detailContent, group->getUserChannelLabel(channel), RoutingNameMaxLength, Keyboard::TypeText);
    MenuButton* name = rowButtons ? rowButtons->getButton(2 * channel + 1) : nullptr;
    // The event carries its own channel, so typing does not depend on openChannel, which may
    // belong to another row.
    keyboard->setTextChangeEvent(new NameChangeEvent(name, group, channel));
    finishDetailPane(detailContent);
}
