/*
 * Lays out a palette as rows of swatches and keeps one selected index over it. Swatch presses and
 * the slider buttons all end in selectColorRect, which clamps, marks, repaints and then runs the
 * change event, while showColorIndex only moves the mark.
 */
#include "colorselectionslider.h"

#include "application/debug.h"
#include "menubase/colorchangeevent.h"
#include "menubase/colorrect.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"

#include <limits>

namespace {

constexpr int SwatchesPerRow = 16;

} // namespace

ColorSelectionSlider::ColorSelectionSlider(Widget* parent, int colorIndex, int defaultColorIndex,
                                           const QString& defaultButtonText)
    : Slider(parent, defaultButtonText)
    , colorIndex(colorIndex)
    , defaultColorIndex(defaultColorIndex)
{
    TRACE_FUNCTION();
}

ColorSelectionSlider::~ColorSelectionSlider() = default;

void ColorSelectionSlider::createComponent()
{
    TRACE_FUNCTION();
    Group* row = nullptr;
    const int count = getColorCount();
    for (int i = 0; i < count; ++i) {
        // A new row starts at 0, 16, 32 and so on, so 40 colours give rows of 16, 16 and 8. Index
        // 0 always opens a row, so row is set before the first swatch needs it.
        if (i % SwatchesPerRow == 0) {
            row = new Group(this);
            row->setLayout(new HorizontalLayout(0, 0, 0, 0));
        }
        auto* rect = new ColorRect(row, getColor(i), i, this);
        rect->setSelected(i == colorIndex);
        colorRects.push_back(rect);
    }
}

void ColorSelectionSlider::selectColorRect(int index)
{
    TRACE_FUNCTION();
    const int count = int(colorRects.size());
    if (count == 0)
        return;
    // With 16 swatches, -3 becomes 0 and 20 becomes 15.
    colorIndex = index < 0 ? 0 : index;
    if (colorIndex >= count)
        colorIndex = count - 1;
    for (int i = 0; i < count; ++i)
        colorRects[size_t(i)]->setSelected(i == colorIndex);
    repaint();
    if (!colorChangeEvent)
        return;
    // The event needs the new index before it is processed, and it runs within this call.
    colorChangeEvent->setColorIndex(colorIndex);
    colorChangeEvent->process();
}

void ColorSelectionSlider::showColorIndex(int index)
{
    TRACE_FUNCTION();
    colorIndex = index;
    for (ColorRect* rect : colorRects)
        rect->setSelected(rect->getIndex() == index);
    repaint();
}

void ColorSelectionSlider::setColorChangeEvent(ColorChangeEvent* event)
{
    TRACE_FUNCTION();
    // An event set earlier is deleted here; null turns reporting off.
    colorChangeEvent.reset(event);
}

void ColorSelectionSlider::onFastLeft()
{
    TRACE_FUNCTION();
    selectColorRect(0);
}

// Both steps go from the index as it is, so from an index outside the palette they
// land on the nearest end; the clamp in selectColorRect does the rest, without
// overflow at the ends of int.
void ColorSelectionSlider::onLeft()
{
    TRACE_FUNCTION();
    // From 20 in a palette of 16 the step asks for 19, which is clamped to 15.
    selectColorRect(colorIndex > 0 ? colorIndex - 1 : 0);
}

void ColorSelectionSlider::onDefault()
{
    TRACE_FUNCTION();
    // The default may lie outside the palette; it is clamped like any other index.
    selectColorRect(defaultColorIndex);
}

void ColorSelectionSlider::onRight()
{
    TRACE_FUNCTION();
    selectColorRect(colorIndex < std::numeric_limits<int>::max() ? colorIndex + 1 : colorIndex);
}

void ColorSelectionSlider::onFastRight()
{
    TRACE_FUNCTION();
    // An empty palette gives -1, which selectColorRect drops because it returns early without
    // swatches.
    selectColorRect(int(colorRects.size()) - 1);
}
