/*
 * Checks a target folder on the USB stick and makes its missing parts before an export writes
 * there. The stick's presence and write state are tested first, then the path is reduced to its
 * part below the stick and walked one step at a time. Failures go through one helper that logs,
 * hands back the reason and returns false.
 */
#include "hardware/usbstickfolder.h"

#include "application/debug.h"
#include "hardware/hardwaresimulated.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

// Returns false in every case so that a caller can log, report and leave in one statement.
bool refuse(const QString& folder, const QString& reason, QString* reasonOut)
{
    printf("prepareUsbStickFolder: can't write into %s: %s\n", QFile::encodeName(folder).constData(),
           reason.toLocal8Bit().constData());
    fflush(stdout);
    if (reasonOut)
        *reasonOut = reason;
    return false;
}

// 1 a plain folder, 0 nothing there, -1 anything else (a file, a link).
int folderState(const QByteArray& path)
{
    // lstat does not follow links, so a link to a folder counts as -1, not as a folder.
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? 0 : -1;
    return S_ISDIR(status.st_mode) ? 1 : -1;
}

} // namespace

bool prepareUsbStickFolder(const QString& folder, QString* reason)
{
    TRACE_FUNCTION();
    const QString stick = getUsbStickMountPath();
    if (!QFileInfo(stick).isDir())
        return refuse(folder, QCoreApplication::translate("UsbStick", "No USB stick present."), reason);
    if (isUsbStickReadOnly())
        return refuse(folder, QCoreApplication::translate("UsbStick", "USB stick is read-only"), reason);
    // cleanPath resolves inner ".." steps first, so a folder outside the stick shows up as a
    // leading "..". With the stick at /media/usb, /media/other becomes "../other" and is refused.
    const QString below = QDir(stick).relativeFilePath(QDir::cleanPath(folder));
    const QString notAFolder = QCoreApplication::translate("UsbStick", "No folder on the USB stick: %1");
    if (below.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(below))
        return refuse(folder, notAFolder.arg(folder), reason);

    QString path = stick;
    QString walked;
    for (const QString& step : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("."))
            continue;
        path += QLatin1Char('/') + step;
        walked += (walked.isEmpty() ? QString() : QStringLiteral("/")) + step;
        const QByteArray name = QFile::encodeName(path);
        int state = folderState(name);
        // mkdir makes one level only, hence the walk from the top down. Folders already made stay
        // when a later step fails.
        if (state == 0 && ::mkdir(name.constData(), 0777) != 0) {
            if (errno != EEXIST)
                return refuse(folder, QString::fromLocal8Bit(std::strerror(errno)), reason);
            // Something else made the entry since the first look, so it must be examined again: it
            // could be a file or a link.
            state = folderState(name);
        }
        if (state < 0)
            return refuse(folder, notAFolder.arg(walked), reason);
    }
    return true;
}
