/*
 * Queues changes to configuration files between the threads that note them and the host that takes
 * them. Both note functions end in keep, which stamps the time and appends under the mutex;
 * takeConfigurationFileChange removes from the front under the same mutex. When the queue is full,
 * the oldest entry gives way and a flag records the loss.
 */
#include "utility/configurationchanges.h"

#include "utility/storedfile.h"

#include <QList>

#include <chrono>
#include <mutex>

namespace {

// Far more than a host lets gather between two looks.
const qsizetype s_keptChanges = 4096;

struct ConfigurationChange
{
    QString path;
    QByteArray fingerprint;
    qint64 changedAtNs = 0;
};

struct ConfigurationChanges
{
    std::mutex mutex;
    QList<ConfigurationChange> changes;
    bool dropped = false;
};

// Never destroyed: a file may change while the program ends.
ConfigurationChanges& configurationChanges()
{
    static auto* changes = new ConfigurationChanges;
    return *changes;
}

void keep(const QString& path, const QByteArray& fingerprint)
{
    using namespace std::chrono;
    // Stamped before the lock is taken, so entries from two threads may stand slightly out of time
    // order.
    const qint64 now = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    ConfigurationChanges& kept = configurationChanges();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.changes.size() == s_keptChanges) {
        kept.changes.removeFirst();
        kept.dropped = true;
    }
    kept.changes.append({path, fingerprint, now});
}

} // namespace

void noteConfigurationFileChange(const QString& path)
{
    keep(path, storedFileFingerprint(path));
}

void noteConfigurationFileWritten(const QString& path, const QByteArray& bytes)
{
    keep(path, fingerprintOfBytes(bytes));
}

bool takeConfigurationFileChange(QString* path, QByteArray* fingerprint, qint64* changedAtNs)
{
    ConfigurationChanges& kept = configurationChanges();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    ConfigurationChange change;
    // The loss is reported before the queued changes, because what was dropped is older than they
    // are, and only once however many were dropped.
    if (kept.dropped) {
        kept.dropped = false;
    } else if (!kept.changes.isEmpty()) {
        change = kept.changes.takeFirst();
    } else {
        return false;
    }
    if (path)
        *path = change.path;
    if (fingerprint)
        *fingerprint = change.fingerprint;
    if (changedAtNs)
        *changedAtNs = change.changedAtNs;
    return true;
}
