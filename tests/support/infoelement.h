#pragma once

#include "viewinstrument.h"

#include <QString>
#include <QStringList>

class Instrument;
class Instruments;

// An element that answers as the info instrument does, without a group.
class InfoElement : public ViewInstrument
{
public:
    InfoElement(int x0, int y0, int width, int height, QStringList* callLog = nullptr)
        : ViewInstrument(QStringLiteral("InfoInstrument"), nullptr, x0, y0, width, height, callLog)
    {
    }
    bool isInfoInstrument() override { return true; }
};

// The application's info instrument, set by the tests.
class InfoInstrumentAccess
{
public:
    // The application takes the instrument and deletes the one it had.
    static void set(Instruments& application, Instrument* info);
};
