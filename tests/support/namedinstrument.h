#pragma once

#include "stubinstrument.h"

#include <QString>

// An instrument of a given class name and nothing else, for the controls that show
// instruments by their icon.
class NamedInstrument : public StubInstrument
{
public:
    explicit NamedInstrument(const QString& name);
    ~NamedInstrument() override;
};
