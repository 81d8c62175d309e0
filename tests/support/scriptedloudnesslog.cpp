/*
 * Keeps a list of the calls that reach the store and answers the getters with scripted values. A
 * queued signal runs its slot on m_thread, a direct call runs on the caller's thread, and both
 * append a Call under m_mutex. A test scripts the answers, lets the groups emit, calls sync and
 * then reads calls().
 */
#include "scriptedloudnesslog.h"

ScriptedLoudnessLog::ScriptedLoudnessLog()
{
    // Queued signals are delivered on the thread an object lives in, so without the move they
    // would run on the thread that built the store.
    moveToThread(&m_thread);
    m_thread.start();
    g_loudnessThread = this;
}

ScriptedLoudnessLog::~ScriptedLoudnessLog()
{
    g_loudnessThread = nullptr;
    m_thread.quit();
    // Destroying a QThread that still runs aborts the program, so the event loop must have ended
    // before m_thread goes.
    m_thread.wait();
}

void ScriptedLoudnessLog::setRecalculationStatus(const std::function<int(int)>& status)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_status = status;
}

void ScriptedLoudnessLog::setRecalculationStatus(int status)
{
    setRecalculationStatus([status](int) { return status; });
}

void ScriptedLoudnessLog::setTimecodeRange(int first, int last)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_firstFrame = first;
    m_lastFrame = last;
}

void ScriptedLoudnessLog::sync()
{
    // The empty functor queues behind the events already posted to this object, and the caller
    // blocks until it has run. Called from the store's own thread, this would deadlock.
    QMetaObject::invokeMethod(this, [] {}, Qt::BlockingQueuedConnection);
}

// Element by element: a list that shared its buffer with m_calls would let the store
// thread's next append move what this thread still reads.
QList<ScriptedLoudnessLog::Call> ScriptedLoudnessLog::calls() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    QList<Call> copy;
    copy.reserve(m_calls.size());
    for (const Call& call : m_calls)
        copy.append(call);
    return copy;
}

QList<ScriptedLoudnessLog::Call> ScriptedLoudnessLog::calls(const QString& member) const
{
    QList<Call> found;
    for (const Call& call : calls()) {
        if (call.member == member)
            found.append(call);
    }
    return found;
}

void ScriptedLoudnessLog::clear()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_calls.clear();
}

int ScriptedLoudnessLog::getRecalculationStatus(const QString& name, int frame)
{
    Call call = makeCall("getRecalculationStatus", name);
    call.frame = frame;
    // The scripted function runs with this lock held, so it must not call back into the store:
    // std::mutex is not recursive.
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_calls.append(call);
    return m_status ? m_status(frame) : 0;
}

void ScriptedLoudnessLog::setStopEvent(const QString& name)
{
    record(makeCall("setStopEvent", name));
}

int ScriptedLoudnessLog::getTimecodeStart(const QString& name)
{
    // record takes the same mutex and releases it on return, so the lock below has to come after
    // it.
    record(makeCall("getTimecodeStart", name));
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_firstFrame;
}

int ScriptedLoudnessLog::getTimecodeEnd(const QString& name)
{
    record(makeCall("getTimecodeEnd", name));
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_lastFrame;
}

void ScriptedLoudnessLog::slotRegisterAudioGroup(AudioGroup* group)
{
    Call call = makeCall("slotRegisterAudioGroup", QString());
    call.group = group;
    record(call);
}

void ScriptedLoudnessLog::slotUnregisterAudioGroup(QString name)
{
    record(makeCall("slotUnregisterAudioGroup", name));
}

void ScriptedLoudnessLog::slotInsert(QString name, QList<LoudnessSet> samples, int mode)
{
    Call call = makeCall("slotInsert", name);
    call.samples = samples;
    call.mode = mode;
    record(call);
}

void ScriptedLoudnessLog::slotResetLoudness(QString name)
{
    record(makeCall("slotResetLoudness", name));
}

ScriptedLoudnessLog::Call ScriptedLoudnessLog::makeCall(const char* member, const QString& name) const
{
    Call call;
    call.member = QString::fromLatin1(member);
    call.name = name;
    call.onStoreThread = QThread::currentThread() == &m_thread;
    return call;
}

void ScriptedLoudnessLog::record(const Call& call)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_calls.append(call);
}
