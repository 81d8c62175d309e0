#pragma once

#include "menubase/valueslidercontent.h"

#include <QStringList>

class ItemSlider;

// The value component of an item slider: one marker per item, each with its text.
class ItemSliderContent : public ValueSliderContent
{
public:
    ItemSliderContent(ItemSlider* slider, const QString& title, const QStringList& items);
    ~ItemSliderContent() override;

    bool mousePressed(int x, int y) override;
    int getMarkerCount() override;
    // Empty outside the list.
    QString getMarkerText(int index) override;

private:
    // The parent.
    ItemSlider* slider;
    QStringList items;
};
