#pragma once

// Smallest form of the placeable element until the real class replaces it: the icon
// and the rotation suffix, no raster settings.

#include "datamodel/data.h"

#include <QString>

enum InstrumentRotation : int {
    InstrumentRotationNone = 0,
    InstrumentRotationHorizontal = 1,
    InstrumentRotationVertical = 2,
};

// Everything that can be placed on the instrument screen: instruments and the button
// blocks of instruments.
class InstrumentBase : public Data
{
public:
    InstrumentBase();
    ~InstrumentBase() override;

    // The element's icon, relative to the application's folder ("../icons/x.png");
    // empty in the base.
    virtual QString getIconFilename();
    virtual InstrumentRotation getInstrumentRotation();

    // "_hor", "_ver" or empty, as icon file names carry it.
    QString getInstrumentRotationSuffix();
};
