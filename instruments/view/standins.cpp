#include "standins.h"

Widget* g_mainWidget = nullptr;
int OvLibMode::g_OvHostWidget = -1;
FakeScreenshot* g_pFakeScreenshot = nullptr;
bool g_calibration = false;

void OvLibMode::emitUpdate() {}

void RegisterScreenshot(bool perInstrument, bool asIs)
{
    delete g_pFakeScreenshot;
    g_pFakeScreenshot = new FakeScreenshot;
}
