#pragma once

#include "client/interface/IInstruments"

// The host bound by LoadInstruments; null before and without a host. GUI thread only.
extern IOVHost* g_pHost;
// Set while a page that the host opened for an audio group, the system menu or the
// info page is shown in the menu view: saving waits for the page's own close.
extern bool g_isModalDialog;

// The plug-in's role and its calls back to the host. Every function runs on the GUI
// thread and calls the host only while one is bound.
namespace OvLibMode {

enum ovHostWidgetMode : int {
    HostWidgetInstruments = 0,
    HostWidgetMenu = 1,
};

// 0 instrument raster view, 1 menu view, -1 before the plug-in is bound.
extern int g_OvHostWidget;
// 1 while the host reports a vertical screen, 0 while horizontal; the menu view takes
// over the rotation of every preset it tests.
extern int g_screenRotationInSorvane;
// The rotation that the last preset refused for its screen rotation needs; -1 for none.
extern int g_nextPresetScreenRotation;

// Has the host reload this plug-in's own preset.
void emitReloadOwnSettings();
void emitPageLeft();
void emitPageRight();
// Rotation 0 asks for the horizontal screen, any other for the vertical one.
void emitScreenRotation(int rotation);
void setNextPresetScreenRotation(int rotation);
// Shows the back button only while the menu history holds more than one page.
void emitBackButton(bool show);
// Reports the current preset's name and full file path.
void emitLoadPreset();
// Saves the current preset and has the other plug-in reload it; nothing while a modal
// page is shown.
void emitUpdate();

} // namespace OvLibMode
