/*
 * Collects the network settings by running two programs found below the device root and reading
 * one file there. read() hands each text to a static parser, which needs neither process nor file
 * and so works on any text. A program or file that cannot be had gives an empty text, and its
 * fields then stay empty.
 */
#include "networkstate.h"

#include "application/debug.h"
#include "hardware/devicerootprograms.h"
#include "qor-crypt/process.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace {

const char* const kResolverFile = "etc/resolv.conf";

// The program's whole standard output; empty when it is missing.
QString runProgram(const QString& name, const StringList& arguments)
{
    const QString program = DeviceRootPrograms::find(name);
    if (program.isEmpty())
        return QString();
    Process process(program.toStdString(), arguments);
    // Nothing is sent to the program; with its input closed, one that reads it meets the end
    // instead of waiting.
    process.closeIn();
    // Reading comes before waiting: a program that fills the pipe blocks until someone reads, so
    // waiting first could hang both sides.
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
    const QString root = DeviceRootPrograms::rootFolder();
    if (root.isEmpty())
        return state;
    parseIfconfig(runProgram(QStringLiteral("ifconfig"), StringList()), &state.address, &state.mask);
    state.nameserver = parseResolvConf(readResolverFile(root));
    state.gateway = parseRoute(runProgram(QStringLiteral("route"), StringList() << "-n"));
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
