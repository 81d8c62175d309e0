/*
 * Builds a page that edits a timecode reader instrument. Pressing the domain or input row moves
 * the focus to that attribute and fills the detail pane with buttons, whose index comes back to
 * onDomainSelect() or onDomainIndexSelect(). A new domain rebuilds the whole page, while a new
 * input only changes the text of its row. When the page is built, addDomainRows() opens the list
 * of the row whose attribute has the focus.
 */
#include "timecodereadermenu.h"

#include "application/debug.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/domain/sdidomain.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/timecodereaderinstrument.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/labeledbutton.h"
#include "menubase/radiobuttonlist.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int ChoiceButtonsBorder = 2;
constexpr int InputsPerLine = 2;
constexpr int SdiInputsPerLine = 4;

} // namespace

TimecodeReaderMenu::TimecodeReaderMenu(TimecodeReaderInstrument* instrument)
    : instrument(instrument)
{
    TRACE_FUNCTION();
    // It edits an instrument of the loaded preset.
    setBoundToPreset(true);
}

TimecodeReaderMenu::~TimecodeReaderMenu()
{
    TRACE_FUNCTION();
}

QString TimecodeReaderMenu::getTitle()
{
    return instrument->getLabel();
}

QString TimecodeReaderMenu::getHelpName()
{
    return QStringLiteral("TimecodeReaderMenu");
}

bool TimecodeReaderMenu::isDomainOffered(const Domain* domain)
{
    // Null is a permitted argument, which lets onDomainSelect() pass on a failed lookup. A domain
    // without input channels is refused because there would be nothing to route, so an offered
    // domain has at least input 0.
    if (!domain || domain->getInputChannelCount() == 0)
        return false;
    const QString name = domain->getObjectName();
    return name != QLatin1String("monitoring") && name != QLatin1String("generator");
}

// VITC comes from the SDI input, so only the SDI variant offers it.
void TimecodeReaderMenu::show()
{
    TRACE_FUNCTION();
    // The select handlers write to these buttons if they are set. A build without domain rows,
    // such as one for VITC, does not set them again, so they must not keep pointers from an
    // earlier build.
    domainButton = nullptr;
    inputButton = nullptr;
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    std::vector<TimecodeType> types{TimecodeTypeLtc};
    if (isOv5Sdi())
        types.push_back(TimecodeTypeVitc);
    addField(instrument->getTypeAttribute(), types, true);
    // With VITC, or on hardware that is neither of these two variants, the page goes straight from
    // the type to the colour.
    if (instrument->getTimecodeType() == TimecodeTypeLtc && (isOv5() || isOv5Sdi()))
        addDomainRows();
    addField(instrument->getColorIndexAttribute());
    finishContent();
}

void TimecodeReaderMenu::addDomainRows()
{
    TRACE_FUNCTION();
    if (!mainContent)
        return;
    // The instrument may have no domain. Both rows then read "undefined" but are still added, so
    // that a domain can be chosen.
    Domain* domain = instrument->getDomain();
    const QString domainText = domain ? domain->getLabel() : tr("undefined");
    const QString inputText = domain ? domain->getPhysicalChannelLabel(instrument->getDomainIndex()) : tr("undefined");
    domainButton = addRow(tr("Domain"), domainText, &TimecodeReaderMenu::onDomain);
    // Opens the list as if the row had been pressed. onDomain() sets the focus to the attribute
    // that already has it, so the matching test for the input row does not open a second list over
    // this one.
    if (getFocus() == instrument->getDomainNameAttribute()) {
        domainButton->setSelected(true);
        onDomain();
    }
    inputButton = addRow(tr("Input Routing"), inputText, &TimecodeReaderMenu::onDomainIndex);
    if (getFocus() == instrument->getDomainIndexAttribute()) {
        inputButton->setSelected(true);
        onDomainIndex();
    }
}

MenuButton* TimecodeReaderMenu::addRow(const QString& label, const QString& text,
                                       void (TimecodeReaderMenu::*handler)())
{
    auto* row = new LabeledButton(label, text, mainContent);
    MenuButton* button = row->getButton();
    button->addEvent(createEvent(handler));
    button->setMenuFocusDeselectable(true);
    addLocalToolbarListButton(button);
    return button;
}

