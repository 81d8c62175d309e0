#pragma once

#include "menubase/menuscreen.h"

#include <QString>

#include <vector>

class MenuButton;
class NumberSlider;
template <typename T>
class NumericAttribute;

// A page of number fields, built in each pass with the row builders' sequence: editor,
// init with focused and labelled, focus-deselectable, the page's radio list. It keeps
// the field buttons of the last build. For the tests and the sandbox until the builders
// exist; the settings belong to the caller.
class NumberFieldPage : public MenuScreen
{
public:
    // One number field: full-width fields in the main content, compact ones each in a
    // row of their own.
    struct Field
    {
        enum Kind {
            FullInt,
            CompactInt,
            FullFloat,
            CompactFloat,
        };
        Kind kind;
        NumericAttribute<int>* intAttribute = nullptr;
        NumericAttribute<float>* floatAttribute = nullptr;
        float step = 1.0f;
        // numberVisible of a full-width float field; showValue of a compact float field;
        // rebuildOnChange of a compact int field.
        bool flag = true;
    };

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    MenuButton* addField(const Field& field);
    // The slider open in the detail content; null when none is.
    NumberSlider* slider() const;

    std::vector<Field> fields;
    std::vector<MenuButton*> buttons;
    int builds = 0;
};
