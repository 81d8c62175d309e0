#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class IOVHost;

// The test's handle on a loaded fake plug-in, reached with qobject_cast on the
// loader's root instance.
class FakeInstrumentsControl
{
public:
    // Every plug-in operation called so far, one line each: "LoadPreset(/a/P-01.XML)".
    virtual QStringList calls() const = 0;
    virtual void clearCalls() = 0;
    // The answers of an operation, one taken per call; the last one stays for the
    // calls after it. An operation without answers gives its empty result.
    virtual void setAnswers(const QString& operation, const QVariantList& answers) = 0;
    // The host calls the next call of an operation makes before it answers, each the
    // host operation's name and its arguments: {"SetScreenRotation", false}.
    virtual void setCallbacks(const QString& operation, const QList<QVariantList>& callbacks) = 0;
    // When on, a screenshot of a preset writes its preview beside the preset file, as the
    // meter's plug-in does: NAME.XML.png.
    virtual void setWritesPreviews(bool on) = 0;
    // Queues a failed write of a configuration file, which TakeFailedWrite hands out
    // once; TakeFailedWrite is not recorded among the calls.
    virtual void failWrite(const QString& file, const QString& reason) = 0;
    // Reports a change of a configuration file as the meter's plug-in reports the files
    // it writes, with the file's fingerprint now: TakeChangedFile hands it out once.
    virtual void reportChange(const QString& file) = 0;
    virtual IOVHost* host() const = 0;
    virtual int slot() const = 0;

protected:
    ~FakeInstrumentsControl() = default;
};

#define FakeInstrumentsControl_iid "org.ov5conf.test.FakeInstrumentsControl/1.0"
Q_DECLARE_INTERFACE(FakeInstrumentsControl, FakeInstrumentsControl_iid)
