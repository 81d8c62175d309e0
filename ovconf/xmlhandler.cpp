/*
 * Feeds the reader's tokens to three handlers that share the name of the element opened last, and
 * gathers text only while that name is the version element's.
 */
#include "ovconf/xmlhandler.h"

#include <QIODevice>
#include <QXmlStreamReader>

namespace {

const QString s_versionElement = QStringLiteral("FirmwareVersion");

} // namespace

void OvConfApp::XmlHandler::startElement(const QString& qualifiedName)
{
    m_openElement = qualifiedName;
    if (m_openElement == s_versionElement)
        m_version.clear();
}

void OvConfApp::XmlHandler::characters(const QString& text)
{
    if (m_openElement == s_versionElement)
        m_version += text;
}

void OvConfApp::XmlHandler::endElement()
{
    // Any end tag clears the name, not the parent's restored: with 1, a child element and then 2
    // inside the version element, only 1 is kept.
    m_openElement.clear();
}

bool OvConfApp::XmlHandler::parse(QIODevice* device)
{
    QXmlStreamReader reader(device);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            startElement(reader.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            characters(reader.text().toString());
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        default:
            break;
        }
    }
    // atEnd() also turns true on an error, so malformed input leaves the loop too.
    return !reader.hasError();
}
