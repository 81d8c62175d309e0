#pragma once

#include "menubase/menuscreen.h"

#include <QString>

#include <vector>

class MenuButton;

// A page of editor rows for the tests, the demo pages and the benchmarks until the row
// builders exist. Each build runs the page model's sequence: main and detail content,
// a fresh radio list, addRow for every row, finishContent. It keeps the row buttons
// of the last build and counts its builds. RowType describes one row.
template <class Row>
class FieldRowsPage : public MenuScreen
{
public:
    using RowType = Row;

    explicit FieldRowsPage(const QString& title)
        : title(title)
    {
    }

    void show() override
    {
        ++builds;
        buttons.clear();
        startBuild();
        createMainAndDetailContent(true);
        setMainSubtitle(title);
        startLocalToolbarAdd();
        for (const Row& row : rows)
            buttons.push_back(addRow(row));
        finishContent();
    }
    QString getTitle() override { return title; }
    QString getHelpName() override { return title; }

    // Adds the row's field with the builders' sequence and returns its button.
    virtual MenuButton* addRow(const Row& row) = 0;

    std::vector<Row> rows;
    std::vector<MenuButton*> buttons;
    int builds = 0;

protected:
    // Runs first in every build.
    virtual void startBuild() {}

private:
    QString title;
};
