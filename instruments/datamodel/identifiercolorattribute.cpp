/*
 * Sets up a palette index as an integer attribute without a unit, whose starting index is also its
 * default.
 */
#include "datamodel/identifiercolorattribute.h"

#include "application/debug.h"

IdentifierColorAttribute::IdentifierColorAttribute()
{
}

void IdentifierColorAttribute::init(Data* owner, const QString& name, const QString& label, int index)
{
    TRACE_FUNCTION();
    NumericAttribute<int>::init(owner, name, label, index, 0, getIdentifierColorCount() - 1, index, QString());
}
