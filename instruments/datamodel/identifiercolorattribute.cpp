#include "datamodel/identifiercolorattribute.h"

#include "application/debug.h"

// No palette exists yet: an empty palette. The colour scheme's code replaces this.
int getIdentifierColorCount()
{
    return 0;
}

IdentifierColorAttribute::IdentifierColorAttribute()
{
}

void IdentifierColorAttribute::init(Data* owner, const QString& name, const QString& label, int index)
{
    FunctionTracer tracer("datamodel/identifiercolorattribute.cpp", "init");
    NumericAttribute<int>::init(owner, name, label, index, 0, getIdentifierColorCount() - 1, index, QString());
}
