#include "utility/atomicfilewrite.h"

#include "application/debug.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

bool fail(const QString& path, const QString& reason)
{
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
bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    TRACE_FUNCTION();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(path, file.errorString());
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(path, reason);
    }
    if (!file.commit())
        return fail(path, file.errorString());
    return true;
}
