/*
 * Writes the settings marked for export to a file of their own and takes marked settings back from
 * such a file. Export builds an XML tree in memory, turns it into text and hands that to the
 * atomic writer. Import runs the other way, but checks the whole text before the first attribute
 * is loaded, so a rejected file leaves the settings as they were.
 */
#include "config/globalconfig.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "utility/atomicfilewrite.h"
#include "utility/fastxml.h"
#include "utility/filetextdecoder.h"
#include "utility/storedfile.h"

#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>

namespace {

// The tree reader takes whatever it can from a damaged file; an import must not
// take half a file, so it first asks for a complete, well-formed document.
bool isCompleteSettingsDocument(const QString& text)
{
    QXmlStreamReader reader(text);
    bool hasRoot = false;
    // atEnd() also turns true on a parse error, so bad input ends the loop and hasError() decides.
    // A text cut off after "<a><b>" has a root but still fails; an empty text fails too.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            hasRoot = true;
    }
    return hasRoot && !reader.hasError();
}

} // namespace

bool GlobalConfig::saveGlobalExport(const QString& path, QString* reason)
{
    TRACE_FUNCTION();
    printf("saveGlobalExport: %s\n", qPrintable(path));
    fflush(stdout);

    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("GlobalConfig")));
    xmlAddTextNode(root.get(), QStringLiteral("SoftwareVersion"), getVersion());
    xmlAddTextNode(root.get(), QStringLiteral("HardwareID"), getChipId());
    xmlAddTextNode(root.get(), QStringLiteral("EthernetMAC"), getMac());
    for (Attribute* attribute : getAttributes()) {
        if (attribute->isGlobalExport())
            attribute->save(root.get());
    }
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    stream.flush();

    if (!writeFileAtomically(path, text.toUtf8(), reason)) {
        printSaveFailed();
        return false;
    }
    fileSync();
    return true;
}

bool GlobalConfig::loadGlobalImport(const QString& path)
{
    TRACE_FUNCTION();
    printf("loadGlobalImport: %s\n", qPrintable(path));
    fflush(stdout);
    StoredRead read = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(path, StoredFileKind::Settings, &read);
    // Only a file that could not be opened stops here; bytes from any other read result still have
    // to pass the document check.
    if (read == StoredRead::Unopened)
        return false;
    QString text = decodeFileText(bytes);
    if (!isCompleteSettingsDocument(text)) {
        printf("loadGlobalImport: not a complete settings file, nothing taken\n");
        fflush(stdout);
        return false;
    }
    QTextStream stream(&text);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    if (!root)
        return false;
    for (Attribute* attribute : getAttributes()) {
        // Import has a mark separate from export, so the two sets may differ. save() is not called
        // here; storing the new values is left to the caller.
        if (attribute->isGlobalImport())
            attribute->load(root.get());
    }
    return true;
}
