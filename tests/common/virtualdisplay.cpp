#include "virtualdisplay.h"

#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>

namespace {

constexpr int kServerWaitMs = 30000;
// A child under the sanitizers on a busy machine may take minutes to start.
constexpr int kChildWaitMs = 300000;

QString serverProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

} // namespace

bool VirtualDisplay::isInstalled()
{
    return !serverProgram().isEmpty();
}

// Xvfb picks the free display itself and writes its number to the descriptor given once
// it listens: a number picked beforehand may be taken by a test starting at the same time.
VirtualDisplay::VirtualDisplay(const QString& screen)
{
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.start(serverProgram(), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), screen});
    if (!m_server.waitForStarted(kServerWaitMs)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return;
    }
    while (!m_server.canReadLine() && m_server.waitForReadyRead(kServerWaitMs)) {
    }
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    m_name = QStringLiteral(":") + QString::fromLatin1(number);
}

VirtualDisplay::~VirtualDisplay()
{
    if (!end())
        m_server.kill();
    m_server.waitForFinished(kServerWaitMs);
}

void VirtualDisplay::addTo(QProcessEnvironment& environment) const
{
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), m_name);
}

bool VirtualDisplay::end()
{
    if (m_server.state() == QProcess::NotRunning)
        return true;
    m_server.terminate();
    return m_server.waitForFinished(kServerWaitMs);
}

QByteArray readUntilLine(QProcess& child, const QByteArray& line)
{
    QByteArray output;
    for (;;) {
        while (child.canReadLine()) {
            const QByteArray read = child.readLine();
            output += read;
            if (read == line + '\n')
                return output;
        }
        if (!child.waitForReadyRead(kChildWaitMs))
            return output + child.readAllStandardOutput();
    }
}
