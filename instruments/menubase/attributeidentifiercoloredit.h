#pragma once

#include "datamodel/identifiercolorattribute.h"
#include "menubase/attributecoloredit.h"
#include "menubase/identifiercoloredit.h"

// The colour field of an identifier palette setting.
class AttributeIdentifierColorEdit : public AttributeColorEdit<IdentifierColorEdit, IdentifierColorAttribute>
{
public:
    using AttributeColorEdit::AttributeColorEdit;
};
