#pragma once

#include "scriptedhardwaredevice.h"

#include "dsp/dspcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaredevice.h"

// A scripted device and an FPGA object, installed while it lives; the DSP
// configuration is cleared before they go.
class InstalledDevice
{
public:
    InstalledDevice()
    {
        HardwareDevice::install(&device);
        g_cyclone = &cyclone;
    }
    ~InstalledDevice()
    {
        g_dspController.startConfig();
        g_cyclone = nullptr;
        HardwareDevice::install(nullptr);
    }
    InstalledDevice(const InstalledDevice&) = delete;
    InstalledDevice& operator=(const InstalledDevice&) = delete;

    ScriptedHardwareDevice device;
    Cyclone cyclone;
};
