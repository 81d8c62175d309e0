/*
 * Ties ColorEdit to the instrument palette. An index means a position in that palette both in the
 * lookup and on the slider, so a change of palette has to be made in both overrides together.
 */
#include "instrumentcoloredit.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "menubase/instrumentcolorselectionslider.h"

InstrumentColorEdit::InstrumentColorEdit(Widget* fieldParent, Widget* detailContent, const QString& label)
    : ColorEdit(fieldParent, detailContent, label)
{
    TRACE_FUNCTION();
}

InstrumentColorEdit::~InstrumentColorEdit() = default;

QColor InstrumentColorEdit::getPaletteColor(int index)
{
    TRACE_FUNCTION();
    return getQtInstrumentColor(index);
}

ColorSelectionSlider* InstrumentColorEdit::createSlider(Widget* parent, int colorIndex, int defaultColorIndex)
{
    TRACE_FUNCTION();
    return InstrumentColorSelectionSlider::create(parent, colorIndex, defaultColorIndex);
}
