/*
 * Keeps one index into a list of texts and sends button steps and track presses alike through
 * setItemIndex. That method clamps the index, moves the marker on the content and then runs the
 * change event, so the owner sees the slider already updated. The track counts from 0 to 1000, and
 * the conversions in both directions are done here.
 */
#include "itemslider.h"

#include "application/debug.h"
#include "menubase/itemchangeevent.h"
#include "menubase/itemslidercontent.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>

#include <cmath>

ItemSlider::ItemSlider(Widget* parent, const QStringList& items, int defaultIndex)
    : Slider(parent, QCoreApplication::translate("Menu", "choose default value"))
    , items(items)
    , defaultIndex(defaultIndex)
{
    TRACE_FUNCTION();
}

ItemSlider::~ItemSlider() = default;

ItemSlider* ItemSlider::create(Widget* parent, const QString& title, const QStringList& items, int index,
                               int defaultIndex)
{
    TRACE_FUNCTION();
    auto* slider = new ItemSlider(parent, items, defaultIndex);
    slider->title = title;
    // createComponent hands the title to the content, so the title has to be set before it runs.
    slider->init();
    // No change event is attached yet, so the initial index is not reported.
    slider->setItemIndex(index);
    return slider;
}

void ItemSlider::createComponent()
{
    TRACE_FUNCTION();
    content = new ItemSliderContent(this, title, items);
}

void ItemSlider::setItemIndex(int index)
{
    TRACE_FUNCTION();
    const int count = int(items.size());
    if (count == 0) {
        itemIndex = -1;
        if (content)
            content->setProMillValue(0);
        return;
    }
    itemIndex = qBound(0, index, count - 1);
    // With five items, index 3 gives 3 * 1000 / 4 = 750. The 64-bit product cannot overflow on a
    // long list, and a single item avoids the division by zero.
    if (content)
        content->setProMillValue(count > 1 ? int(qint64(itemIndex) * 1000 / (count - 1)) : 0);
    // The event also runs when clamping left the index as it was, for example after onLeft at
    // index 0.
    if (!itemChangeEvent)
        return;
    itemChangeEvent->setIndex(itemIndex);
    itemChangeEvent->process();
}

void ItemSlider::setNearProMillValue(int position)
{
    TRACE_FUNCTION();
    const int count = int(items.size());
    if (count == 0)
        return;
    // Adding a half before truncating rounds to the nearest item: with five items, position 600
    // gives 2.4 + 0.5 = 2.9, so index 2. Positions off the track are clamped by setItemIndex.
    setItemIndex(saturatedTruncation(std::trunc(float(position) * (float(count - 1) / 1000.0f) + 0.5f)));
}

void ItemSlider::setItemChangeEvent(ItemChangeEvent* event)
{
    TRACE_FUNCTION();
    itemChangeEvent.reset(event);
}

void ItemSlider::onFastLeft()
{
    TRACE_FUNCTION();
    setItemIndex(0);
}

void ItemSlider::onLeft()
{
    TRACE_FUNCTION();
    setItemIndex(itemIndex - 1);
}

void ItemSlider::onDefault()
{
    TRACE_FUNCTION();
    setItemIndex(defaultIndex);
}

void ItemSlider::onRight()
{
    TRACE_FUNCTION();
    setItemIndex(itemIndex + 1);
}

void ItemSlider::onFastRight()
{
    TRACE_FUNCTION();
    setItemIndex(int(items.size()) - 1);
}
