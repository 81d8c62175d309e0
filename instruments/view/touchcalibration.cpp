/*
 * Picks the touch calibration file from the global configuration, hands its name on through the
 * environment and draws a cross with two lines.
 */
#include "view/touchcalibration.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/systemfunctions.h"
#include "view/sm502.h"

bool g_calibration = false;

// Builds the name from size, rotation and panel: a rotated 7 inch Seiko display gives
// "/configfs/touchscreen/pointercal-7-90-seiko.txt". Without a configuration it falls back to
// "9-0", and the panel suffix exists for the 7 inch size alone.
QString getCalibrationFilename()
{
    TRACE_FUNCTION();
    QString variant;
    const bool rotated = g_globalConfig && g_globalConfig->isScreenRotate();
    if (g_globalConfig && g_globalConfig->is7inch()) {
        variant = rotated ? QStringLiteral("7-90") : QStringLiteral("7-0");
        if (g_globalConfig->isSeikoDisplay())
            variant += QStringLiteral("-seiko");
    } else {
        variant = rotated ? QStringLiteral("9-90") : QStringLiteral("9-0");
    }
    return QStringLiteral("/configfs/touchscreen/pointercal-") + variant + QStringLiteral(".txt");
}

void initTouchscreenCalibration()
{
    TRACE_FUNCTION();
    quillon::setenv("POINTERCAL_FILE", getCalibrationFilename().toLocal8Bit().constData(), 1);
}

void deleteTochscreenCalibration()
{
    TRACE_FUNCTION();
}

void drawCalibrationCross(int x, int y, int w, int h, uint32_t colour)
{
    TRACE_FUNCTION();
    drawLine(x, y, x + w, y + h, int(colour));
    drawLine(x + w, y, x, y + h, int(colour));
}
