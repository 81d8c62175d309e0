/*
 * Holds the one device that all hardware calls go through. Null stands for the built-in desktop
 * device, so current always has something to return.
 */
#include "hardwaredevice.h"

#include "hardware/bootenvironment.h"
#include "hardware/desktophardwaredevice.h"

#include <atomic>

namespace {

DesktopHardwareDevice s_desktopDevice;
// Swapped only while no meter application runs; read from every thread.
std::atomic<HardwareDevice*> s_installedDevice{nullptr};

} // namespace

HardwareDevice::~HardwareDevice() = default;

HardwareDevice& HardwareDevice::current()
{
    HardwareDevice* device = s_installedDevice.load(std::memory_order_acquire);
    return device ? *device : s_desktopDevice;
}

HardwareDevice* HardwareDevice::install(HardwareDevice* device)
{
    // Storing the desktop device as null keeps one form for it, so the comparison below sees no
    // change when it is installed again.
    if (device == &s_desktopDevice)
        device = nullptr;
    HardwareDevice* previous = s_installedDevice.exchange(device, std::memory_order_acq_rel);
    if (previous != device)
        envRelease();
    return previous;
}
