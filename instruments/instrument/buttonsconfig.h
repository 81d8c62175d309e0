#pragma once

// Smallest form of an instrument's button block until the real class replaces it: its
// icon, laid out vertically, and no settings of its own.

#include "instrument/instrumentbase.h"

class Instrument;

// The block of an instrument's soft buttons as a placeable element.
class ButtonsConfig : public InstrumentBase
{
public:
    // The owner is not owned and must outlive the block.
    explicit ButtonsConfig(Instrument* owner);
    ~ButtonsConfig() override;

    // "../icons/" + the owner's class name + "Button" + the rotation suffix + ".png".
    QString getIconFilename() override;
    InstrumentRotation getInstrumentRotation() override;

    Instrument* getOwner() const { return owner; }

private:
    Instrument* owner;
};
