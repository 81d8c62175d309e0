/*
 * Turns a process into one a fuzz harness can run in. start comes first: it silences Qt's messages
 * and makes the temporary work folder, which configurationPath and setUpMeter then rely on.
 * setUpMeter fills that folder and starts the global settings, preset manager and board, with a
 * BootStorageDevice standing in for the flash. For each input, a harness can fill such a device or
 * put the bytes in a file with writeInput. Set-up that lacks its folder exits, and an input that
 * cannot be written in full aborts.
 */
#include "fuzzsupport.h"

#include "testsupport.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A fatal message is a finding; everything else the parsers say about bad input is noise.
void dropMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
    std::abort();
}

} // namespace

namespace FuzzSupport {

namespace {

std::unique_ptr<TestSupport::TemporaryWorkFolder>& workFolder()
{
    static std::unique_ptr<TestSupport::TemporaryWorkFolder> folder;
    return folder;
}

} // namespace

void start(int* argc, char*** argv, bool withoutApplication)
{
    qInstallMessageHandler(dropMessages);
    QStandardPaths::setTestModeEnabled(true);
    if (!withoutApplication) {
        // Static because QCoreApplication keeps a reference to argc and must outlive this call; it
        // is built only when this branch is reached.
        static QCoreApplication application(*argc, *argv);
    }
    workFolder() = std::make_unique<TestSupport::TemporaryWorkFolder>();
    if (!workFolder()->isValid()) {
        std::fprintf(stderr, "no temporary work folder\n");
        std::exit(1);
    }
}

QString configurationPath()
{
    return workFolder()->configurationPath();
}

void BootStorageDevice::fill(const uint8_t* data, size_t size)
{
    const qsizetype stored = qsizetype(std::min(size, size_t(StorageSize)));
    std::memcpy(m_storage.data(), data, size_t(stored));
    // Clears just what earlier contents left behind the new end: after 100 bytes, an input of 40
    // zeroes the 60 from offset 40 on.
    if (m_usedEnd > stored)
        std::memset(m_storage.data() + stored, 0, size_t(m_usedEnd - stored));
    m_usedEnd = stored;
}

bool BootStorageDevice::readBootEnvironment(int offset, unsigned char* block, int size)
{
    // The sum is taken in 64 bits, so a large offset plus size cannot wrap around and pass the
    // range test.
    if (!block || offset < 0 || size < 0 || qint64(offset) + size > m_storage.size())
        return false;
    std::memcpy(block, m_storage.constData() + offset, size_t(size));
    return true;
}

void BootStorageDevice::writeBootEnvironment(int offset, const unsigned char* block, int size)
{
    if (!block || offset < 0 || size < 0 || qint64(offset) + size > m_storage.size())
        return;
    std::memcpy(m_storage.data() + offset, block, size_t(size));
    // A write may lie below earlier ones, so the end only moves up; the next fill relies on it to
    // find old bytes.
    m_usedEnd = std::max(m_usedEnd, qsizetype(offset) + size);
}

void setUpMeter()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QDir shipped(TestSupport::sourcePath("resources/vantrelfs/scale"));
    QDir().mkpath(QStringLiteral("../scale"));
    for (const QString& name : shipped.entryList({QStringLiteral("*.ska")}, QDir::Files))
        QFile::copy(shipped.filePath(name), QStringLiteral("../scale/") + name);
    // Loaded once, as on the meter, where every settings load finds it in memory.
    static BootStorageDevice bootStorage;
    // Installed before envInit, which loads from the device; the object is static because the
    // installed pointer outlives this call.
    HardwareDevice::install(&bootStorage);
    envInit();
    initDefines();
    g_globalConfig->init(false);
    g_globalConfig->setGlobalConfigPath(configurationPath());
    g_configManager.setInternalPresetRootPath(configurationPath() + QLatin1Char('/'));
    g_configManager.init();
    g_boardController.init();
    // Exit handlers run in reverse order, so the manager ends while the boot storage and work
    // folder still exist.
    std::atexit([] { g_configManager.terminate(); });
}

QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString writeInput(const QString& relativePath, const QByteArray& bytes)
{
    return writeInput(relativePath, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// Plain system calls: a QFile costs every input a buffer and its folder a walk.
QString writeInput(const QString& relativePath, const uint8_t* data, size_t size)
{
    const QString path = QDir::current().absoluteFilePath(relativePath);
    const QByteArray name = QFile::encodeName(path);
    const auto openFile = [&name] { return ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); };
    int file = openFile();
    // Only a missing folder is worth a second try, so the path is built once and later inputs skip
    // that cost.
    if (file < 0 && errno == ENOENT && QDir().mkpath(QFileInfo(path).absolutePath()))
        file = openFile();
    size_t written = 0;
    // write may take fewer bytes than asked for, so the rest is offered again; an error leaves
    // written short, which aborts below.
    while (file >= 0 && written < size) {
        const ssize_t step = ::write(file, data + written, size - written);
        if (step <= 0)
            break;
        written += size_t(step);
    }
    if (file < 0 || ::close(file) != 0 || written != size) {
        std::fprintf(stderr, "cannot write %s\n", name.constData());
        std::abort();
    }
    return path;
}

} // namespace FuzzSupport
