#pragma once

#include "client/interface/IInstruments"

#include <QString>
#include <QStringList>

class QWidget;

// The host of a plug-in that renders preset previews: it gives the plug-in its widget
// and configuration folder and keeps the error messages the plug-in reports.
class PreviewHost : public IOVHost
{
public:
    PreviewHost(QWidget* widget, const QString& configuration);

    void setHorizontal(bool horizontal) { m_horizontal = horizontal; }
    const QStringList& errors() const { return m_errors; }

    QWidget* GetParentWidgetPtr(enParentWidgetId id) override;
    void ForceInstrumentRefresh(enParentWidgetId id) override;
    QString GetConfigRootPath() override;
    void SetCurrentPresetName(const QString& name, const QString& fullName) override;
    void MenuPageUpdate(enMenuPageUpdateFlags flags) override;
    void SetScreenRotation(bool horizontal) override;
    bool isHorizontalScreen() override;
    QString GetLanguageString() override;
    void ShowBackButton(enParentWidgetId id, bool show) override;
    void SetPresetErrorMessage(const QString& presetFile, const QString& text) override;

private:
    QWidget* m_widget;
    QString m_configuration;
    bool m_horizontal = true;
    QStringList m_errors;
};
