#include "config/configmanager.h"

#include "application/debug.h"

#include <QDebug>
#include <QProcess>

namespace {

// What a failing program printed is quoted up to this length: a runaway tool must not
// flood the log.
constexpr int QuotedOutputLimit = 4096;

void printProcessNotRun(const QString& program)
{
    qDebug().noquote() << "process : " + program + " call not successfull";
}

void printSystemError(const QString& text)
{
    QString quoted = text;
    if (quoted.size() > QuotedOutputLimit) {
        quoted.truncate(QuotedOutputLimit);
        quoted += QStringLiteral(" ...");
    }
    qDebug().noquote() << "Error message from system : " + quoted;
}

// Stops a program that overran its time; the process object then reaps it.
void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished();
}

} // namespace

bool ConfigManager::sendProzessMessage(const QString& program, const QString& arguments, bool checkErrors,
                                       int finishTimeoutMs)
{
    TRACE_FUNCTION();
    if (!arguments.isEmpty())
        return sendProzessMessage(program, arguments.split(QLatin1Char(' '), Qt::KeepEmptyParts), checkErrors,
                                  finishTimeoutMs);
    QStringList words = QProcess::splitCommand(program);
    if (words.isEmpty()) {
        printProcessNotRun(program);
        return false;
    }
    const QString command = words.takeFirst();
    return sendProzessMessage(command, words, checkErrors, finishTimeoutMs);
}

// Besides the printed output the exit status counts: a tool that fails without a
// word must not pass for a success.
bool ConfigManager::sendProzessMessage(const QString& program, const QStringList& arguments, bool checkErrors,
                                       int finishTimeoutMs)
{
    TRACE_FUNCTION();
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(ProcessStartTimeoutMs)) {
        printProcessNotRun(program);
        stopProcess(process);
        return false;
    }
    if (!process.waitForFinished(finishTimeoutMs)) {
        printProcessNotRun(program);
        stopProcess(process);
        return false;
    }
    if (checkErrors) {
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        if (!errors.isEmpty()) {
            printSystemError(errors);
            return false;
        }
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (!output.isEmpty()) {
        printSystemError(output);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        printSystemError(QStringLiteral("%1 ended by a signal").arg(program));
        return false;
    }
    if (process.exitCode() != 0) {
        printSystemError(QStringLiteral("%1 ended with exit status %2").arg(program).arg(process.exitCode()));
        return false;
    }
    return true;
}
