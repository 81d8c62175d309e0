#pragma once

#include "datamodel/instrumentcolorattribute.h"
#include "menubase/attributecoloredit.h"
#include "menubase/instrumentcoloredit.h"

// The colour field of an instrument palette setting.
class AttributeInstrumentColorEdit : public AttributeColorEdit<InstrumentColorEdit, InstrumentColorAttribute>
{
public:
    using AttributeColorEdit::AttributeColorEdit;
};
