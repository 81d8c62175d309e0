#pragma once

#include "datamodel/data.h"

#include <QString>

class NonAudioGroup;

// An instrument of the meter's screen. It saves and loads its settings as a data
// object, into an element that its group names after the instrument's class.
class Instrument : public Data
{
public:
    Instrument();
    ~Instrument() override;

    // The instrument's element name in the preset file.
    virtual QString className() = 0;

    // A new, hidden instrument of the named class for the group, not yet added to it,
    // or null for a class the factory does not make. The caller owns the instrument.
    static Instrument* createByType(const QString& className, NonAudioGroup* group);
};