void TimecodeReaderMenu::onDomain()
{
    TRACE_FUNCTION();
    setFocus(instrument->getDomainNameAttribute());
    Widget* buttons = startChoiceList(tr("Selection: Domain"));
    if (!buttons)
        return;
    // The buttons keep the list alive.
    auto list = std::make_shared<RadioButtonList>();
    const QList<Domain*> domains = g_boardController.getDomains();
    // The index counts skipped domains too, because onDomainSelect() looks it up in the full list.
    // With the domains A, monitoring and B, the buttons for A and B carry 0 and 2.
    for (int i = 0; i < domains.size(); ++i) {
        if (!isDomainOffered(domains[i]))
            continue;
        MenuButton* button = addIntButton(buttons, domains[i]->getLabel(), &TimecodeReaderMenu::onDomainSelect, i);
        button->setSelected(domains[i]->getObjectName() == instrument->getDomainName());
        list->addButton(button);
    }
    finishDetailPane(detailContent);
}

void TimecodeReaderMenu::onDomainSelect(int index)
{
    TRACE_FUNCTION();
    // value() gives a null pointer for a position outside the list, which isDomainOffered()
    // refuses, so a bad index ends in the warning.
    Domain* domain = g_boardController.getDomains().value(index);
    if (!isDomainOffered(domain)) {
        std::printf("warning: TimecodeReaderMenu::onDomainSelect: no domain %i to offer\n", index);
        return;
    }
    instrument->setDomainName(domain->getObjectName());
    // The old input number may not exist in the new domain: input 12 of 16 means nothing in a
    // domain with two. Input 0 exists in every offered domain.
    instrument->setDomainIndex(0);
    if (domainButton)
        domainButton->setText(domain->getLabel());
    // The input row still shows a channel label of the previous domain, and the rebuild replaces
    // it.
    showThis();
}

void TimecodeReaderMenu::onDomainIndex()
{
    TRACE_FUNCTION();
    setFocus(instrument->getDomainIndexAttribute());
    Widget* buttons = startChoiceList(tr("Selection: Input"));
    if (!buttons)
        return;
    Domain* domain = instrument->getDomain();
    // finishDetailPane() is not reached on this path, so the emptied pane is laid out and
    // repainted here, with its subtitle and no buttons.
    if (!domain) {
        detailContent->doLayout();
        detailContent->repaint();
        return;
    }
    // The cast serves only as a type test. Sixteen SDI inputs take four lines of four, while eight
    // inputs of another domain take four lines of two.
    const int perLine = dynamic_cast<SdiDomain*>(domain) ? SdiInputsPerLine : InputsPerLine;
    const int count = domain->getInputChannelCount();
    const int current = instrument->getDomainIndex();
    // The lambda captures local variables by reference, so it must not be kept beyond this call.
    addChoiceRows(buttons, count, perLine, [&](Widget* line, int i) {
        MenuButton* button
            = addIntButton(line, domain->getPhysicalChannelLabel(i), &TimecodeReaderMenu::onDomainIndexSelect, i);
        button->setSelected(i == current);
        return button;
    });
    finishDetailPane(detailContent);
}

void TimecodeReaderMenu::onDomainIndexSelect(int index)
{
    TRACE_FUNCTION();
    Domain* domain = instrument->getDomain();
    if (!domain)
        return;
    // The index comes from a button built earlier, so it is checked against the domain's channel
    // count at the time of the press.
    if (index < 0 || index >= domain->getInputChannelCount()) {
        std::printf("warning: TimecodeReaderMenu::onDomainIndexSelect: no input %i in the domain, count: %i\n", index,
                    domain->getInputChannelCount());
        return;
    }
    instrument->setDomainIndex(index);
    // The instrument already has the new input here; without a row only the display update is left
    // out.
    if (!inputButton)
        return;
    inputButton->setText(domain->getPhysicalChannelLabel(index));
    inputButton->repaint();
}

Widget* TimecodeReaderMenu::startChoiceList(const QString& subtitle)
{
    setDetailSubtitle(subtitle);
    // Callers must stop on null, as they use detailContent afterwards without testing it again.
    if (!detailContent)
        return nullptr;
    return startChoicePane(detailContent, ChoiceButtonsBorder);
}
