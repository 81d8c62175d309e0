/*
 * Lets the user pick an output and then the input domain and channel that feed it. Each build
 * numbers its buttons and fills lists in the same order, so a handler turns a button's number back
 * into a domain and channel. The selected output and a chosen but not yet routed input domain are
 * kept in members between builds. The handlers change these or the routing itself and end in
 * showThis(), so that the page shows the new state.
 */
#include "outputroutingmenu.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/analogdomain.h"
#include "hardware/domain/domain.h"
#include "hardware/hardwaresimulated.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/label.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int ButtonsPerLine = 8;

// The line for the button at that index: a new one at every multiple of the line
// length, the current one otherwise.
Group* lineFor(Widget* parent, Group* line, int index)
{
    // Indexes 0, 8 and 16 open a line. The null test covers a caller that has no line yet.
    if (index % ButtonsPerLine == 0 || !line)
        return new Group(parent, new HorizontalLayout(0, 0, 0, 0));
    return line;
}

// A short last line keeps its buttons at the width of a full one.
void fillLine(Group* line, int count)
{
    if (!line)
        return;
    // With 10 buttons the last line holds 2, so 6 spacers follow. With 16 the remainder is 0 and
    // none are added.
    for (int rest = count % ButtonsPerLine; rest != 0 && rest < ButtonsPerLine; ++rest)
        new ExpandingSpacer(line);
}

} // namespace

OutputRoutingMenu::OutputRoutingMenu()
{
    TRACE_FUNCTION();
}

OutputRoutingMenu::~OutputRoutingMenu()
{
    TRACE_FUNCTION();
}

QString OutputRoutingMenu::getTitle()
{
    TRACE_FUNCTION();
    return QCoreApplication::translate("OutputRoutingMenu", "Output Routing");
}

QString OutputRoutingMenu::getHelpName()
{
    TRACE_FUNCTION();
    return QStringLiteral("OutputRoutingMenu");
}

void OutputRoutingMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Emptied before the early return and before the matrix is built: button numbers start again
    // at 0, and a number from an earlier build finds no old entry.
    outputDomains.clear();
    outputChannels.clear();
    if (!mainContent)
        return;
    if (isOv68())
        addField(g_globalConfig->getOutputRoutingAttribute(), true);
    // Only individual routing has a matrix; with other settings the lists stay empty and no output
    // button exists.
    if (g_globalConfig->getOutputRouting() == OutputRoutingIndividual)
        addOutputMatrix();
    new Label(mainContent,
              QCoreApplication::translate("OutputRoutingMenu",
                                          "Please note: Output routing modifications will\n"
                                          "effect all audio groups of this preset."),
              Qt::AlignLeft | Qt::AlignVCenter);
    finishContent();
}

void OutputRoutingMenu::addOutputMatrix()
{
    TRACE_FUNCTION();
    bool selectedShown = false;
    for (Domain* domain : g_boardController.getDomains()) {
        // The buttons are built first, then the board is tested. On an OV68 every domain with
        // outputs is shown; elsewhere the loop ends at the first one, and domains without outputs
        // are skipped.
        if (addOutputButtons(domain, selectedShown) && !isOv68())
            break;
    }
    // An output of domains the board controller no longer lists shows no source.
    if (selectedShown)
        setupDetailPage();
}

// Answers whether the domain has outputs at all. selectedShown is only ever raised here, so it
// keeps a hit from an earlier domain.
bool OutputRoutingMenu::addOutputButtons(Domain* domain, bool& selectedShown)
{
    TRACE_FUNCTION();
    const QStringList labels = domain->getPhysicalOutputShortChannelLabels();
    if (labels.isEmpty())
        return false;
    new Subtitle(mainContent, domain->getLabel());
    // While a field is open the detail column is the field's, and no output is shown chosen.
    const bool showSelection = !getFocus();
    Group* line = nullptr;
    for (int channel = 0; channel < labels.size(); ++channel) {
        line = lineFor(mainContent, line, channel);
        const bool selected
            = showSelection && domain == selectedOutputDomain && channel == selectedOutputChannel;
        selectedShown = selectedShown || selected;
        // The button's number is the list size before the appends below, so both must come after
        // it and stay paired. If the first domain has 8 outputs, its buttons are 0 to 7 and the
        // next domain starts at 8, whose channel entry is 0.
        MenuButton* button = addCheckbox(line, labels.at(channel), &OutputRoutingMenu::onOutputChannel,
                                         outputDomains.size(), selected);
        // In the field buttons' list, so opening a field deselects the outputs.
        addLocalToolbarListButton(button);
        outputDomains.append(domain);
        outputChannels.append(channel);
    }
    fillLine(line, labels.size());
    return true;
}

