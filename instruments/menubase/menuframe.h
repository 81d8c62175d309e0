#pragma once

// Smallest form of the menu frame until the real class replaces it: the theme, but no
// pages and nothing to update.

#include "view/widget.h"

#include <QColor>
#include <QPen>

// Scales the menu's button height and font and title sizes; 1.
extern int g_menuSizeMultiplicator;

class MenuScreen;

// The menu page stack and the menu theme: every colour, pen and size that the menu
// controls paint with. The theme is computed once, from the drawing area's height and
// the orientation at construction, and never changes; controls read it through the
// getters at each use instead of keeping copies.
class MenuFrame : public Widget
{
public:
    MenuFrame();
    ~MenuFrame() override;

    void updateMainButtons() {}
    // The frame keeps no page history yet.
    int getHistoryCount() const { return 0; }
    // The page shown; none yet.
    MenuScreen* getActiveMenuScreen() const { return nullptr; }

    QPen getWindowFramePen() const { return windowFramePen; }
    QColor getWindowBackgroundColor() const { return windowBackgroundColor; }
    QColor getLabelBackgroundColor() const { return labelBackgroundColor; }
    QColor getTitleBackgroundColor() const { return titleBackgroundColor; }
    QPen getTitleBackgroundPen() const { return titleBackgroundPen; }
    QColor getTextColor() const { return textColor; }
    QPen getTextPen() const { return textPen; }
    QPen getSelectedTextPen() const { return selectedTextPen; }
    QColor getButtonFrameColor() const { return buttonFrameColor; }
    QPen getButtonFramePen() const { return buttonFramePen; }
    QColor getButtonDarkColor() const { return buttonDarkColor; }
    QColor getButtonBrightColor() const { return buttonBrightColor; }
    QColor getButtonSelectedDarkColor() const { return buttonSelectedDarkColor; }
    QColor getButtonSelectedBrightColor() const { return buttonSelectedBrightColor; }
    QColor getSliderBackgroundColor() const { return sliderBackgroundColor; }
    QColor getValueSliderTextColor() const { return valueSliderTextColor; }
    QPen getValueSliderTextPen() const { return valueSliderTextPen; }
    QColor getImageIconFrameColor() const { return imageIconFrameColor; }

    // Pixels.
    int getButtonHeight() const { return buttonHeight * g_menuSizeMultiplicator; }
    int getInstrumentFontSize() const { return instrumentFontSize * g_menuSizeMultiplicator; }
    int getMenuFontSize() const { return menuFontSize * g_menuSizeMultiplicator; }
    int getRoundRadius() const { return roundRadius; }
    int getTitleHeight() const { return titleHeight * g_menuSizeMultiplicator; }
    // Percent of a row's width that its left label takes.
    int getLeftLabelPercentWidth() const { return leftLabelPercentWidth; }

private:
    QPen windowFramePen;
    QColor windowBackgroundColor;
    QColor labelBackgroundColor;
    QColor titleBackgroundColor;
    QPen titleBackgroundPen;
    QColor textColor;
    QPen textPen;
    QPen selectedTextPen;
    QColor buttonFrameColor;
    QPen buttonFramePen;
    QColor buttonDarkColor;
    QColor buttonBrightColor;
    QColor buttonSelectedDarkColor;
    QColor buttonSelectedBrightColor;
    QColor sliderBackgroundColor;
    QColor valueSliderTextColor;
    QPen valueSliderTextPen;
    QColor imageIconFrameColor;

    int buttonHeight = 0;
    int roundRadius = 0;
    int menuFontSize = 0;
    int instrumentFontSize = 0;
    int titleHeight = 0;
    int leftLabelPercentWidth = 0;
};

// The one menu frame; null until the application creates it.
extern MenuFrame* g_menuFrame;
