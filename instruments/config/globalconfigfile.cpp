/*
 * Moves the settings between memory, flash and the global XML file, and works out whether a change
 * calls for a restart or a reboot. load() takes flash first and the file second, then corrects a
 * few settings. save() compares current values with stored ones, writes flash and file, and only
 * then acts on the result. isChanged() makes a similar comparison without writing.
 * m_replacedOnDisk ties them together: while it is set, save() refuses and isChanged() answers
 * false, until load() clears it.
 */
#include "config/globalconfig.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "hardware/bootenvironment.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "utility/atomicfilewrite.h"
#include "utility/fastxml.h"
#include "utility/storedfile.h"
#include "utility/writablepath.h"

#include <QByteArray>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* const DebugVariable = "QOR_PRAVIK_DEBUG";
const char* const SaveFailedMessage = "can't save global config file";

} // namespace

void GlobalConfig::printSaveFailed()
{
    printf("%s\n", SaveFailedMessage);
    fflush(stdout);
}

QString GlobalConfig::getGlobalConfigFile()
{
    return writablePath(m_globalConfigPath + QStringLiteral("/global.xml"));
}

QByteArray GlobalConfig::toFileText()
{
    TRACE_FUNCTION();
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("GlobalConfig")));
    // The Data:: prefix keeps this call off GlobalConfig's own save(bool), to which a node pointer
    // would silently convert.
    Data::save(root.get());
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    stream.flush();
    return text.toUtf8();
}

void GlobalConfig::load()
{
    TRACE_FUNCTION();
    m_replacedOnDisk = false;
    checkVersionValidity();
    loadFromFlash();

    const QString fileName = getGlobalConfigFile();
    if (!QFileInfo::exists(fileName))
        return;
    printf("config file : %s\n", qPrintable(fileName));
    StoredRead read = StoredRead::Unopened;
    const std::unique_ptr<XmlNode> root(xmlReadStoredFile(fileName, StoredFileKind::Settings, &read));
    if (read == StoredRead::Unopened)
        return;
    // A file that opened but gave no tree leaves the values from flash in place; the corrections
    // below still run.
    if (root)
        Data::load(root.get());

    makeStartupPresetValid();
    // Must follow Data::load(), or values from the file would win. After a load from file,
    // getRemoteFunction() therefore reports input for each pin.
    m_remote0Function.setValue(GpioFunctionInput);
    m_remote1Function.setValue(GpioFunctionInput);
    m_remote2Function.setValue(GpioFunctionInput);
    m_remote3Function.setValue(GpioFunctionInput);
    m_remote4Function.setValue(GpioFunctionInput);
    if (isOv5() || m_ov5Sdi.isValue())
        m_outputRouting.setValue(OutputRoutingIndividual);
    // Defined with any value, the empty one included, switches debugging on.
    m_debug.setValue(qEnvironmentVariableIsSet(DebugVariable));
}

// The start-up preset must be one of the internal presets of the orientation in
// force, unless there are none but the built-in one.
void GlobalConfig::makeStartupPresetValid()
{
    TRACE_FUNCTION();
    const QStringList names = g_configManager.getInternalPresetNames(-1);
    printf("found size %i\n", int(names.size()));
    // Empty for the two names that getStartupPresetName() filters out, so they are replaced like
    // an unknown preset: with "A" and "C" in the list, a stored "B" becomes "A".
    const QString current = getStartupPresetName();
    for (const QString& name : names) {
        if (name == current) {
            printf("found start preset %s\n", qPrintable(name));
            return;
        }
    }
    if (names.isEmpty() || names == QStringList(QStringLiteral("DEFAULT")))
        return;
    m_startupPreset.setValue(names.first());
    printf("start preset set to the first preset, %s\n", qPrintable(names.first()));
}

