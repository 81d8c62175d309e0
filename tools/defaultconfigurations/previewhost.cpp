/*
 * Answers the plug-in's host calls from values set beforehand and drops the interface updates.
 * Rotation requests and preset errors share one growing list, whose size renderPreset compares
 * before and after each screenshot.
 */
#include "previewhost.h"

PreviewHost::PreviewHost(QWidget* widget, const QString& configuration)
    : m_widget(widget)
    , m_configuration(configuration)
{
}

QWidget* PreviewHost::GetParentWidgetPtr(enParentWidgetId id)
{
    // Null for every id but the one render passes to LoadInstruments.
    return id == ParentInstrumentWidget ? m_widget : nullptr;
}

void PreviewHost::ForceInstrumentRefresh(enParentWidgetId)
{
}

QString PreviewHost::GetConfigRootPath()
{
    return m_configuration;
}

void PreviewHost::SetCurrentPresetName(const QString&, const QString&)
{
}

void PreviewHost::MenuPageUpdate(enMenuPageUpdateFlags)
{
}

// The renderer turns the screen itself before it loads the presets of an orientation.
void PreviewHost::SetScreenRotation(bool horizontal)
{
    // Counts as a failure only if added during a screenshot; m_horizontal stays unchanged.
    m_errors.append(QStringLiteral("the plug-in asks to turn the screen %1")
                        .arg(horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical")));
}

bool PreviewHost::isHorizontalScreen()
{
    // renderOrientation sets this before it turns the plug-in's screen.
    return m_horizontal;
}

QString PreviewHost::GetLanguageString()
{
    return QStringLiteral("en");
}

void PreviewHost::ShowBackButton(enParentWidgetId, bool)
{
}

void PreviewHost::SetPresetErrorMessage(const QString& presetFile, const QString& text)
{
    m_errors.append(presetFile + QStringLiteral(": ") + text);
}
