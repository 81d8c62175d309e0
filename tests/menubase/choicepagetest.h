#pragma once

#include "menutestharness.h"

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/subtitle.h"
#include "utility/fastxml.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace ChoicePageTest {

enum Fruit {
    FruitApple,
    FruitPear,
    FruitPlum,
    FruitFig,
    FruitKiwi,
    // In no item table.
    FruitNone = 99,
};

// Five fruits; all but the fig carry the suffix "Fruit", so the fig's label shows as
// stored.
inline EnumItemList<Fruit> fruitItems()
{
    const QString suffix = QStringLiteral("Fruit");
    EnumItemList<Fruit> items;
    items.push_back(std::make_shared<EnumItem<Fruit>>(FruitApple, "FruitApple", "Apple", suffix));
    items.push_back(std::make_shared<EnumItem<Fruit>>(FruitPear, "FruitPear", "Pear", suffix));
    items.push_back(std::make_shared<EnumItem<Fruit>>(FruitPlum, "FruitPlum", "Plum", suffix));
    items.push_back(std::make_shared<EnumItem<Fruit>>(FruitFig, "FruitFig", "Fig", QString()));
    items.push_back(std::make_shared<EnumItem<Fruit>>(FruitKiwi, "FruitKiwi", "Kiwi", suffix));
    return items;
}

// The settings the test pages edit.
struct Settings : Data
{
    Settings()
    {
        flag.init(this, QStringLiteral("Flag"), QStringLiteral("Flag"), true);
        text.init(this, QStringLiteral("Text"), QStringLiteral("Text"), QStringLiteral("b"));
        number.init(this, QStringLiteral("Number"), QStringLiteral("Channels"), 0, 0, 10, 0, QString());
        fruit.init(this, QStringLiteral("Fruit"), QStringLiteral("Fruit"), fruitItems(), FruitApple);
    }

    // The text the setting is saved as.
    QString savedToken(const QString& name)
    {
        std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Settings")));
        save(root.get());
        return xmlGetText(root.get(), name);
    }

    BoolAttribute flag;
    StringAttribute text;
    NumericAttribute<int> number;
    EnumAttribute<Fruit> fruit;
};

// A page whose fields the test makes; it counts its builds. A compact row is started
// before the fields.
class ChoicePage : public MenuScreen
{
public:
    using Fields = std::function<void(ChoicePage*)>;
    explicit ChoicePage(Fields fields)
        : fields(std::move(fields))
    {
    }

    void show() override
    {
        ++builds;
        createMainAndDetailContent(true);
        setMainSubtitle(QStringLiteral("Choices"));
        startLocalToolbarAdd();
        newRow();
        fields(this);
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Choice page"); }
    QString getHelpName() override { return QStringLiteral("ChoicePage"); }

    Fields fields;
    int builds = 0;
    // The last field made, for the tests that reach into it.
    MenuButton* field = nullptr;
};

// A harness with an initialised frame showing pages the test opens.
struct MenuScope
{
    explicit MenuScope(TestSupport::MenuTestHarness::Orientation orientation = TestSupport::MenuTestHarness::Landscape)
        : menu(orientation)
    {
        MenuPages::clear();
        menu.frame()->init();
        menu.step();
    }
    ~MenuScope() { MenuPages::clear(); }

    // Pushes the page and runs the frame that shows it.
    template <class P>
    P* open(P* page)
    {
        menu.frame()->showMenuScreenAndAddToHistory(page);
        menu.step();
        return page;
    }

    TestSupport::MenuTestHarness menu;
};

inline void tapOn(TestSupport::MenuTestHarness& menu, Widget* widget)
{
    const QPoint centre = TestSupport::MenuTestHarness::centreOf(widget);
    menu.tap(centre.x(), centre.y());
}

// The choice buttons of the open grid, in order.
inline QList<MenuButton*> gridButtons(MenuScreen* page)
{
    QList<MenuButton*> buttons;
    DetailContentWidget* detail = page->getDetailContent();
    for (int i = 0; detail && i < detail->getChildCount(); ++i) {
        auto* group = dynamic_cast<ButtonGroup*>(detail->getChild(i));
        for (int r = 0; group && r < group->getChildCount(); ++r) {
            Widget* row = group->getChild(r);
            for (int b = 0; b < row->getChildCount(); ++b) {
                if (auto* button = dynamic_cast<MenuButton*>(row->getChild(b)))
                    buttons.append(button);
            }
        }
    }
    return buttons;
}

// The position of the selected choice; -1 when none is.
inline int selectedChoice(MenuScreen* page)
{
    const QList<MenuButton*> buttons = gridButtons(page);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isSelected())
            return i;
    }
    return -1;
}

} // namespace ChoicePageTest
