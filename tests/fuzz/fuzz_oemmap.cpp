// The OEM mapping text on any bytes, read by the settings object's constructor from
// "../oem/mapping.txt", then looked up with the model numbers of its own lines.
#include "fuzzsupport.h"

#include "config/globalconfig.h"
#include "datamodel/stringattribute.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::writeInput(QStringLiteral("../oem/mapping.txt"), data, size);
    GlobalConfig config;
    config.getOemId();
    const QStringList lines = QString::fromLatin1(FuzzSupport::bytes(data, size)).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(0, 16)) {
        config.getModelNumberAttribute()->setValue(line.section(QLatin1Char('='), 0, 0));
        config.getOemId();
    }
    return 0;
}
