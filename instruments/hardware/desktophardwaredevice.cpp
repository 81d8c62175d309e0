#include "desktophardwaredevice.h"

#include <QDebug>

bool DesktopHardwareDevice::isI2cAcknowledged()
{
    return true;
}

float DesktopHardwareDevice::se95_getMainboardTemperature()
{
    return 30.0f;
}

float DesktopHardwareDevice::se95_getBoardTemperature(int slot)
{
    return 40.0f + float(slot);
}

QDateTime DesktopHardwareDevice::m41t83_getTime()
{
    return QDateTime::currentDateTime();
}

int DesktopHardwareDevice::getDspCount()
{
    return 3;
}

bool DesktopHardwareDevice::isSdiBoardAvailable()
{
    return true;
}

int DesktopHardwareDevice::detectBoardType(int slot)
{
    qDebug("No slots on this device.");
    return 0;
}

bool DesktopHardwareDevice::cycloneIsLocked()
{
    return true;
}

int DesktopHardwareDevice::cycloneGetReferenceSamplerate()
{
    return 48000;
}

int DesktopHardwareDevice::cycloneGetGpioLevel()
{
    return IdleGpioLevels;
}

bool DesktopHardwareDevice::cycloneIsSdiLocked()
{
    return true;
}

bool DesktopHardwareDevice::isFirstPartitionActive()
{
    return true;
}

void DesktopHardwareDevice::exitProcess(int status)
{
    qDebug("The desktop does not end the application (exit status %d requested).", status);
}
