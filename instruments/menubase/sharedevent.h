#pragma once

#include <memory>

// The shared pointer that owns an event that derives from enable_shared_from_this: the
// one that already holds it, or, for an event made with new and held by none yet, a
// new one that takes it over. Lets an editor hand itself to its button whichever way
// its builder made it.
template <class X>
std::shared_ptr<X> sharedEvent(X* event)
{
    if (std::shared_ptr<X> held = event->weak_from_this().lock())
        return held;
    return std::shared_ptr<X>(event);
}
