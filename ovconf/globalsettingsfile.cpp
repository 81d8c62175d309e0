#include "ovconf/globalsettingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

bool isGlobalSettingsFile(const QString& path)
{
    // Only a plain file is opened: reading a named pipe would block.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("GlobalConfig"))
        return false;
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}
