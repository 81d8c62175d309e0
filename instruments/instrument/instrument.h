#pragma once

#include "datamodel/data.h"

#include <QString>

class AudioGroup;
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

    // Called before the DSP set-up of the instrument's group.
    virtual void startDspConfig() {}
    // Whether the instrument needs that loudness result of its group.
    virtual bool isLoudnessIntegratedRequired() { return false; }
    virtual bool isLraRequired() { return false; }
    virtual bool isMaxRequired() { return false; }

    // A new, hidden instrument of the named class for the group, not yet added to it,
    // or null for a class the factory does not make. The caller owns the instrument.
    static Instrument* createByType(const QString& className, NonAudioGroup* group);
    static Instrument* createByType(const QString& className, AudioGroup* group);
};
