/*
 * Sets up a palette index as a unitless integer attribute that takes its starting index as default
 * too.
 */
#include "datamodel/instrumentcolorattribute.h"

#include "application/debug.h"

InstrumentColorAttribute::InstrumentColorAttribute()
{
}

void InstrumentColorAttribute::init(Data* owner, const QString& name, const QString& label, int index)
{
    TRACE_FUNCTION();
    NumericAttribute<int>::init(owner, name, label, index, 0, getInstrumentColorCount() - 1, index, QString());
}
