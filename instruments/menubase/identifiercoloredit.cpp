/*
 * Ties ColorEdit to the identifier palette. The colour lookup and the slider made here must draw
 * on the same palette, or an index picked on the slider would show as another colour in the field.
 */
#include "identifiercoloredit.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "menubase/identifiercolorselectionslider.h"

IdentifierColorEdit::IdentifierColorEdit(Widget* fieldParent, Widget* detailContent, const QString& label)
    : ColorEdit(fieldParent, detailContent, label)
{
    TRACE_FUNCTION();
}

IdentifierColorEdit::~IdentifierColorEdit() = default;

QColor IdentifierColorEdit::getPaletteColor(int index)
{
    TRACE_FUNCTION();
    return getQtIdentifierColor(index);
}

ColorSelectionSlider* IdentifierColorEdit::createSlider(Widget* parent, int colorIndex, int defaultColorIndex)
{
    TRACE_FUNCTION();
    return IdentifierColorSelectionSlider::create(parent, colorIndex, defaultColorIndex);
}
