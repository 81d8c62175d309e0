#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A "firmware-update" in the "usr/sbin" of a sandbox device root that writes its
// arguments, one a line, to "arguments" in the root, then runs the test's shell lines.
// The gate is a named pipe in the root that the stub can wait on until the test lets
// it go.
class UpdateStub
{
public:
    explicit UpdateStub(const QString& rootPath);

    bool install(const QByteArray& body);
    // A stub that waits at the gate, then ends with the status.
    bool installGated(int status);
    // Whether the stub has started: it wrote its arguments.
    bool started() const;
    QStringList arguments() const;
    // Lets the stub go on once it waits at the gate; false when it has not come there
    // within the time. Waits on the event loop, never sleeps.
    bool letGo(int timeoutMs) const;

private:
    // Writes the line the stub waits for; false while no stub has the gate open for
    // reading. Once only: a second write would find the stub gone.
    bool openGate() const;
    QString argumentsPath() const;
    QString gatePath() const;

    QString root;
};
