/*
 * Builds the settings page of an audio group in steps that depend on each other: without a domain
 * there is no mode row, and without a mode no references, routing or loudness rows. show() decides
 * from the state of the group which rows appear and which list opens beside them. A choice in the
 * domain or mode list is written into the group and followed by showThis(), so the next step
 * follows from the new state. The focused attribute tells show() which list to open again, and
 * open() clears it before another page goes on top.
 */
#include "audiogroupmenu.h"

#include "application/debug.h"
#include "client/groupoperations.h"
#include "config/channelmode/channelmode.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/domain/sdidomain.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/instrument.h"
#include "menu/analogreferencesmenu.h"
#include "menu/downmixweightingsmenu.h"
#include "menu/loudnessmenu.h"
#include "menu/outputroutingmenu.h"
#include "menu/routingmenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/numberslider.h"
#include "menubase/radiobuttonlist.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int ChoiceButtonsBorder = 2;
constexpr int ModesPerRow = 2;
constexpr int SmallestChannelCount = 2;
constexpr int LargestChannelCount = 8;

} // namespace

AudioGroupMenu::ChannelCountChangeEvent::ChannelCountChangeEvent(MenuButton* modeButton, AudioGroup* group)
    : modeButton(modeButton)
    , group(group)
{
}

AudioGroupMenu::ChannelCountChangeEvent::~ChannelCountChangeEvent()
{
}

void AudioGroupMenu::ChannelCountChangeEvent::process()
{
    TRACE_FUNCTION();
    // The group is set first because the new text of the button is read back from it. The slider
    // moves in whole steps, so its number converts directly to a count.
    group->setChannelCount(saturatedTruncation(getNumber()));
    if (!modeButton)
        return;
    modeButton->setText(group->getChannelModeLabel());
    modeButton->repaint();
}

AudioGroupMenu::AudioGroupMenu(AudioGroup* group)
    : InstrumentGroupMenu(group)
    , group(group)
{
    TRACE_FUNCTION();
    mode = ModeNone;
}

AudioGroupMenu::~AudioGroupMenu()
{
    TRACE_FUNCTION();
}

QString AudioGroupMenu::getTitle()
{
    return tr("Audio Group");
}

QString AudioGroupMenu::getHelpName()
{
    return QStringLiteral("AudioGroupMenu");
}

// A page made for a new group becomes valid as soon as a domain is chosen on it.
bool AudioGroupMenu::isPageValid()
{
    return group->isObjectNameAllowed() && group->getDomain() != nullptr;
}

Instrument* AudioGroupMenu::createByType(const QString& className)
{
    TRACE_FUNCTION();
    return Instrument::createByType(className, group);
}

void AudioGroupMenu::show()
{
    TRACE_FUNCTION();
    // The base class has its turn before mainContent is checked and filled here. The button
    // pointers of an earlier build are then cleared ahead of the early return, so the handlers
    // find null instead of old buttons.
    InstrumentGroupMenu::show();
    domainButton = nullptr;
    modeButton = nullptr;
    if (!mainContent)
        return;
    Domain* domain = group->getDomain();
    domainButton = addRow(tr("Domain"), domain ? domain->getLabel() : tr("undefined"), &AudioGroupMenu::onDomain);
    domainButton->setMenuFocusDeselectable(true);
    // The domain list opens if it had the focus before the rebuild, and in any case while the
    // group has no domain.
    if (getFocus() == group->getDomainAttribute() || !domain) {
        setFocus(group->getDomainAttribute());
        domainButton->setSelected(true);
        onDomain();
    }

    const bool hadStandard = group->getLoudnessType() != nullptr;
    ChannelMode* channelMode = group->getChannelMode();
    const bool timecode = group->isTimecode();
    if (domain) {
        modeButton = addRow(tr("Mode"), group->getChannelModeLabel(), &AudioGroupMenu::onMode);
        modeButton->setMenuFocusDeselectable(true);
        // Has to follow the domain step: just after a domain is chosen the focus is still on the
        // domain but the mode is null, so the mode list takes the detail column over from the
        // domain list.
        if (getFocus() == group->getChannelModeAttribute() || !channelMode) {
            setFocus(group->getChannelModeAttribute());
            domainButton->setSelected(false);
            modeButton->setSelected(true);
            onMode();
        }
        if (timecode)
            addTimecodeTypeField();
        if (channelMode) {
            modeButton->setSelected(false);
            if (!group->isDigital() && !timecode)
                addRow(tr("References"), tr("Configure"), &AudioGroupMenu::onReferences);
            addRow(tr("Input Routing"), tr("Configure"), &AudioGroupMenu::onInputRouting);
            // A timecode group gets no Loudness row to choose a standard from, so it is given SPL
            // here unless it already has one.
            if (timecode && !hadStandard)
                group->setLoudnessType(LoudnessType::createByName(QStringLiteral("SPL"), group));
            if (!timecode)
                addRow(tr("Loudness"), group->getLoudnessTypeLabel(), &AudioGroupMenu::onLoudnessType);
        }
    }

    // Once the group holds instruments, these buttons no longer change its domain or mode.
    // modeButton is null without a domain.
    if (group->getInstrumentsCount() > 0) {
        domainButton->setEnabled(false);
        if (modeButton)
            modeButton->setEnabled(false);
    }
    if (isOv5Sdi() && channelMode)
        addSdiRows();

    new ExpandingSpacer(mainContent);
    mainContent->doLayout();
    mainContent->repaint();

    // Comes last, after this page is laid out, because it puts the loudness page on top.
    if (domain && channelMode && !timecode && !hadStandard)
        onLoudnessType();
}

