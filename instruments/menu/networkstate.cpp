#include "networkstate.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "qor-crypt/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

// Where the device's programs lie, below its root.
const char* const kProgramFolders[] = {"bin", "sbin", "usr/bin", "usr/sbin"};
const char* const kResolverFile = "etc/resolv.conf";

// The device's root as an absolute existing folder; empty without one.
QString deviceRootFolder()
{
    const QString root = getDeviceRoot();
    if (root.isEmpty())
        return QString();
    const QFileInfo info(root);
    return info.isAbsolute() && info.isDir() ? QDir::cleanPath(root) : QString();
}

QString findProgram(const QString& root, const QString& name)
{
    for (const char* folder : kProgramFolders) {
        const QFileInfo program(root + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + name);
        if (program.isFile() && program.isExecutable())
            return program.filePath();
    }
    return QString();
}

// The program's whole standard output; empty when it is missing.
QString runProgram(const QString& root, const QString& name, const StringList& arguments)
{
    const QString program = findProgram(root, name);
    if (program.isEmpty())
        return QString();
    Process process(program.toStdString(), arguments);
    process.closeIn();
    const std::string output = process.readAll();
    process.wait();
    return QString::fromLocal8Bit(output.data(), qsizetype(output.size()));
}

QString readResolverFile(const QString& root)
{
    QFile file(root + QLatin1Char('/') + QLatin1String(kResolverFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace

NetworkState NetworkState::read()
{
    TRACE_FUNCTION();
    NetworkState state;
    const QString root = deviceRootFolder();
    if (root.isEmpty())
        return state;
    parseIfconfig(runProgram(root, QStringLiteral("ifconfig"), StringList()), &state.address, &state.mask);
    state.nameserver = parseResolvConf(readResolverFile(root));
    state.gateway = parseRoute(runProgram(root, QStringLiteral("route"), StringList() << "-n"));
    return state;
}

void NetworkState::parseIfconfig(const QString& output, QString* address, QString* mask)
{
    const QStringList parts = output.simplified().split(QLatin1Char(' '), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (pieces.size() == 2 && pieces.at(0) == QLatin1String("addr"))
            *address = pieces.at(1);
        else if (pieces.size() == 2 && pieces.at(0) == QLatin1String("Mask"))
            *mask = pieces.at(1);
        if (!address->isEmpty() && !mask->isEmpty())
            return;
    }
}

QString NetworkState::parseResolvConf(const QString& text)
{
    QString nameserver;
    QString content = text;
    QTextStream stream(&content, QIODevice::ReadOnly);
    QString line;
    while (stream.readLineInto(&line)) {
        if (!line.contains(QLatin1String("nameserver")))
            continue;
        const QStringList pieces = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (pieces.size() == 2)
            nameserver = pieces.at(1).simplified();
    }
    return nameserver;
}

QString NetworkState::parseRoute(const QString& output)
{
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (fields.size() >= 4 && fields.at(3).contains(QLatin1Char('G')))
            return fields.at(1);
    }
    return QString();
}
