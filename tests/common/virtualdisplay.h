#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// An X server of the test's own (Xvfb) that a child process can be shown on and that
// the test can take away. It goes with the object, and with this process should that
// be killed.
class VirtualDisplay
{
public:
    static bool isInstalled();

    // Starts the server on the first free display, with one screen of that size
    // ("WIDTHxHEIGHTxDEPTH"), and waits until it accepts connections.
    explicit VirtualDisplay(const QString& screen);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isValid() const { return !m_name.isEmpty(); }
    // Why no server runs; empty while one does.
    QString error() const { return m_error; }
    // ":N"
    QString name() const { return m_name; }
    // Qt's X11 platform on this display for a child started with the environment.
    void addTo(QProcessEnvironment& environment) const;
    // Ends the server and waits for its end; true once it has ended. By SIGTERM, so that
    // it removes its socket and lock file as it goes.
    bool end();

private:
    QProcess m_server;
    QString m_name;
    QString m_error;
};

// Reads the child's standard output until a line equal to the one given has come, or
// the output has ended; answers everything read.
QByteArray readUntilLine(QProcess& child, const QByteArray& line);
