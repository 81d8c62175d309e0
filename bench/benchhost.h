#pragma once
// A host for the benchmarks that start the meter application, and a scope that keeps
// the application's reports off the output while the figures are taken.

#include "client/interface/IInstruments"

#include <QString>
#include <QWidget>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace BenchHostSide {

// A host with one widget per view and a configuration root.
class BenchHost : public IOVHost
{
public:
    QWidget widgets[2];
    QString configRoot;

    QWidget* GetParentWidgetPtr(enParentWidgetId id) override { return id == 0 || id == 1 ? &widgets[id] : nullptr; }
    void ForceInstrumentRefresh(enParentWidgetId) override {}
    QString GetConfigRootPath() override { return configRoot; }
    void SetCurrentPresetName(const QString&, const QString&) override {}
    void MenuPageUpdate(enMenuPageUpdateFlags) override {}
    void SetScreenRotation(bool) override {}
    bool isHorizontalScreen() override { return true; }
    QString GetLanguageString() override { return QStringLiteral("en"); }
    void ShowBackButton(enParentWidgetId, bool) override {}
    void SetPresetErrorMessage(const QString&, const QString&) override {}
};

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The standard output goes to /dev/null and Qt's messages nowhere while it lives.
class QuietOutput
{
public:
    QuietOutput()
    {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
        handler = qInstallMessageHandler(quiet);
    }
    ~QuietOutput()
    {
        qInstallMessageHandler(handler);
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int saved = -1;
    QtMessageHandler handler = nullptr;
};

} // namespace BenchHostSide