MenuButton* AudioGroupMenu::addRow(const QString& label, const QString& text, void (AudioGroupMenu::*handler)())
{
    auto* row = new LabeledButton(label, text, mainContent);
    MenuButton* button = row->getButton();
    button->addEvent(createEvent(handler));
    addLocalToolbarListButton(button);
    return button;
}

// VITC is read from the SDI input of the SDI variant only.
void AudioGroupMenu::addTimecodeTypeField()
{
    TRACE_FUNCTION();
    std::vector<TimecodeType> types{TimecodeTypeLtc};
    if (isOv5Sdi() && dynamic_cast<SdiDomain*>(group->getDomain()))
        types.push_back(TimecodeTypeVitc);
    addField(group->getTimecodeTypeAttribute(), types, true);
}

void AudioGroupMenu::addSdiRows()
{
    TRACE_FUNCTION();
    if (group->isSurround()) {
        addField(group->getMonitoringModeAttribute(), false);
        addRow(tr("Downmix"), tr("Configure"), &AudioGroupMenu::onDownmix);
    }
    addRow(tr("Output Routing"), tr("Configure"), &AudioGroupMenu::onOutputRouting);
}

bool AudioGroupMenu::isDomainOffered(Domain* domain)
{
    if (!domain || !isDomainAllowedOnOV5(domain) || domain->getInputChannelCount() == 0)
        return false;
    const QString name = domain->getObjectName();
    if (name == QLatin1String("monitoring") || name == QLatin1String("generator"))
        return false;
    // AuxIn is offered in debug mode only, and a missing global config counts as debug off. Other
    // names that got this far are offered.
    return name != QLatin1String("AuxIn") || (g_globalConfig && g_globalConfig->isDebug());
}

void AudioGroupMenu::onDomain()
{
    TRACE_FUNCTION();
    setFocus(group->getDomainAttribute());
    Widget* buttons = startChoiceList(tr("Selection: Domain"));
    if (!buttons)
        return;
    auto list = std::make_shared<RadioButtonList>();
    const QList<Domain*> domains = g_boardController.getDomains();
    for (int i = 0; i < domains.size(); ++i) {
        Domain* domain = domains[i];
        if (!isDomainOffered(domain))
            continue;
        // The button carries the index in the full domain list, not its place among the buttons
        // shown. If the second of three domains is skipped, the third still sends 2, which
        // onDomainSelect() looks up in the unfiltered list.
        MenuButton* button = addIntButton(buttons, domain->getLabel(), &AudioGroupMenu::onDomainSelect, i);
        button->setSelected(domain == group->getDomain());
        list->addButton(button);
    }
    finishDetailPane(detailContent);
}

