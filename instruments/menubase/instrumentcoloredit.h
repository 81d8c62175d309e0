/*
 * Declares a ColorEdit for instrument colours; the base gets its colour lookup and its slider
 * through the two protected overrides.
 */
#pragma once

#include "menubase/coloredit.h"

// A colour field over the instrument palette.
class InstrumentColorEdit : public ColorEdit
{
public:
    InstrumentColorEdit(Widget* fieldParent, Widget* detailContent, const QString& label);
    ~InstrumentColorEdit() override;

protected:
    QColor getPaletteColor(int index) override;
    ColorSelectionSlider* createSlider(Widget* parent, int colorIndex, int defaultColorIndex) override;
};
