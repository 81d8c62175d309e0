#pragma once

#include "utility/namedobject.h"

#include <QString>

// A predefined channel order of the programme meter's bars, known by its object name.
class TrackLayout : public NamedObject
{
public:
    // The predefined layout whose object name equals the text, or null.
    static TrackLayout* getByName(const QString& name);
};
