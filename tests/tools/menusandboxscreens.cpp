#include "menusandboxscreens.h"

#include "audiogroupfixture.h"
#include "namedrows.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/programmeterinstrument.h"

namespace {

// Puts the instrument on the raster cells and makes it visible.
void place(Instrument* instrument, int x0, int y0, int width, int height)
{
    instrument->setRasterX0(x0);
    instrument->setRasterY0(y0);
    instrument->setRasterWidth(width);
    instrument->setRasterHeight(height);
    instrument->setVisible(true);
}

// A programme meter over the whole raster, on an EBU stereo group.
void buildProgramMeter()
{
    AudioGroup* group =
        AudioGroupFixture::addListedGroup({{"ProgramMeterInstrument"}, "stereo", "digital", "EBU", -1, "MAIN"});
    auto* meter = new ProgramMeterInstrument(group);
    place(meter, 0, 0, g_rasterXCount, g_rasterYCount);
    group->addInstrument(meter);
}

// The hardware status display over the whole raster of an SDI variant's meter, whose
// boards are built anew for it.
void buildHardwareStatus()
{
    g_globalConfig->setOv5Sdi(true);
    g_boardController.init();
    NonAudioGroup* group = AudioGroupFixture::addListedNonAudioGroup({"HardwareStatusInstrument"}, "STATUS");
    auto* display = new HardwareStatusInstrument(group);
    place(display, 0, 0, g_rasterXCount, g_rasterYCount);
    group->addInstrument(display);
}

struct Screen
{
    const char* name;
    void (*build)();
};

const Screen s_screens[] = {
    {"ppm", buildProgramMeter},
    {"hwstatus", buildHardwareStatus},
};

} // namespace

namespace MenuSandboxScreens {

QStringList names()
{
    return NamedRows::names(s_screens);
}

bool build(const QString& name)
{
    const Screen* screen = NamedRows::find(s_screens, name);
    if (!screen)
        return false;
    g_configManager.deleteInstrumentGroups();
    screen->build();
    return true;
}

} // namespace MenuSandboxScreens
