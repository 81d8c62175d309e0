#include "modulefolder.h"

#include <QFileInfo>

#include <dlfcn.h>

QString moduleFolder()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(&moduleFolder), &info) == 0 || !info.dli_fname)
        return QString();
    QString file = QFile::decodeName(info.dli_fname);
    // The program itself is named as it was started, relative to a folder that may
    // no longer be the working one; the kernel knows its real path.
    if (QFileInfo(file).isRelative())
        file = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(file).absolutePath();
}
