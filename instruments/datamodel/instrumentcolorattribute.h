#pragma once

#include "datamodel/numericattribute.h"

// Number of colours in the instrument palette (32 once the preset manager has filled it).
int getInstrumentColorCount();

// An index into the instrument colour palette, saved as a decimal number.
class InstrumentColorAttribute : public NumericAttribute<int>
{
public:
    InstrumentColorAttribute();

    // The range runs from 0 to the palette's last index at the time of the call.
    void init(Data* owner, const QString& name, const QString& label, int index);
};
