#pragma once

#include <QString>

#include <vector>

class Group;
class LabeledButton;
class Widget;

// The numbered button columns of the preset and folder choosers: a subtitle over a row
// of columns, 4 on a landscape screen and 2 on a portrait one, every entry a
// LabeledButton whose label shows its number from 1. The panel owns the widgets.
class NumberedButtonColumns
{
public:
    // Builds the subtitle and the empty columns into the content panel. The limit is the
    // number of buttons the columns are sized for.
    NumberedButtonColumns(Widget* panel, const QString& subtitle, int limit);
    // The same with that many columns, whatever the screen.
    NumberedButtonColumns(Widget* panel, const QString& subtitle, int limit, int columnCount);

    // Adds entry index (from 0) of count entries to its column; null when it has none.
    // A label percent of 0 takes the theme's share of the row.
    LabeledButton* addButton(int index, int count, const QString& name, int labelPercent);
    // Stacks the buttons from the top of their columns.
    void finish();

    static int columnCount(bool portrait);
    // The column of entry index among count entries: index / rows per column, or index
    // modulo the column count past the last row; -1 for an index outside the entries.
    static int columnOf(int index, int count, int limit, bool portrait);
    static int columnOf(int index, int count, int limit, int columnCount);

private:
    std::vector<Group*> columns;
    int limit;
};
