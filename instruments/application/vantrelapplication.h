#pragma once

class CInstrumentsClient;
class FastFont;
class Instruments;
struct tagThreadContainer;

// Starts the meter application inside the plug-in object's host widget. Without a
// plug-in object or host widget no Instruments object is made and null comes back;
// without a container slot no threads or frame timer are started.
Instruments* StartVantrelApplication(int argc, char** argv, tagThreadContainer** container, CInstrumentsClient* client);
// Stops what the start built, in reverse; either argument may be null. Sets the slot to
// null. Call it while Qt is alive and without holding g_hardwareUpdateMutex.
int TerminateVantrelApplication(Instruments* instruments, tagThreadContainer** container);

void StartHelperTimer(tagThreadContainer* container);
void StopHelperTimer(tagThreadContainer* container);

// The crash handlers for SIGSEGV, SIGFPE and SIGABRT; the previous actions are kept and
// put back by uninstallCrashHandlers. SIGINT and SIGTERM stay with the host. The crash
// log's path and the watchdog's descriptor are prepared here, ahead of any crash.
void installCrashHandlers();
void uninstallCrashHandlers();

// The four bitmap fonts in the order 10, 14, 18, 48 pixels; set by the start.
extern FastFont* g_fonts[4];