bool GlobalConfig::save(bool allowRestart)
{
    TRACE_FUNCTION();
    if (m_replacedOnDisk) {
        printf("global config file replaced on purpose; not saved before it is loaded again\n");
        return false;
    }
    // Has to run before anything is written, because it compares with what is still stored. Once
    // the file is saved, old and new values agree and no restart would be detected.
    testRestartReboot();
    saveToFlash();

    if (!writeConfigurationFile(getGlobalConfigFile(), toFileText())) {
        printSaveFailed();
        return false;
    }
    fileSync();

    printf("needsRestart: %i\n", m_needsRestart ? 1 : 0);
    fflush(stdout);
    // With allowRestart false the two flags stay set for the caller to see, but a reboot pending
    // in the boot environment is still carried out below.
    if (allowRestart) {
        if (m_needsReboot)
            quillon::reboot();
        if (m_needsRestart)
            restart();
    }
    handlePendingReboot();
    return true;
}

// A reboot requested through the boot environment is honoured on every save. It
// goes through the hardware layer like every other reboot.
void GlobalConfig::handlePendingReboot()
{
    TRACE_FUNCTION();
    if (envInit() != 0)
        return;
    const char* pending = envGet("AppReboot");
    if (!pending || std::strcmp(pending, "1") != 0)
        return;
    // Cleared and saved before the reboot; if it stayed "1", the next save would reboot again.
    envSet("AppReboot", "0");
    envSave();
    envSave();
    fileSync();
    quillon::reboot();
}

// Without a loaded boot environment every write to it is dropped, so only the file can
// tell a change: otherwise every save would count as one.
bool GlobalConfig::isChanged()
{
    TRACE_FUNCTION();
    if (m_replacedOnDisk)
        return false;
    if (BootEnvironment::instance().isLoaded()) {
        for (Attribute* attribute : getAttributes()) {
            if (attribute == &m_screenResolution) {
                if (readScreenResolutionFromEnvironment() != m_screenResolution.getValue())
                    return true;
                continue;
            }
            if (!attribute->isUbootEnvironment())
                continue;
            const char* value = envGet(attribute->getName().toUtf8().constData());
            // A variable missing from the environment counts as a change here, while
            // testRestartReboot() passes over it.
            if (!value || attribute->getAsString().toUtf8() != value)
                return true;
        }
    }
    StoredRead read = StoredRead::Unopened;
    const QByteArray stored = readStoredFile(getGlobalConfigFile(), StoredFileKind::Settings, &read);
    // Compares whole files byte by byte, so even a difference in layout counts as a change, as
    // does a file that could not be read.
    return read != StoredRead::Read || stored != toFileText();
}

void GlobalConfig::testRestartReboot()
{
    TRACE_FUNCTION();
    m_needsRestart = false;
    m_needsReboot = false;
    const QList<Attribute*> attributes = getAttributes();
    for (Attribute* attribute : attributes) {
        if (attribute == &m_screenResolution) {
            // A reboot outranks a restart, so the search ends at the first setting that needs one.
            if (readScreenResolutionFromEnvironment() != m_screenResolution.getValue()) {
                m_needsReboot = true;
                return;
            }
            continue;
        }
        if (!attribute->isUbootEnvironment())
            continue;
        const char* value = envGet(attribute->getName().toUtf8().constData());
        if (!value || attribute->getAsString().toUtf8() == value)
            continue;
        if (attribute->isNeedsRestart())
            m_needsRestart = true;
        if (attribute->isNeedsReboot()) {
            m_needsReboot = true;
            return;
        }
    }

    // Second pass, for settings kept in the file rather than in the boot environment. If the file
    // cannot be opened there is nothing to compare, and the flags stay as the first pass left
    // them.
    StoredRead read = StoredRead::Unopened;
    const std::unique_ptr<XmlNode> root(xmlReadStoredFile(getGlobalConfigFile(), StoredFileKind::Settings, &read));
    if (read == StoredRead::Unopened)
        return;
    for (Attribute* attribute : attributes) {
        if (attribute->isUbootEnvironment())
            continue;
        if (!attribute->isNeedsReboot() && !attribute->isNeedsRestart())
            continue;
        const QString current = attribute->getAsString();
        const XmlNode* element = root ? xmlGetNode(root.get(), attribute->getName()) : nullptr;
        // An element missing from the file takes the current value and so counts as unchanged; a
        // newly added setting does not force a restart.
        const QString stored = element ? xmlGetText(element) : current;
        if (stored == current)
            continue;
        if (attribute->isNeedsReboot()) {
            m_needsReboot = true;
            return;
        }
        // No return here, since a later attribute may still need a reboot.
        m_needsRestart = true;
    }
}
