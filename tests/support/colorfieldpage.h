#pragma once

#include "menubase/menuscreen.h"

#include <QString>

#include <vector>

class ColorSelectionSlider;
class IdentifierColorAttribute;
class InstrumentColorAttribute;
class MenuButton;

// A page of colour fields, built in each pass with the row builders' sequence: editor,
// init with focused, focus-deselectable, the page's radio list. It keeps the field
// buttons of the last build. For the tests, the demo page and the benchmarks until the
// builders exist; the settings belong to the caller.
class ColorFieldPage : public MenuScreen
{
public:
    // One field: a full-width instrument or identifier colour field when its setting is
    // given, otherwise a compact row of its own with one button that edits the colour
    // list (the button shows the title, the label stands under the colour fields).
    struct Field
    {
        InstrumentColorAttribute* instrumentColor = nullptr;
        IdentifierColorAttribute* identifierColor = nullptr;
        std::vector<InstrumentColorAttribute*> colors;
        QString title;
        QString label;
    };

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    MenuButton* addField(const Field& field);
    // The slider open anywhere in the detail content; null when none is.
    ColorSelectionSlider* slider() const;

    std::vector<Field> fields;
    std::vector<MenuButton*> buttons;
    int builds = 0;
};
