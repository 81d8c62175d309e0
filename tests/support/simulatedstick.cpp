/*
 * Fills the stick folder with empty files, through the test file helper for ordinary names and
 * through POSIX open for raw ones.
 */
#include "simulatedstick.h"

#include "testsupport.h"

#include "hardware/hardwaresimulated.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

bool SimulatedStick::create(const QStringList& names)
{
    const QString stick = getUsbStickMountPath();
    if (!QDir().mkpath(stick))
        return false;
    for (const QString& name : names) {
        if (!TestSupport::writeFile(stick + QLatin1Char('/') + name, QByteArray()))
            return false;
    }
    return true;
}

bool SimulatedStick::addRawFile(const QByteArray& name)
{
    // Joined as bytes, since a trip through QString could alter the name. The folder must exist
    // already: open creates only the file.
    const QByteArray path = QFile::encodeName(getUsbStickMountPath()) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
