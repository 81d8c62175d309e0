#pragma once

#include "config/configmanager.h"

#include <QString>
#include <QTextStream>

namespace TestSupport {

// The current preset as the preset manager writes it.
inline QString currentPresetText()
{
    QString text;
    QTextStream stream(&text);
    g_configManager.save(&stream);
    stream.flush();
    return text;
}

} // namespace TestSupport
