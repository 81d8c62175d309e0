#include "instrument/tracklayout.h"

#include "application/debug.h"

TrackLayout* TrackLayout::getByName(const QString& name)
{
    TRACE_FUNCTION();
    Q_UNUSED(name);
    // No predefined layouts exist yet.
    return nullptr;
}
