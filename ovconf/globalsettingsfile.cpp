/*
 * Recognises a global settings file, reads its firmware version and writes a new one. Both readers
 * take the bytes through readStoredFile, while setFirmwareVersion edits the text in place and
 * leaves the rest of it as it was.
 */
#include "ovconf/globalsettingsfile.h"

#include "ovconf/xmlhandler.h"

#include "utility/storedfile.h"
#include "utility/xmlmarkup.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

bool isGlobalSettingsFile(const QString& path)
{
    StoredRead read = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(path, StoredFileKind::Settings, &read);
    if (read != StoredRead::Read)
        return false;
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("GlobalConfig"))
        return false;
    // Reads on to the end because a fault further down shows up in hasError only once the reader
    // gets there.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QString firmwareVersionText(const QString& path)
{
    OvConfApp::XmlHandler handler;
    const QFileInfo info(path);
    if (!info.exists()) {
        qDebug().noquote() << path << "does not exist";
        return QString();
    }
    StoredRead read = StoredRead::Unopened;
    QByteArray bytes = readStoredFile(path, StoredFileKind::Settings, &read);
    QBuffer xml(&bytes);
    // A failed parse is logged and no more; the version the handler holds is returned either way.
    if (read != StoredRead::Read || !xml.open(QIODevice::ReadOnly) || !handler.parse(&xml))
        qDebug().noquote() << "Could not parse" << path;
    return handler.getVersion();
}

bool setFirmwareVersion(const QString& path, const QString& version)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadWrite))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression s_versionElement(
        QStringLiteral("<FirmwareVersion\\s*/>|<FirmwareVersion>[^<]*</FirmwareVersion>"));
    const QString element = QStringLiteral("<FirmwareVersion>") + version.toHtmlEscaped() + QStringLiteral("</FirmwareVersion>");
    // Tags inside a comment are no elements: the search looks past them.
    const QString elements = xmlTextWithMarkupBlanked(text);
    // The positions found here are applied to text, so blanking has to keep the length of every
    // part.
    const QRegularExpressionMatch named = s_versionElement.match(elements);
    const qsizetype rootEnd = elements.lastIndexOf(QLatin1String("</GlobalConfig>"));
    if (named.hasMatch())
        text.replace(named.capturedStart(), named.capturedLength(), element);
    else if (rootEnd >= 0)
        text.insert(rootEnd, element + QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8();
    // Reading left the position at the end, hence the seek; the resize cuts off the old tail when
    // the new text is shorter.
    return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size());
}
