#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

#include <vector>

class ChartInstrument;
class FieldAttribute;
class Widget;

// The loudness chart's settings page: under its own "Chart" subtitle the one graph
// shown, the graph style, the relative gate, the integrated bar and the tolerance
// indicator, three cells to a row, then the keys. Rows edit at once; a new graph style
// rebuilds the page. The instrument is not owned. GUI thread only.
class ChartMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(ChartMenu)

public:
    explicit ChartMenu(ChartInstrument* instrument);
    ~ChartMenu() override;

    void show() override;
    // The chart's label.
    QString getTitle() override;
    // "ChartInstrumentMenu".
    QString getHelpName() override;
    // Adds nothing: show() heads the page with its own subtitle.
    void createMainSubtitle(Widget* parent) override;

private:
    void addGraphRows();

    ChartInstrument* chart;
    // The chart's smart-graph switches as the active-graph editor reads them; refilled by
    // every show().
    std::vector<FieldAttribute*> smartGraphs;
};
