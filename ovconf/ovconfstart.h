#pragma once

#include <memory>

class MainOvConfWindow;
class OvConfApp;

// Registers the compiled-in pictures and style sheets of the collection "ovconf".
void registerOvConfResources();

// The start once the application object exists: names, settings store, fonts and
// translations, the working folder, locked for the window, configuration root and last
// configuration, the main window (which loads the plug-ins) shown and styled, and the
// last preset loaded into the plug-ins. The caller runs the event loop, then destroys
// the window. Null, after a message, when another configurator holds the working folder.
std::unique_ptr<MainOvConfWindow> startConfigurator(OvConfApp& app);
