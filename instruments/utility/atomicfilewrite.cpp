#include "utility/atomicfilewrite.h"

#include "application/debug.h"
#include "utility/configurationchanges.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

struct FailedWrites
{
    std::mutex mutex;
    QList<std::pair<QString, QString>> writes;
};

// Never destroyed: a write may fail while the program ends.
FailedWrites& failedWrites()
{
    static auto* writes = new FailedWrites;
    return *writes;
}

bool fail(const QString& path, const QString& reason, QString* reasonOut)
{
    if (reasonOut)
        *reasonOut = reason;
    printf("writeFileAtomically: can't write %s: %s\n", QFile::encodeName(path).constData(),
           reason.toLocal8Bit().constData());
    fflush(stdout);
    return false;
}

// A short write carries no error of its own (a full medium takes what still fits): the
// rest is written again until it goes or the file reports why it cannot.
bool writeAll(QSaveFile& file, const QByteArray& bytes)
{
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

} // namespace

// A buffered save file would flush inside commit(), where a cut write can go
// unnoticed and the cut file be published.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reasonOut)
{
    TRACE_FUNCTION();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(path, file.errorString(), reasonOut);
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(path, reason, reasonOut);
    }
    if (!file.commit())
        return fail(path, file.errorString(), reasonOut);
    return true;
}

bool writeConfigurationFile(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (writeFileAtomically(path, bytes, &reason)) {
        noteConfigurationFileWritten(path, bytes);
        return true;
    }
    FailedWrites& failed = failedWrites();
    const std::lock_guard<std::mutex> lock(failed.mutex);
    failed.writes.append({path, reason});
    return false;
}

bool takeFailedConfigurationWrite(QString* path, QString* reason)
{
    FailedWrites& failed = failedWrites();
    const std::lock_guard<std::mutex> lock(failed.mutex);
    if (failed.writes.isEmpty())
        return false;
    const std::pair<QString, QString> oldest = failed.writes.takeFirst();
    if (path)
        *path = oldest.first;
    if (reason)
        *reason = oldest.second;
    return true;
}