void OutputRoutingMenu::setupDetailPage()
{
    TRACE_FUNCTION();
    // Emptied before the early returns, so that onInputDomain() rejects numbers of a list that is
    // no longer shown.
    offeredInputDomains.clear();
    if (!detailContent || !selectedOutputDomain)
        return;
    // A domain the user has just chosen goes before the routed one, so its channels can be offered
    // before anything is changed.
    Domain* shown = chosenInputDomain ? chosenInputDomain
                                      : selectedOutputDomain->getInputDomain(selectedOutputChannel);
    if (!shown)
        return;
    new Subtitle(detailContent, QCoreApplication::translate("OutputRoutingMenu", "Input Domains"));
    auto* domainLine = new Group(detailContent, new HorizontalLayout(0, 0, 0, 0));
    bool shownOffered = false;
    for (Domain* domain : g_boardController.getDomains()) {
        if (!isOffered(domain))
            continue;
        shownOffered = shownOffered || domain == shown;
        addCheckbox(domainLine, domain->getLabel(), &OutputRoutingMenu::onInputDomain, offeredInputDomains.size(),
                    domain == shown);
        offeredInputDomains.append(domain);
    }
    // Off carries -1, which cannot be an index of the list. It is marked when the shown source is
    // none of the offered domains.
    addCheckbox(domainLine, QCoreApplication::translate("OutputRoutingMenu", "Off"), &OutputRoutingMenu::onInputDomain,
                -1, !shownOffered);

    new Subtitle(detailContent, QCoreApplication::translate("OutputRoutingMenu", "Input Channels"));
    const QStringList labels = shown->getPhysicalInputShortChannelLabels();
    // A channel is marked only while the shown domain is the one really routed. Otherwise the
    // channel number of the old source would appear selected in the newly chosen one.
    const bool routedToShown = selectedOutputDomain->getInputDomain(selectedOutputChannel) == shown;
    const int routedChannel = selectedOutputDomain->getInputDomainIndex(selectedOutputChannel);
    Group* line = nullptr;
    for (int channel = 0; channel < labels.size(); ++channel) {
        line = lineFor(detailContent, line, channel);
        addCheckbox(line, labels.at(channel), &OutputRoutingMenu::onInputChannel, channel,
                    routedToShown && channel == routedChannel);
    }
    fillLine(line, labels.size());
}

// Analog inputs never feed an output; the auxiliary input only while debugging.
bool OutputRoutingMenu::isOffered(Domain* domain) const
{
    if (dynamic_cast<AnalogDomain*>(domain))
        return false;
    if (domain->getObjectName() == QLatin1String("AuxIn") && !g_globalConfig->isDebug())
        return false;
    // A domain without inputs would lead to an empty channel list.
    return domain->getInputChannelCount() > 0;
}

MenuButton* OutputRoutingMenu::addCheckbox(Widget* parent, const QString& text,
                                           void (OutputRoutingMenu::*handler)(int), int value, bool selected)
{
    MenuButton* button = addIntButton(parent, text, handler, value);
    button->setCheckbox(true);
    button->setSelected(selected);
    return button;
}

// The number comes from a button of an earlier build; one outside the matrix is stale.
void OutputRoutingMenu::onOutputChannel(int button)
{
    TRACE_FUNCTION();
    if (button < 0 || button >= outputDomains.size()) {
        std::printf("warning: OutputRoutingMenu::onOutputChannel: no output button %i, count: %i\n", button,
                    int(outputDomains.size()));
        return;
    }
    // An open field has to be closed first: addOutputButtons() marks no output while one has the
    // focus, and the detail page would not be built.
    setFocus(nullptr);
    // A source chosen for the previous output must not carry over, or the next channel click would
    // route it to this one.
    chosenInputDomain = nullptr;
    selectedOutputDomain = outputDomains.at(button);
    selectedOutputChannel = outputChannels.at(button);
    showThis();
}

// Choosing a domain only remembers it; the routing changes once a channel is clicked. Off needs no
// channel and takes effect at once.
void OutputRoutingMenu::onInputDomain(int choice)
{
    TRACE_FUNCTION();
    if (choice >= offeredInputDomains.size() || choice < -1) {
        std::printf("warning: OutputRoutingMenu::onInputDomain: no domain %i, count: %i\n", choice,
                    int(offeredInputDomains.size()));
        return;
    }
    if (choice == -1) {
        chosenInputDomain = nullptr;
        // Off is stored as the output's own domain being its source; the channel index is left as
        // it was.
        if (selectedOutputDomain)
            selectedOutputDomain->setInputDomain(selectedOutputChannel, selectedOutputDomain);
    } else {
        chosenInputDomain = offeredInputDomains.at(choice);
    }
    showThis();
}

// A channel the source does not have changes nothing, not even the source.
void OutputRoutingMenu::onInputChannel(int channel)
{
    TRACE_FUNCTION();
    if (!selectedOutputDomain)
        return;
    // The same choice of source as in setupDetailPage(), so the number is checked against the
    // domain whose channels were offered.
    Domain* source = chosenInputDomain ? chosenInputDomain
                                       : selectedOutputDomain->getInputDomain(selectedOutputChannel);
    const int count = source ? source->getInputChannelCount() : 0;
    if (channel < 0 || channel >= count) {
        std::printf("warning: OutputRoutingMenu::onInputChannel: no input channel %i, count: %i\n", channel, count);
        return;
    }
    // This is where a remembered domain becomes the routed one. Without one the source stays and
    // only the channel changes.
    if (chosenInputDomain)
        selectedOutputDomain->setInputDomain(selectedOutputChannel, chosenInputDomain);
    selectedOutputDomain->setInputDomainIndex(selectedOutputChannel, channel);
    showThis();
}
