#pragma once

#include <QString>

// True for a meter's global settings: a well-formed plain file whose root element is
// "GlobalConfig".
bool isGlobalSettingsFile(const QString& path);
