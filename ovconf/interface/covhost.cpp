/*
 * Answers the plug-ins' questions from the application and the settings, and passes their reports
 * on to the window, the menu view and the operator. Requests for the menu leave as signals, which
 * the main window connects to its menu widget, so the host does not need to know that widget. Most
 * answers have a fallback for a missing g_App or g_Settings.
 */
#include "ovconf/interface/covhost.h"

#include "ovconf/instrumentswrappers.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/modalmessage.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/settings.h"

#include <QDebug>
#include <QDir>

COVHost g_Host;
QObject* g_pHostObject = &g_Host;
QString g_lastFailedPresetName;

COVHost::COVHost() = default;

bool COVHost::SetParentWidget(QWidget* widget, enParentWidgetId id)
{
    // The id is used as an index into an array of two, so other values are turned away first.
    if (id != ParentInstrumentWidget && id != ParentMenuWidget)
        return false;
    m_parentWidgets[id] = widget;
    return true;
}

QWidget* COVHost::GetParentWidgetPtr(enParentWidgetId id)
{
    if (id != ParentInstrumentWidget && id != ParentMenuWidget)
        return nullptr;
    return m_parentWidgets[id];
}

void COVHost::ForceInstrumentRefresh(enParentWidgetId id)
{
    // A change made through one slot reloads the other: the instrument slot's change reloads the
    // menu slot and the reverse.
    const int target = id == ParentInstrumentWidget ? ParentMenuWidget : id == ParentMenuWidget ? ParentInstrumentWidget : id;
    // Only the two slots exist; any other id reloads nothing.
    InstrumentsWrappers::UpdateInstruments(enParentWidgetId(target));
    if (g_App)
        g_App->ForceRepaintPresetImage();
    markConfigurationUnsaved();
}

QString COVHost::GetConfigRootPath()
{
    return g_App ? g_App->getTempConfigPath() : QString();
}

void COVHost::SetCurrentPresetName(const QString& name, const QString& fullName)
{
    if (g_App)
        g_App->SetCurrentPresetName(name, fullName);
}

void COVHost::MenuPageUpdate(enMenuPageUpdateFlags flags)
{
    emit menuPageUpdate(flags);
}

void COVHost::SetScreenRotation(bool horizontal)
{
    ForceScreenRotation(horizontal);
}

bool COVHost::isHorizontalScreen()
{
    return g_Settings ? g_Settings->isHorizontalScreen() : false;
}

QString COVHost::GetLanguageString()
{
    return g_Settings ? g_Settings->getLanguage() : QStringLiteral("en");
}

void COVHost::ShowBackButton(enParentWidgetId id, bool show)
{
    // The back button belongs to the menu view; requests from the other slot are dropped.
    if (id == ParentMenuWidget)
        emit showBackButton(show);
}

void COVHost::SetPresetErrorMessage(const QString& presetName, const QString& message)
{
    // Reports for presets A, A, B, A show three boxes: just the immediate repeat is dropped.
    if (presetName == g_lastFailedPresetName)
        return;
    // Stored before the box opens, so a repeat arriving while it is up is dropped too.
    g_lastFailedPresetName = presetName;
    showModalMessage(QMessageBox::Warning, tr("Could not load Preset."),
                     tr("%1\n\nPreset file: %2").arg(message, QDir::toNativeSeparators(presetName)), QMessageBox::Ok);
}

bool COVHost::WarnFailedWrites(const QList<FailedWrite>& ownFailures)
{
    // Taking the plug-ins' failures comes before the empty check, so they are fetched even when
    // the change itself had none.
    const QList<FailedWrite> failed = ownFailures + InstrumentsWrappers::TakeFailedWrites();
    if (failed.isEmpty())
        return false;
    QStringList lines;
    for (const FailedWrite& write : failed) {
        qWarning().noquote() << "Change not stored:" << write.file << write.reason;
        lines.append(tr("Could not write %1: %2").arg(QDir::toNativeSeparators(write.file), write.reason));
    }
    showModalMessage(QMessageBox::Warning, tr("Change not stored"), lines.join(QLatin1Char('\n')), QMessageBox::Ok);
    return true;
}
