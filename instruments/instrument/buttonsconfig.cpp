#include "buttonsconfig.h"

#include "application/debug.h"
#include "instrument/instrument.h"

ButtonsConfig::ButtonsConfig(Instrument* owner)
    : owner(owner)
{
    TRACE_FUNCTION();
}

ButtonsConfig::~ButtonsConfig() = default;

QString ButtonsConfig::getIconFilename()
{
    TRACE_FUNCTION();
    if (!owner)
        return QString();
    return QStringLiteral("../icons/") + owner->className() + QStringLiteral("Button") +
           getInstrumentRotationSuffix() + QStringLiteral(".png");
}

// A new block lies vertically; the orientation setting joins it with the full class.
InstrumentRotation ButtonsConfig::getInstrumentRotation()
{
    TRACE_FUNCTION();
    return InstrumentRotationVertical;
}
