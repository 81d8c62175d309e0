/*
 * Reads the working folder afresh on each call, caching nothing.
 */
#include "applicationfolder.h"

#include "application/debug.h"

#include <QDir>

QString applicationFolder()
{
    TRACE_FUNCTION();
    return QDir::currentPath();
}
