#pragma once

#include "menubase/slider.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class ColorChangeEvent;
class ColorRect;

// A slider over one colour palette: rows of 16 swatches above the five slider buttons.
// A press on a swatch or a button selects an index, clamped into the palette without
// wrapping, and hands it to the change event at once. An index given at construction
// is kept as it is, so a stored index outside the palette frames no swatch until the
// first selection.
class ColorSelectionSlider : public Slider
{
public:
    ColorSelectionSlider(Widget* parent, int colorIndex, int defaultColorIndex, const QString& defaultButtonText);
    ~ColorSelectionSlider() override;

    void onFastLeft() override;
    void onLeft() override;
    void onDefault() override;
    void onRight() override;
    void onFastRight() override;
    // The swatch rows, before the buttons.
    void createComponent() override;
    virtual int getColorCount() = 0;
    virtual QColor getColor(int index) = 0;

    // Selects the index, clamped into the palette, repaints and runs the change event.
    // Without swatches nothing is selected and nothing reported.
    void selectColorRect(int index);
    // Moves the selection to the index as it is and repaints, without running the change
    // event: an index outside the palette frames no swatch, as at construction.
    void showColorIndex(int index);
    // No repaint, no change event.
    void selectColorRectDefault(int index) { defaultColorIndex = index; }
    // Takes ownership; the event sees every later selection.
    void setColorChangeEvent(ColorChangeEvent* event);

    int getColorIndex() const { return colorIndex; }
    int getDefaultColorIndex() const { return defaultColorIndex; }
    // In palette order; the swatches belong to the widget tree.
    const std::vector<ColorRect*>& getColorRects() const { return colorRects; }

protected:
    // Runs init on a slider just constructed and returns it.
    template <class S>
    static S* initialised(S* slider)
    {
        slider->init();
        return slider;
    }

private:
    std::vector<ColorRect*> colorRects;
    int colorIndex;
    int defaultColorIndex;
    std::unique_ptr<ColorChangeEvent> colorChangeEvent;
};
