#pragma once

#include "globalconfigtest.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "client/ovlibmode.h"

#include <QString>

namespace PresetFileTest {

inline QString fixture(const QString& name)
{
    return TestSupport::testData("config/presetfile/") + name;
}

// The running meter the fixtures are written for: horizontal screen, 9-inch
// resolution, a standard board set and the prototypes of the preset manager.
inline void setUpRunningMeter()
{
    GlobalConfigTest::buildDefinesOnce();
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
    g_boardController.init();
}

// Puts back the screen and plug-in globals a case changes.
class ScreenState
{
public:
    ScreenState(int rotation, int virtualRotation, int hostWidget)
        : m_rotation(g_screen_rotate)
        , m_virtualRotation(g_virtual_screen_rotate)
        , m_hostWidget(OvLibMode::g_OvHostWidget)
        , m_kept(OvLibMode::g_screenRotationInSorvane)
    {
        g_screen_rotate = rotation;
        g_virtual_screen_rotate = virtualRotation;
        OvLibMode::g_OvHostWidget = hostWidget;
    }
    ~ScreenState()
    {
        g_screen_rotate = m_rotation;
        g_virtual_screen_rotate = m_virtualRotation;
        OvLibMode::g_OvHostWidget = m_hostWidget;
        OvLibMode::g_screenRotationInSorvane = m_kept;
    }
    ScreenState(const ScreenState&) = delete;
    ScreenState& operator=(const ScreenState&) = delete;

private:
    int m_rotation;
    int m_virtualRotation;
    int m_hostWidget;
    int m_kept;
};

} // namespace PresetFileTest
