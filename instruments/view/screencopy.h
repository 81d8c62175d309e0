#pragma once

#include <cstdint>

class QIODevice;

// Copies of the spare screen buffer g_fb2, taken under g_sm502Mutex.

// A new array of the physical screen's pixels; the caller frees it with delete[]. Null
// while there is no buffer.
uint32_t* getScreenshot();
// Writes the copy as a BMP picture to the device, turned upright: by -90 degrees on a
// vertical screen, by 180 degrees otherwise.
void saveScreenshot(QIODevice* device);
