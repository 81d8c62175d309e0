#pragma once

#include "client/interface/IInstruments"

#include <QString>
#include <QStringList>

class QWidget;

// A host that answers from its fields and records every call the plug-in makes, one
// line each, e.g. "ForceInstrumentRefresh(1)" or "ShowBackButton(1, false)".
class RecordingHost : public IOVHost
{
public:
    QWidget* widgets[2] = {nullptr, nullptr};
    QString configRoot;
    bool horizontal = true;
    QString language = QStringLiteral("en");
    QStringList calls;
    // With plug-ins here, ForceInstrumentRefresh(id) has the plug-in of the other id
    // reload its preset, as the configurator does: 0 reloads plug-in 1, 1 plug-in 0.
    IInstruments* refreshedPlugins[2] = {nullptr, nullptr};

    // What the plug-in asks when it binds itself to a host, in order.
    static QStringList bindingCalls();
    // The recorded calls whose name starts with the prefix.
    QStringList callsOf(const QString& prefix) const;

    QWidget* GetParentWidgetPtr(enParentWidgetId id) override;
    void ForceInstrumentRefresh(enParentWidgetId id) override;
    QString GetConfigRootPath() override;
    void SetCurrentPresetName(const QString& name, const QString& fullName) override;
    void MenuPageUpdate(enMenuPageUpdateFlags flags) override;
    void SetScreenRotation(bool horizontalScreen) override;
    bool isHorizontalScreen() override;
    QString GetLanguageString() override;
    void ShowBackButton(enParentWidgetId id, bool show) override;
    void SetPresetErrorMessage(const QString& presetFile, const QString& text) override;
};
