#pragma once

#include "ovconf/ovconfapp.h"

#include <QString>

class QIODevice;

// Finds the meter's firmware version in its global settings file: the text directly
// inside an element "FirmwareVersion", wherever it stands. The pieces of one element's
// text (split by entities or CDATA) are joined; a later element replaces an earlier.
class OvConfApp::XmlHandler
{
public:
    void startElement(const QString& qualifiedName);
    void characters(const QString& text);
    void endElement();
    QString getVersion() const { return m_version; }

    // Reads the document through the rules above; false when it is not well-formed,
    // with what was found until then kept.
    bool parse(QIODevice* device);

private:
    QString m_version;
    QString m_openElement;
};
