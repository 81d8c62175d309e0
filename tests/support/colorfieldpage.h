#pragma once

#include "fieldrowspage.h"

#include <QString>

#include <vector>

class ColorSelectionSlider;
class IdentifierColorAttribute;
class InstrumentColorAttribute;
class MenuButton;

// One field: a full-width instrument or identifier colour field when its setting is
// given, otherwise a compact row of its own with one button that edits the colour list
// (the button shows the title, the label stands under the colour fields).
struct ColorField
{
    InstrumentColorAttribute* instrumentColor = nullptr;
    IdentifierColorAttribute* identifierColor = nullptr;
    std::vector<InstrumentColorAttribute*> colors;
    QString title;
    QString label;
};

// A page of colour fields made with the row builders' sequence: editor, init with
// focused, focus-deselectable, the page's radio list. The settings belong to the
// caller.
class ColorFieldPage : public FieldRowsPage<ColorField>
{
public:
    ColorFieldPage();

    MenuButton* addRow(const ColorField& field) override;
    // The slider open anywhere in the detail content; null when none is.
    ColorSelectionSlider* slider() const;
};
