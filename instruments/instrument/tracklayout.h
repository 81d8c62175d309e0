#pragma once

#include "utility/namedobject.h"

#include <QString>
#include <QStringList>

#include <vector>

class XmlNode;

// A predefined order of the channels of a 5.1 or 7.1 programme, known by its object
// name, in which the programme meter places its bars. The layouts live in
// g_trackLayouts from initTrackLayouts to terminateTrackLayouts and never change
// meanwhile; users keep plain pointers to them. GUI thread only.
class TrackLayout : public NamedObject
{
public:
    // Empty name, label and channel list: no particular channel order.
    TrackLayout();
    ~TrackLayout() override;

    // Builds the eight layouts; called once by initDefines.
    static void initTrackLayouts();
    // Empties and deletes the layouts; called by terminateDefines, after every group
    // that could refer to them is gone.
    static void terminateTrackLayouts();
    // The first layout of the table with exactly that name, or null.
    static TrackLayout* getByName(const QString& name);

    QString getLabel() const { return label; }
    QStringList getChannels() const { return channels; }
    // The track position of the first channel with exactly that label, or -1.
    int getViewIndex(const QString& channel) const;

    // A layout has no content of its own: its users store its name.
    void save(XmlNode* node);
    void load(const XmlNode* node);

private:
    TrackLayout(const QString& name, const QString& label, const QStringList& channels);

    QString label;
    QStringList channels;
};

// Empty until initTrackLayouts fills it; owns its layouts.
extern std::vector<TrackLayout*> g_trackLayouts;
