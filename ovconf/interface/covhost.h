#pragma once

#include "client/interface/IInstruments"
#include "ovconf/failedwrite.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The host side of the plug-in interface: what the plug-ins ask the configurator and
// what they report to it. One static instance, g_Host, which outlives every plug-in
// call. GUI thread only.
class COVHost : public QObject, public IOVHost
{
    Q_OBJECT
    Q_INTERFACES(IOVHost)

public:
    COVHost();

    // Registers the host widget of slot 0 or 1; false for any other id.
    bool SetParentWidget(QWidget* widget, enParentWidgetId id);
    // What the plug-ins are started with.
    IOVHost* GetInterface() { return this; }

    QWidget* GetParentWidgetPtr(enParentWidgetId id) override;
    // Has the other slot's plug-in reload its preset; marks the preview out of date and
    // the configuration unsaved.
    void ForceInstrumentRefresh(enParentWidgetId id) override;
    // The working folder, which the plug-ins take as their configuration root.
    QString GetConfigRootPath() override;
    void SetCurrentPresetName(const QString& name, const QString& fullName) override;
    void MenuPageUpdate(enMenuPageUpdateFlags flags) override;
    // Asks the main window to turn; stores the orientation when it did.
    void SetScreenRotation(bool horizontal) override;
    bool isHorizontalScreen() override;
    QString GetLanguageString() override;
    void ShowBackButton(enParentWidgetId id, bool show) override;
    // One warning box per failing preset in a row, naming the preset file.
    void SetPresetErrorMessage(const QString& presetName, const QString& message) override;

    // After a change: the writes the plug-ins report as failed since the last call, with
    // those of the change itself, in one warning box naming each file and reason. True
    // when anything failed.
    bool WarnFailedWrites(const QList<FailedWrite>& ownFailures = {});

signals:
    void showBackButton(bool show);
    void menuPageUpdate(int flags);

private:
    // A host widget that is destroyed reads as none.
    QPointer<QWidget> m_parentWidgets[2];
};

extern COVHost g_Host;
extern QObject* g_pHostObject;
// The preset of the last error box; never cleared.
extern QString g_lastFailedPresetName;
