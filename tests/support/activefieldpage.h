#pragma once

#include "fieldrowspage.h"

#include "datamodel/dataattribute.h"

#include <QString>

#include <vector>

class ActiveFieldEditor;
class BarConfig;
class FieldAttribute;
class MenuButton;

// One active-field row.
struct ActiveFieldRow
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

// A page of active-field rows made with the row builders' sequence: editor, init,
// focus-deselectable, the page's radio list. It keeps the editors of the last build
// besides their buttons. The settings belong to the caller.
class ActiveFieldPage : public FieldRowsPage<ActiveFieldRow>
{
public:
    using Row = ActiveFieldRow;

    ActiveFieldPage();

    MenuButton* addRow(const Row& row) override;

    // Null for info rows; the row buttons own them.
    std::vector<ActiveFieldEditor*> editors;

protected:
    void startBuild() override;
};
