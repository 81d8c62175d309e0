#pragma once

#include "config/globalconfig.h"

// The Smart Device setting for the lifetime of the object.
class SmartDeviceScope
{
public:
    explicit SmartDeviceScope(bool smart)
        : saved(g_globalConfig->isSmartDevice())
    {
        g_globalConfig->getIsSmartDeviceAttribute()->setValue(smart);
    }
    ~SmartDeviceScope() { g_globalConfig->getIsSmartDeviceAttribute()->setValue(saved); }
    SmartDeviceScope(const SmartDeviceScope&) = delete;
    SmartDeviceScope& operator=(const SmartDeviceScope&) = delete;

private:
    bool saved;
};
