#pragma once

// Registers the makers of the system and preset pages with the menu frame's page seam
// (MenuPages), one line per page. The application calls it once the menu frame exists;
// tests call it after MenuPages::clear() to get the real pages. GUI thread only.
void registerMenuPages();
