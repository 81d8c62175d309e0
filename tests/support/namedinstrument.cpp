/*
 * Forwards the name to the StubInstrument base and adds nothing.
 */
#include "namedinstrument.h"

NamedInstrument::NamedInstrument(const QString& name)
    : StubInstrument(name)
{
}

NamedInstrument::~NamedInstrument() = default;
