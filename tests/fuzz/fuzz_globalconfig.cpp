// "global.xml" on any bytes: read by the settings' own load with its start-up
// corrections, the restart and change tests that read it again, and the same bytes
// as a settings export taken in by the import; then every setting's text and the
// derived values, as the menus and the next save use them.
#include "fuzzsupport.h"

#include "config/globalconfig.h"
#include "datamodel/attribute.h"

namespace {

void readSettings(GlobalConfig& config)
{
    for (Attribute* attribute : config.getAttributes())
        attribute->getAsString();
    config.getStartupPresetName();
    config.getMenuLockCustomPin();
    for (int pin = -1; pin <= 5; ++pin)
        config.getRemoteFunction(pin);
    config.isInternalPreset();
    config.getOemId();
    config.getDate();
    config.getTime();
    config.getVsyncSamplerate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = FuzzSupport::configurationPath();
    const QString path = FuzzSupport::writeInput(folder + QStringLiteral("/global.xml"), data, size);

    GlobalConfig config;
    config.init(false);
    config.setGlobalConfigPath(folder);
    config.load();
    config.testRestartReboot();
    config.isChanged();
    readSettings(config);

    GlobalConfig imported;
    imported.init(false);
    imported.loadGlobalImport(path);
    readSettings(imported);
    return 0;
}
