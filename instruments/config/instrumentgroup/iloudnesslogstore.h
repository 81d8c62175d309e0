#pragma once

#include "application/loudnessset.h"

#include <QList>
#include <QObject>
#include <QString>

class AudioGroup;

// What an audio group needs of the loudness log store, which keeps the loudness history
// of every registered group in a thread of its own. The group's signals reach the slots
// directly, like its other calls, on the GUI thread, so that the samples arrive in the
// order they were taken; the store guards each group with a lock of its own.
class ILoudnessLogStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // 0 group not registered; for frame 0 the stored status; otherwise 1 history empty,
    // 2 frame inside the history, 3 less than one second after its end, 4 outside.
    virtual int getRecalculationStatus(const QString& name, int frame) = 0;
    // The first and the last frame of the group's history: -1 while it is empty, 0 for
    // a group that is not registered, as a store without timecode answers.
    virtual int getTimecodeStart(const QString& /*name*/) { return 0; }
    virtual int getTimecodeEnd(const QString& /*name*/) { return 0; }
    // Marks the last stored sample of the group with the stop bit.
    virtual void setStopEvent(const QString& name) = 0;

public slots:
    virtual void slotRegisterAudioGroup(AudioGroup* group) = 0;
    virtual void slotUnregisterAudioGroup(QString name) = 0;
    // Mode 4 replaces the history of a recalculating group from the first sample on.
    virtual void slotInsert(QString name, QList<LoudnessSet> samples, int mode) = 0;
    virtual void slotResetLoudness(QString name) = 0;
};

// The store while the application runs, set before the first group is made. Without
// one every recalculation status is 0 and the groups send nothing.
extern ILoudnessLogStore* g_loudnessThread;
