#pragma once

#include "config/instrumentgroup/iloudnesslogstore.h"

#include <QList>
#include <QString>
#include <QThread>

#include <functional>
#include <mutex>

// A loudness log store in a thread of its own that records what the audio groups send
// and answers the recalculation status the test scripts. Installed as g_loudnessThread
// while it lives; groups made meanwhile connect their signals to it.
class ScriptedLoudnessLog : public ILoudnessLogStore
{
    Q_OBJECT

public:
    // One call that reached the store, in arrival order.
    struct Call
    {
        QString member;
        // Compared only: the group belongs to the GUI thread.
        AudioGroup* group = nullptr;
        QString name;
        int frame = 0;
        QList<LoudnessSet> samples;
        int mode = 0;
        // Whether it ran on the store's thread (queued) or on the caller's (direct).
        bool onStoreThread = false;
    };

    ScriptedLoudnessLog();
    ~ScriptedLoudnessLog() override;

    // Answers for getRecalculationStatus by frame; 0 until set.
    void setRecalculationStatus(const std::function<int(int frame)>& status);
    void setRecalculationStatus(int status);
    // Answers for getTimecodeStart and getTimecodeEnd; 0 until set.
    void setTimecodeRange(int first, int last);

    // Returns once every signal emitted before has been served.
    void sync();
    QList<Call> calls() const;
    // The calls of one member.
    QList<Call> calls(const QString& member) const;
    void clear();

    int getRecalculationStatus(const QString& name, int frame) override;
    void setStopEvent(const QString& name) override;
    int getTimecodeStart(const QString& name) override;
    int getTimecodeEnd(const QString& name) override;

public slots:
    void slotRegisterAudioGroup(AudioGroup* group) override;
    void slotUnregisterAudioGroup(QString name) override;
    void slotInsert(QString name, QList<LoudnessSet> samples, int mode) override;
    void slotResetLoudness(QString name) override;

private:
    Call makeCall(const char* member, const QString& name) const;
    void record(const Call& call);

    QThread m_thread;
    // Guards m_calls and m_status.
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
    std::function<int(int)> m_status;
    int m_firstFrame = 0;
    int m_lastFrame = 0;
};
