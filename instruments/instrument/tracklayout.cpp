#include "instrument/tracklayout.h"

#include "application/debug.h"

TrackLayout* TrackLayout::getByName(const QString& name)
{
    FunctionTracer tracer("instrument/tracklayout.cpp", "getByName");
    Q_UNUSED(name);
    // No predefined layouts exist yet.
    return nullptr;
}
