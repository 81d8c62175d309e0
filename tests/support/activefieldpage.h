#pragma once

#include "datamodel/dataattribute.h"
#include "menubase/menuscreen.h"

#include <QString>

#include <vector>

class ActiveFieldEditor;
class BarConfig;
class FieldAttribute;
class MenuButton;

// A page of active-field rows, built in each pass with the row builders' sequence:
// editor, init, focus-deselectable, the page's radio list. It keeps the row buttons
// and editors of the last build. For the tests, the demo page and the benchmarks until
// the builders exist; the settings belong to the caller.
class ActiveFieldPage : public MenuScreen
{
public:
    struct Row
    {
        enum Kind {
            // Full-width bar editor in the main content.
            Bars,
            // Bar editor in a compact row of its own.
            CompactBars,
            // Labelled field editor in a row of its own.
            Fields,
            // Field editor in a compact row of its own.
            CompactFields,
            // A disabled labelled button, as a page shows values it cannot edit.
            Info,
        };
        Kind kind;
        QString label;
        DataAttribute<BarConfig>* barConfig = nullptr;
        BarConfig* limit = nullptr;
        std::vector<FieldAttribute*>* fields = nullptr;
        bool exclusive = false;
    };

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    MenuButton* addRow(const Row& row);

    std::vector<Row> rows;
    std::vector<MenuButton*> buttons;
    // Null for info rows; the row buttons own them.
    std::vector<ActiveFieldEditor*> editors;
    int builds = 0;
};
