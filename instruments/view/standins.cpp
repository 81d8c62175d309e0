/*
 * Holds shared display globals; a new screenshot request deletes the pending one.
 */
#include "standins.h"

Widget* g_mainWidget = nullptr;
FakeScreenshot* g_pFakeScreenshot = nullptr;
bool g_calibration = false;

void RegisterScreenshot(bool perInstrument, bool asIs)
{
    delete g_pFakeScreenshot;
    g_pFakeScreenshot = new FakeScreenshot;
}
