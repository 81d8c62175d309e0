#pragma once

#include "datamodel/numericattribute.h"

// Number of colours in the identifier palette (10 once the preset manager has filled it).
int getIdentifierColorCount();

// An index into the identifier colour palette, saved as a decimal number.
class IdentifierColorAttribute : public NumericAttribute<int>
{
public:
    IdentifierColorAttribute();

    // The range runs from 0 to the palette's last index at the time of the call.
    void init(Data* owner, const QString& name, const QString& label, int index);
};
