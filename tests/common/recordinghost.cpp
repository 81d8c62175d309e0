/*
 * Plays the host for a plug-in under test: each override first appends its name and arguments to
 * calls, then answers from a public field that the test can set. Tests read calls directly or
 * filter it with callsOf. The record keeps call order, so it can be held against bindingCalls.
 * ForceInstrumentRefresh alone also acts, by calling back into a plug-in.
 */
#include "recordinghost.h"

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QStringList RecordingHost::bindingCalls()
{
    // The repeated isHorizontalScreen() is deliberate: a comparison with calls checks number and
    // order.
    return {"GetConfigRootPath()", "isHorizontalScreen()", "isHorizontalScreen()", "GetLanguageString()"};
}

QStringList RecordingHost::callsOf(const QString& prefix) const
{
    QStringList found;
    for (const QString& call : calls) {
        if (call.startsWith(prefix))
            found.append(call);
    }
    return found;
}

QWidget* RecordingHost::GetParentWidgetPtr(enParentWidgetId id)
{
    calls.append(QStringLiteral("GetParentWidgetPtr(%1)").arg(int(id)));
    // Another id would index past the two widgets, so it gets null.
    return id == 0 || id == 1 ? widgets[id] : nullptr;
}

void RecordingHost::ForceInstrumentRefresh(enParentWidgetId id)
{
    // Recorded before the reload, so calls the reloaded plug-in makes in turn come after this
    // line.
    calls.append(QStringLiteral("ForceInstrumentRefresh(%1)").arg(int(id)));
    if (id != ParentInstrumentWidget && id != ParentMenuWidget)
        return;
    if (IInstruments* other = refreshedPlugins[1 - id])
        other->UpdateInstruments();
}

QString RecordingHost::GetConfigRootPath()
{
    calls.append(QStringLiteral("GetConfigRootPath()"));
    return configRoot;
}

void RecordingHost::SetCurrentPresetName(const QString& name, const QString& fullName)
{
    calls.append(QStringLiteral("SetCurrentPresetName(%1, %2)").arg(name, fullName));
}

void RecordingHost::MenuPageUpdate(enMenuPageUpdateFlags flags)
{
    calls.append(QStringLiteral("MenuPageUpdate(%1)").arg(int(flags)));
}

void RecordingHost::SetScreenRotation(bool horizontalScreen)
{
    // Only recorded: horizontal keeps its value, so isHorizontalScreen() answers as before.
    calls.append(QStringLiteral("SetScreenRotation(%1)").arg(flag(horizontalScreen)));
}

bool RecordingHost::isHorizontalScreen()
{
    calls.append(QStringLiteral("isHorizontalScreen()"));
    return horizontal;
}

QString RecordingHost::GetLanguageString()
{
    calls.append(QStringLiteral("GetLanguageString()"));
    return language;
}

void RecordingHost::ShowBackButton(enParentWidgetId id, bool show)
{
    calls.append(QStringLiteral("ShowBackButton(%1, %2)").arg(int(id)).arg(flag(show)));
}

void RecordingHost::SetPresetErrorMessage(const QString& presetFile, const QString& text)
{
    calls.append(QStringLiteral("SetPresetErrorMessage(%1, %2)").arg(presetFile, text));
}
