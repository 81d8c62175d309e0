#include "resourcefile.h"

#include "application/debug.h"
#include "utility/modulefolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The working folder of the plug-in inside the tree shipped beside the code.
const char* const WorkingFolderBesideModule = "/../Resources/vantrelfs/instruments/";

} // namespace

QString resourceFilePath(const QString& bundleRelativePath)
{
    TRACE_FUNCTION();
    if (QFileInfo::exists(bundleRelativePath))
        return QDir::cleanPath(QFileInfo(bundleRelativePath).absoluteFilePath());
    const QString beside = moduleFolder() + QLatin1String(WorkingFolderBesideModule) + bundleRelativePath;
    if (QFileInfo::exists(beside))
        return QDir::cleanPath(beside);
    return QString();
}
