#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>
#include <QString>

class Domain;
class TimecodeReaderInstrument;
class Widget;

// The timecode reader's page: the timecode type and, for LTC, the input domain and the
// input channel that carry the timecode, chosen from lists in the detail pane, and the
// colour. Every choice is written to the instrument at once. The instrument is not
// owned and outlives the page. GUI thread only.
class TimecodeReaderMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(TimecodeReaderMenu)

    QUILLON_COMMAND_BUTTONS(TimecodeReaderMenu)

public:
    explicit TimecodeReaderMenu(TimecodeReaderInstrument* instrument);
    ~TimecodeReaderMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // Lists the offered input domains in the detail pane.
    void onDomain();
    // Lists the input channels of the chosen domain in the detail pane.
    void onDomainIndex();
    // Takes the domain at that position of the board controller's domain list and
    // rebuilds the page; a position the list does not offer changes nothing.
    void onDomainSelect(int index);
    // Takes that input channel of the chosen domain; a channel the domain does not have
    // changes nothing.
    void onDomainIndexSelect(int index);

    // Whether the domain list offers the domain: an input domain other than the
    // monitoring and the generator.
    static bool isDomainOffered(const Domain* domain);

private:
    void addDomainRows();
    MenuButton* addRow(const QString& label, const QString& text, void (TimecodeReaderMenu::*handler)());
    // The detail pane emptied under the subtitle, with a new button group; null without
    // a detail pane.
    Widget* startChoiceList(const QString& subtitle);

    TimecodeReaderInstrument* instrument;
    // The rows of the last build; cleared with the content panel.
    MenuButton* domainButton = nullptr;
    MenuButton* inputButton = nullptr;
};
