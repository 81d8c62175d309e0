#pragma once

#include "application/loudnessthread.h"

#include <QList>
#include <QString>

// A copy of the group's cache taken under its read lock; empty for an unknown group.
inline QList<LoudnessSet> cacheOf(LoudnessThread& store, const QString& name)
{
    LoggingGroup* entry = store.lockGroup(name);
    const QList<LoudnessSet> cache = entry ? entry->cache : QList<LoudnessSet>();
    store.releaseGroup(entry);
    return cache;
}
