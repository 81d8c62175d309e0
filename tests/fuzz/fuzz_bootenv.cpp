// The boot environment on any bytes: the bytes are the storage the two copies are
// read from (copy one at offset 0, copy two at 131072; what the input lacks reads as
// zero bytes, as in a fresh NAND image), and every reader of the store runs on the
// copy it chose (the keys in use, the screen set-up, the settings mirror and version
// stamp, the change and restart tests); then the writes (set, remove, save) run on
// the same environment.
#include "fuzzsupport.h"

#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"
#include "hardware/hardware.h"
#include "hardware/hardwaredevice.h"
#include "hardware/systemfunctions.h"

namespace {

const char* const KeysInUse[] = {"X", "Y", "R", "rotation", "ethaddr", "FirmwareVersion", "AppReboot", "XY", ""};

// The screen globals the environment set-up changes, put back for the next input.
class ScreenGlobals
{
public:
    ScreenGlobals()
        : m_x(g_screen_x_res), m_y(g_screen_y_res), m_rotate(g_screen_rotate), m_virtual(g_virtual_screen_rotate)
    {
    }
    ~ScreenGlobals()
    {
        g_screen_x_res = m_x;
        g_screen_y_res = m_y;
        g_screen_rotate = m_rotate;
        g_virtual_screen_rotate = m_virtual;
    }

private:
    int m_x;
    int m_y;
    int m_rotate;
    int m_virtual;
};

void readEnvironment()
{
    for (const char* key : KeysInUse)
        envGet(key);
    envPrint();
    getMac();
    GlobalConfig::readScreenResolutionFromEnvironment();
    const ScreenGlobals screen;
    initByEnvironment();
}

// What the settings do with the store: stamp, mirror in and out, compare.
void runSettings()
{
    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(FuzzSupport::configurationPath());
    config.checkVersionValidity();
    config.loadFromFlash();
    config.testRestartReboot();
    config.isChanged();
    config.saveToFlash();
}

void writeEnvironment()
{
    envSet("AppReboot", "0");
    envSet("X", "800");
    envRemove("Y");
    envSet("", "refused");
    envSet("a=b", "refused");
    envSave();
    envGet("AppReboot");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSupport::BootStorageDevice device;
    device.fill(data, size);
    HardwareDevice* previous = HardwareDevice::install(&device);
    envRelease();
    if (envInit() == 0) {
        readEnvironment();
        runSettings();
        writeEnvironment();
        readEnvironment();
    }
    envRelease();
    HardwareDevice::install(previous);
    return 0;
}
