/*
 * Declares a ColorEdit whose two protected overrides supply the colour for an index and a slider
 * over the same palette.
 */
#pragma once

#include "menubase/coloredit.h"

// A colour field over the identifier palette.
class IdentifierColorEdit : public ColorEdit
{
public:
    IdentifierColorEdit(Widget* fieldParent, Widget* detailContent, const QString& label);
    ~IdentifierColorEdit() override;

protected:
    QColor getPaletteColor(int index) override;
    ColorSelectionSlider* createSlider(Widget* parent, int colorIndex, int defaultColorIndex) override;
};
