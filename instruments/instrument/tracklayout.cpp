/*
 * Holds a fixed set of channel orders and looks them up by name. initTrackLayouts turns the text
 * rows into objects in g_trackLayouts, getByName hands out pointers to them, and getViewIndex
 * gives the place of a channel in one. The pointers dangle once terminateTrackLayouts has deleted
 * the objects, so they must not be used after that.
 */
#include "instrument/tracklayout.h"

#include "application/debug.h"

#include <cstdio>

std::vector<TrackLayout*> g_trackLayouts;

namespace {

struct TrackLayoutRow
{
    const char* name;
    const char* label;
    const char* channels;
};

// Channels in track order, separated by blanks; they are the channel modes' labels.
const TrackLayoutRow TrackLayoutRows[] = {
    {"5.1 SMPTE.TV", "SMPTE.TV:L.R.C.LF.LS.RS", "L R C LFE LS RS"},
    {"5.1 SMPTE.FILM", "SMPTE.FILM:L.LS.C.RS.R.LF", "L LS C RS R LFE"},
    {"5.1 DTS", "DTS:L.R.LS.RS.C.LF", "L R LS RS C LFE"},
    {"5.1 WDR", "L,C,R,LF,LS,RS", "L C R LFE LS RS"},
    {"5.1 Film", "FILM:L.C.R.LS.RS.LF", "L C R LS RS LFE"},
    {"7.1 SMPTE", "SMPTE:L.LC.C.RC.R.LS.RS.LF", "L LC C RC R LS RS LFE"},
    {"7.1 DD TL1", "7.1:L.LC.C.RC.R.LS.RS.LF", "L C R LS RS LSR RSR LFE"},
    {"7.1 DD TL2", "7.1:L.LC.C.RC.R.LS.RS.LF", "L R C LFE LS RS LSR RSR"},
};

// Deletes what is left in the table when the library is unloaded.
struct TrackLayoutTableOwner
{
    // g_trackLayouts is defined above this object, so it is destroyed later and still usable here.
    // If the table was emptied before, this call finds nothing to delete.
    ~TrackLayoutTableOwner() { TrackLayout::terminateTrackLayouts(); }
} s_trackLayoutTableOwner;

} // namespace

TrackLayout::TrackLayout()
{
    TRACE_FUNCTION();
}

TrackLayout::TrackLayout(const QString& name, const QString& label, const QStringList& channels)
    : label(label)
    , channels(channels)
{
    TRACE_FUNCTION();
    setObjectName(name);
}

TrackLayout::~TrackLayout()
{
    TRACE_FUNCTION();
}

void TrackLayout::initTrackLayouts()
{
    TRACE_FUNCTION();
    std::printf("TrackLayout::initTrackLayouts\n");
    for (const TrackLayoutRow& row : TrackLayoutRows) {
        // Rows are appended without a check: a second run would double the table, and getByName
        // would still find the first set.
        g_trackLayouts.push_back(new TrackLayout(QString::fromLatin1(row.name), QString::fromLatin1(row.label),
                                                 QString::fromLatin1(row.channels).split(QLatin1Char(' '))));
    }
}

void TrackLayout::terminateTrackLayouts()
{
    TRACE_FUNCTION();
    for (TrackLayout* layout : g_trackLayouts) {
        layout->channels.clear();
        delete layout;
    }
    // Without this the table would keep dangling pointers, and a repeated call would delete them
    // again.
    g_trackLayouts.clear();
}

TrackLayout* TrackLayout::getByName(const QString& name)
{
    TRACE_FUNCTION();
    for (TrackLayout* layout : g_trackLayouts) {
        if (layout->getObjectName() == name)
            return layout;
    }
    return nullptr;
}

int TrackLayout::getViewIndex(const QString& channel) const
{
    TRACE_FUNCTION();
    // "LFE" gives 3 in "5.1 SMPTE.TV" and 5 in "5.1 SMPTE.FILM"; the match is case-sensitive.
    return int(channels.indexOf(channel));
}

void TrackLayout::save(XmlNode* node)
{
    TRACE_FUNCTION();
    Q_UNUSED(node);
}

void TrackLayout::load(const XmlNode* node)
{
    TRACE_FUNCTION();
    Q_UNUSED(node);
}
