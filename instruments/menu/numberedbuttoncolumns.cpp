/*
 * Spreads numbered buttons over a fixed set of columns. The constructor builds the columns,
 * addButton() fills them, and finish() comes last because its spacers must lie below the buttons.
 * The column arithmetic is static and touches no widgets.
 */
#include "menu/numberedbuttoncolumns.h"

#include "application/debug.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/labeledbutton.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"
#include "menubase/verticallayout.h"

#include <algorithm>

namespace {

constexpr int PanelBorder = 6;
constexpr int ColumnGap = 10;

} // namespace

NumberedButtonColumns::NumberedButtonColumns(Widget* panel, const QString& subtitle, int limit)
    : NumberedButtonColumns(panel, subtitle, limit, columnCount(MenuFrame::isPortrait()))
{
}

NumberedButtonColumns::NumberedButtonColumns(Widget* panel, const QString& subtitle, int limit, int count)
    : limit(limit)
{
    TRACE_FUNCTION();
    panel->setLayout(new VerticalLayout(PanelBorder, PanelBorder, PanelBorder, PanelBorder));
    new Subtitle(panel, subtitle);
    auto* row = new Group(panel, new HorizontalLayout(PanelBorder, PanelBorder, PanelBorder, PanelBorder));
    // A count of zero or less still gives one column, so there is a place for the buttons.
    count = std::max(1, count);
    for (int column = 0; column < count; ++column) {
        // The outer edges get no gap. Between two neighbours both margins add up, 10 + 10 = 20.
        const int left = column == 0 ? 0 : ColumnGap;
        const int right = column == count - 1 ? 0 : ColumnGap;
        columns.push_back(new Group(row, new VerticalLayout(left, 0, right, 0)));
    }
}

LabeledButton* NumberedButtonColumns::addButton(int index, int count, const QString& name, int labelPercent)
{
    // The cast selects the overload taking a column count; a bare size_t would be ambiguous with
    // the bool one.
    const int column = columnOf(index, count, limit, int(columns.size()));
    if (column < 0)
        return nullptr;
    const QString number = QString::number(index + 1);
    if (labelPercent > 0)
        return new LabeledButton(number, name, columns[size_t(column)], labelPercent);
    return new LabeledButton(number, name, columns[size_t(column)]);
}

void NumberedButtonColumns::finish()
{
    for (Group* column : columns)
        new ExpandingSpacer(column);
}

int NumberedButtonColumns::columnCount(bool portrait)
{
    return portrait ? 2 : 4;
}

int NumberedButtonColumns::columnOf(int index, int count, int limit, bool portrait)
{
    return columnOf(index, count, limit, columnCount(portrait));
}

int NumberedButtonColumns::columnOf(int index, int count, int limit, int columns)
{
    if (index < 0 || index >= count || columns < 1)
        return -1;
    // Limit 10 in 4 columns gives 2 rows: index 5 goes to column 2, while index 8 would need
    // column 4 and wraps to 8 % 4 = 0. At least one row is kept, as a limit below the column count
    // would otherwise divide by zero.
    const int rowsPerColumn = std::max(1, limit / columns);
    const int column = index / rowsPerColumn;
    return column < columns ? column : index % columns;
}
