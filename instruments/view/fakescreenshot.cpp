#include "fakescreenshot.h"

FakeScreenshot* g_pFakeScreenshot = nullptr;

void RegisterScreenshot(bool perInstrument, bool asIs)
{
    delete g_pFakeScreenshot;
    g_pFakeScreenshot = new FakeScreenshot(asIs);
}
