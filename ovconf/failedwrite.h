#pragma once

#include <QList>
#include <QString>

// A file of the working folder that a change could not write (or remove), with the
// system's reason.
struct FailedWrite
{
    QString file;
    QString reason;
};
