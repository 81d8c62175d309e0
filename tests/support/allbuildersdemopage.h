#pragma once

#include "allbuilderssettings.h"

#include "menubase/menuscreen.h"

#include <vector>

class MenuButton;

// A page with a field of every row builder, on three tabs: the choices, the text and
// number fields with the read-only and short fields, and the colour, bar and field
// editors. For the sandbox, the screenshots and the benchmarks; the page owns its
// settings. The palettes must be filled first.
class AllBuildersDemoPage : public MenuScreen
{
public:
    enum Tab {
        ChoicesTab,
        TextTab,
        ColorsTab,
    };

    explicit AllBuildersDemoPage(Tab tab = ChoicesTab);
    ~AllBuildersDemoPage() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    Tab getTab() const { return tab; }
    // The field buttons the builders returned in the last build, in page order.
    const std::vector<MenuButton*>& getFieldButtons() const { return fieldButtons; }

    AllBuildersSettings settings;

private:
    void showChoices();
    void showText();
    void showColors();
    void onChoices();
    void onText();
    void onColors();
    void switchTo(Tab value);
    void keep(MenuButton* button);

    Tab tab;
    std::vector<MenuButton*> fieldButtons;
};
