/*
 * Turns a press inside the component into an item choice and supplies the marker count and texts
 * from its own copy of the list.
 */
#include "itemslidercontent.h"

#include "application/debug.h"
#include "menubase/itemslider.h"

ItemSliderContent::ItemSliderContent(ItemSlider* slider, const QString& title, const QStringList& items)
    : ValueSliderContent(slider, title)
    , slider(slider)
    , items(items)
{
    TRACE_FUNCTION();
}

ItemSliderContent::~ItemSliderContent() = default;

bool ItemSliderContent::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    if (!isInside(x, y))
        return false;
    // The marker is not moved here: the slider picks the item and calls back into setProMillValue.
    slider->setNearProMillValue(getProMillValueByPosition(x));
    return true;
}

int ItemSliderContent::getMarkerCount()
{
    TRACE_FUNCTION();
    return int(items.size());
}

QString ItemSliderContent::getMarkerText(int index)
{
    TRACE_FUNCTION();
    return items.value(index);
}
