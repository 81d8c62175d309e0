#pragma once

#include "instrument/instrument.h"

#include <QString>

// An instrument of a given class name and nothing else, for the controls that show
// instruments by their icon.
class NamedInstrument : public Instrument
{
public:
    explicit NamedInstrument(const QString& name);
    ~NamedInstrument() override;

    QString className() override;

private:
    QString name;
};
