#pragma once

#include <QString>

#include <cstdint>

// Set while the touch calibration runs: touches are not passed on and the cursor stays
// hidden. GUI thread only.
extern bool g_calibration;

// The touch calibration file of the model, rotation setting and display panel.
QString getCalibrationFilename();
// Hands the file name to the touch input through "POINTERCAL_FILE"; on the desktop the
// process environment stays as it is.
void initTouchscreenCalibration();
// Nothing to release on the desktop.
void deleteTochscreenCalibration();
// The two diagonals of the box.
void drawCalibrationCross(int x, int y, int w, int h, uint32_t colour);
