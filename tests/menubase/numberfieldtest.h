#pragma once

#include "datamodel/numericattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/numberchangeevent.h"
#include "menubase/numbereditmenu.h"
#include "menubase/numberslider.h"
#include "menubase/numbersliderinfo.h"
#include "menubase/verticallayout.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace NumberFieldTest {

// Records every number a slider hands on.
class RecordingNumberChange : public NumberChangeEvent
{
public:
    explicit RecordingNumberChange(QList<float>* numbers)
        : numbers(numbers)
    {
    }
    void process() override { numbers->append(number); }

private:
    QList<float>* numbers;
};

// A panel in the middle of the menu frame to put sliders in, laid out as the detail
// content lays them out.
inline Group* sliderPanel(Widget* frame)
{
    auto* panel = new Group(frame);
    panel->setBounds(20, 40, frame->getWidth() - 40, frame->getHeight() - 80);
    panel->setLayout(new VerticalLayout(6, 6, 6, 6));
    return panel;
}

// One number field as the page's row builders make it: full-width fields in the main
// content, compact ones each in a row of their own.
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

// A page of number fields, built in each pass with the builders' sequence: editor,
// init with focused and labelled, focus-deselectable, the page's radio list. It keeps
// the field buttons of the last build.
class NumberFieldPage : public MenuScreen
{
public:
    void show() override
    {
        ++builds;
        buttons.clear();
        createMainAndDetailContent(true);
        setMainSubtitle(QStringLiteral("Numbers"));
        startLocalToolbarAdd();
        for (const Field& field : fields)
            buttons.push_back(addField(field));
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Numbers"); }
    QString getHelpName() override { return QStringLiteral("NumberFieldPage"); }

    MenuButton* addField(const Field& field)
    {
        const bool compact = field.kind == Field::CompactInt || field.kind == Field::CompactFloat;
        if (compact)
            newRow();
        Widget* parent = compact ? getCurrentRow() : static_cast<Widget*>(getMainContent());
        std::shared_ptr<NumberEdit> edit;
        Attribute* attribute = nullptr;
        switch (field.kind) {
        case Field::FullInt:
        case Field::CompactInt: {
            const NumberSliderInfo info = createNumberSliderInfo<int>(field.intAttribute, 1.0f, true, false);
            edit = std::make_shared<NumberEditMenu<int>>(parent, getDetailContent(), info, this, field.intAttribute,
                                                         compact, true, compact && field.flag);
            attribute = field.intAttribute;
            break;
        }
        case Field::FullFloat:
        case Field::CompactFloat: {
            const bool numberVisible = field.flag;
            const NumberSliderInfo info = createNumberSliderInfo<float>(field.floatAttribute, field.step, numberVisible,
                                                                        field.floatAttribute->isOffAllowed());
            edit = std::make_shared<NumberEditMenu<float>>(parent, getDetailContent(), info, this,
                                                           field.floatAttribute, compact, !compact || field.flag,
                                                           false);
            attribute = field.floatAttribute;
            break;
        }
        }
        MenuButton* button = edit->init(getFocus() == attribute, !compact);
        button->setMenuFocusDeselectable(true);
        addLocalToolbarListButton(button);
        return button;
    }

    // The slider open in the detail content; null when none is.
    NumberSlider* slider() const
    {
        Widget* detail = getDetailContent();
        for (int i = 0; detail && i < detail->getChildCount(); ++i) {
            if (auto* found = dynamic_cast<NumberSlider*>(detail->getChild(i)))
                return found;
        }
        return nullptr;
    }

    std::vector<Field> fields;
    std::vector<MenuButton*> buttons;
    int builds = 0;
};

} // namespace NumberFieldTest
