#pragma once

#include "menubase/slider.h"

#include <QStringList>

#include <memory>

class ItemChangeEvent;
class ItemSliderContent;

// A slider choosing one text of a list, one marker per text. A single item stands at
// the left end; an empty list has no index (-1) and reports no change.
class ItemSlider : public Slider
{
public:
    static ItemSlider* create(Widget* parent, const QString& title, const QStringList& items, int index,
                              int defaultIndex);
    ~ItemSlider() override;

    void onFastLeft() override;
    void onLeft() override;
    void onDefault() override;
    void onRight() override;
    void onFastRight() override;
    void createComponent() override;

    // Held to the list; runs the change event.
    void setItemIndex(int index);
    // The nearest item to a track position 0 .. 1000.
    void setNearProMillValue(int position);
    // Takes ownership.
    void setItemChangeEvent(ItemChangeEvent* event);

    int getItemIndex() const { return itemIndex; }
    ItemSliderContent* getContent() const { return content; }

private:
    ItemSlider(Widget* parent, const QStringList& items, int defaultIndex);

    QString title;
    QStringList items;
    int itemIndex = -1;
    int defaultIndex;
    // A child widget.
    ItemSliderContent* content = nullptr;
    std::unique_ptr<ItemChangeEvent> itemChangeEvent;
};
