/*
 * Builds the page in show(): the content area has to exist first because the subtitle is placed in
 * it, then come the graph rows and the keys, and finishContent() closes the build. The rows are
 * bound to the chart's own attributes, so this class copies no values.
 */
#include "chartmenu.h"

#include "application/debug.h"
#include "instrument/chartinstrument.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

ChartMenu::ChartMenu(ChartInstrument* instrument)
    : InstrumentMenu(instrument)
    , chart(instrument)
{
    TRACE_FUNCTION();
}

ChartMenu::~ChartMenu()
{
    TRACE_FUNCTION();
}

void ChartMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    new Subtitle(mainContent, QCoreApplication::translate("ChartMenu", "Chart"));
    addGraphRows();
    addButtonsPanel(false);
    finishContent();
}

QString ChartMenu::getTitle()
{
    return chart->getLabel();
}

QString ChartMenu::getHelpName()
{
    return QStringLiteral("ChartInstrumentMenu");
}

void ChartMenu::createMainSubtitle(Widget* parent)
{
    Q_UNUSED(parent);
}

void ChartMenu::addGraphRows()
{
    const QString on = QCoreApplication::translate("Menu", "on");
    const QString off = QCoreApplication::translate("Menu", "off");
    // Filled before the row is added, and a member because the row is given the vector's address,
    // not a copy.
    smartGraphs = chart->getGraphSmartAttributes();
    newRow();
    addCompactActiveFieldRow(&smartGraphs, QCoreApplication::translate("ChartMenu", "Active Graph"), true);
    addCompactFieldRow(chart->getChartGraphStyleAttribute(), true);
    // Pads the row to three cells, so that its two fields line up with the columns below.
    addEmptyCompactFieldRow();
    newRow();
    addCompactFieldRow(chart->getGraphRelativeGateIAttribute(), on, off);
    addCompactFieldRow(chart->getGraphIntegratedSumBarAttribute(), on, off);
    addEmptyCompactFieldRow();
    newRow();
    addCompactFieldRow(chart->getGraphToleranceStyleAttribute(), on, off);
    addEmptyCompactFieldRow();
    addEmptyCompactFieldRow();
}
