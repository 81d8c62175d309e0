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

} // namespace

// A buffered save file would flush inside commit(), where a cut write can go
// unnoticed and the cut file be published.
bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    TRACE_FUNCTION();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(path, reason);
    }
    if (!file.commit())
        return fail(path, file.errorString());
    return true;
}
