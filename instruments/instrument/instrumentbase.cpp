#include "instrumentbase.h"

#include "application/debug.h"

InstrumentBase::InstrumentBase() = default;

InstrumentBase::~InstrumentBase() = default;

QString InstrumentBase::getIconFilename()
{
    TRACE_FUNCTION();
    return QString();
}

InstrumentRotation InstrumentBase::getInstrumentRotation()
{
    TRACE_FUNCTION();
    return InstrumentRotationNone;
}

QString InstrumentBase::getInstrumentRotationSuffix()
{
    TRACE_FUNCTION();
    switch (getInstrumentRotation()) {
    case InstrumentRotationHorizontal:
        return QStringLiteral("_hor");
    case InstrumentRotationVertical:
        return QStringLiteral("_ver");
    case InstrumentRotationNone:
        break;
    }
    return QString();
}