void AudioGroupMenu::onDomainSelect(int i)
{
    TRACE_FUNCTION();
    // QList::value() gives null for an index outside the list, so a wrong i ends at the check
    // below.
    Domain* domain = g_boardController.getDomains().value(i);
    if (!domain) {
        std::printf("warning: AudioGroupMenu::onDomainSelect: no domain %i\n", i);
        return;
    }
    group->setDomain(domain);
    // The mode is dropped with every choice of a domain, even the same one again; the rebuild then
    // finds none and opens the mode list.
    group->setChannelMode(nullptr);
    if (domainButton)
        domainButton->setText(domain->getLabel());
    showThis();
}

void AudioGroupMenu::onMode()
{
    TRACE_FUNCTION();
    setFocus(group->getChannelModeAttribute());
    Widget* buttons = startChoiceList(tr("Selection: Mode"));
    if (!buttons)
        return;
    const QList<ChannelMode*> modes = group->getPossibleChannelModes();
    addChoiceRows(buttons, int(modes.size()), ModesPerRow, [&](Widget* row, int i) {
        MenuButton* button
            = addIntButton(row, QString::fromUtf8(modes[i]->getLabel()), &AudioGroupMenu::onModeSelect, i);
        button->setSelected(modes[i] == group->getChannelMode());
        return button;
    });
    addChannelCountSlider();
    detailContent->doLayout();
    detailContent->repaint();
}

// Only a multichannel group on a domain with more than two inputs has a count to choose.
void AudioGroupMenu::addChannelCountSlider()
{
    ChannelMode* channelMode = group->getChannelMode();
    Domain* domain = group->getDomain();
    // A domain with 6 inputs gives 6, one with 16 is cut to 8, and no domain gives 0, which rules
    // the slider out below.
    const int largest = domain ? std::min(domain->getInputChannelCount(), LargestChannelCount) : 0;
    if (!channelMode || !channelMode->isUserDefinedChannelCountPossible() || largest <= SmallestChannelCount) {
        new ExpandingSpacer(detailContent);
        return;
    }
    new ExpandingSpacer(detailContent);
    // With 6 inputs the slider runs from 2 to 6 with 5 markers, one per possible count. Its
    // default is the count the group has now.
    NumberSlider* slider = NumberSlider::create(detailContent, tr("Number of channels"), float(group->getChannelCount()),
                                                float(SmallestChannelCount), float(largest),
                                                float(group->getChannelCount()), 1.0f,
                                                largest - SmallestChannelCount + 1, QString(), true, false);
    // The event keeps the value modeButton has now, so show() has to set that field before it
    // calls onMode().
    slider->setNumberChangeEvent(new ChannelCountChangeEvent(modeButton, group));
}

void AudioGroupMenu::onModeSelect(int i)
{
    TRACE_FUNCTION();
    ChannelMode* channelMode = group->getPossibleChannelModes().value(i);
    if (!channelMode) {
        std::printf("warning: AudioGroupMenu::onModeSelect: no mode %i\n", i);
        return;
    }
    // The rebuild then finds a mode, adds the rows that need one and, for a group without timecode
    // or a standard, moves straight on to the loudness page.
    group->setChannelMode(channelMode);
    if (modeButton)
        modeButton->setText(group->getChannelModeLabel());
    showThis();
}

Widget* AudioGroupMenu::startChoiceList(const QString& subtitle)
{
    setDetailSubtitle(subtitle);
    if (!detailContent)
        return nullptr;
    return startChoicePane(detailContent, ChoiceButtonsBorder);
}

void AudioGroupMenu::onReferences()
{
    TRACE_FUNCTION();
    open(new AnalogReferencesMenu(group));
}

void AudioGroupMenu::onInputRouting()
{
    TRACE_FUNCTION();
    open(new RoutingMenu(group));
}

void AudioGroupMenu::onLoudnessType()
{
    TRACE_FUNCTION();
    open(new LoudnessMenu(group));
}

void AudioGroupMenu::onDownmix()
{
    TRACE_FUNCTION();
    open(new DownmixWeightingsMenu(group));
}

void AudioGroupMenu::onOutputRouting()
{
    TRACE_FUNCTION();
    open(new OutputRoutingMenu());
}

// Back returns to this page without an open list.
void AudioGroupMenu::open(MenuScreen* page)
{
    setFocus(nullptr);
    // The frame takes the page into its history; without a frame nothing would take it over, so it
    // is deleted here.
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(page);
    else
        delete page;
}
