#pragma once

#include <QString>

// True for a meter's global settings: a well-formed plain file whose root element is
// "GlobalConfig".
bool isGlobalSettingsFile(const QString& path);

// The text of the settings file's element "FirmwareVersion" (see OvConfApp::XmlHandler);
// empty when the file cannot be read or names none.
QString firmwareVersionText(const QString& path);

// Makes the settings file name that firmware version, replacing the one it names or
// adding it to the root element; false when the file cannot be read or written.
bool setFirmwareVersion(const QString& path, const QString& version);
