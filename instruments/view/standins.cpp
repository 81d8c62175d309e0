#include "standins.h"

Widget* g_mainWidget = nullptr;
Instruments* g_instruments = nullptr;
int OvLibMode::g_OvHostWidget = -1;
FakeScreenshot* g_pFakeScreenshot = nullptr;
bool g_calibration = false;
