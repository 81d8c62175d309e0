// A preset file on any bytes: the compatibility test as the preset pages run it
// (meter and menu view, with and without the header), then the preset manager's own
// load (groups, channel modes, loudness standards, domains, output routing) and the
// writer on whatever was loaded.
#include "fuzzsupport.h"

#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "hardware/hardware.h"

#include <QFile>
#include <QTextStream>

namespace {

// Every case starts from the horizontal meter; the menu view keeps what a preset said.
void resetScreen(int hostWidget)
{
    g_screen_rotate = 0;
    g_virtual_screen_rotate = 0;
    OvLibMode::g_OvHostWidget = hostWidget;
    OvLibMode::g_screenRotationInSorvane = 0;
    OvLibMode::g_nextPresetScreenRotation = -1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::start(argc, argv);
    FuzzSupport::setUpMeter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("../preset/FUZZ.XML"), data, size);
    resetScreen(OvLibMode::HostWidgetMenu);
    g_configManager.isCompatible(path, false);
    resetScreen(OvLibMode::HostWidgetInstruments);
    g_configManager.isCompatible(path, false);
    g_configManager.isCompatible(path, true);

    g_configManager.setPresetName(QStringLiteral("FUZZ"));
    QFile file(path);
    if (g_configManager.loadFile(&file)) {
        QString text;
        QTextStream stream(&text);
        g_configManager.save(&stream);
    }
    g_configManager.deleteInstrumentGroups();
    return 0;
}
