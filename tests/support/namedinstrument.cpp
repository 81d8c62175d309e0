#include "namedinstrument.h"

NamedInstrument::NamedInstrument(const QString& name)
    : name(name)
{
}

NamedInstrument::~NamedInstrument() = default;

QString NamedInstrument::className()
{
    return name;
}
