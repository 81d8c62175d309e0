#include "config/configmanager.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"
#include "hardware/hardware.h"

#include <QDebug>
#include <QRect>

namespace {

const char* const WaitPicture = "pleasewait.png";

// The neighbour of the current name in the stepping direction, wrapping at the ends.
// Forwards the first match counts, backwards the last; an unknown name gives the
// first entry. The list is not empty.
QString steppedPresetName(const QStringList& names, const QString& current, bool forwards)
{
    const int count = int(names.size());
    for (int step = 0; step < count; ++step) {
        const int index = forwards ? step : count - 1 - step;
        if (ConfigManager::isSamePresetName(names.at(index), current))
            return names.at((index + (forwards ? 1 : count - 1)) % count);
    }
    return names.first();
}

} // namespace

void ConfigManager::loadPreviousHorizontalPreset(bool loadNow)
{
    TRACE_FUNCTION();
    stepPreset(ForcePresetPathHorizontal, false, loadNow);
}

void ConfigManager::loadNextHorizontalPreset(bool loadNow)
{
    TRACE_FUNCTION();
    stepPreset(ForcePresetPathHorizontal, true, loadNow);
}

void ConfigManager::loadPreviousVertikalPreset(bool loadNow)
{
    TRACE_FUNCTION();
    stepPreset(ForcePresetPathVertical, false, loadNow);
}

void ConfigManager::loadNextVertikalPreset(bool loadNow)
{
    TRACE_FUNCTION();
    stepPreset(ForcePresetPathVertical, true, loadNow);
}

// The name changes before anything is loaded: without loadNow the groups stay those
// of the preset loaded before.
void ConfigManager::stepPreset(int orientation, bool forwards, bool loadNow)
{
    TRACE_FUNCTION();
    const QStringList names = getPresetNames(getPresetPath(orientation));
    if (names.isEmpty())
        return;
    const QString name = steppedPresetName(names, getPresetName(), forwards);
    setPresetName(name);
    if (g_globalConfig && g_globalConfig->isUsePowerOffPreset())
        g_globalConfig->setStartupPresetName(name);
    if (name.isEmpty())
        return;
    loadPresetImage(name, orientation);
    m_selectedPresetOrientation = orientation;
    if (loadNow)
        loadSelectedPreset();
}

void ConfigManager::loadSelectedPreset()
{
    TRACE_FUNCTION();
    const QString name = getPresetName();
    qDebug().noquote() << "loading preset : " << name;
    const bool upright = m_selectedPresetOrientation == 1 && (g_screen_rotate == 1 || g_screen_rotate == 2);
    loadImage(getPathToImages(m_selectedPresetOrientation) + QLatin1String(WaitPicture), upright, false, false,
              QString(), QRect());

    if (testPresetForRotationCompatibility(name)) {
        if (g_globalConfig)
            g_globalConfig->save();
        load(name, true);
        return;
    }
    // The other orientation needs a restart in the other screen rotation.
    if (envInit() != 0)
        return;
    const bool vertical = g_screen_rotate == 1 || g_screen_rotate == 3;
    envSet("rotation", vertical ? "0" : "1");
    if (g_globalConfig)
        g_globalConfig->setScreenRotate(!vertical);
    qDebug() << (vertical ? "envSet(rotation,0)" : "envSet(rotation,1)");
    envSave();
    if (g_globalConfig) {
        g_globalConfig->setStartupPresetName(name);
        g_globalConfig->save();
    }
    exitProcess(0);
}
