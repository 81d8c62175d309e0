/*
 * Implements the placeable element for an instrument's buttons: a fixed least size, an icon name
 * built from the owner's class, and a rotation that is only another view of the stored
 * orientation. initButtonsConfigDefines() has to run before the first block is built, because the
 * constructor hands the shared list to the orientation attribute.
 */
#include "instrument/buttonsconfig.h"

#include "application/debug.h"
#include "instrument/instrument.h"

EnumItemList<ButtonsOrientation> g_buttonsOrientations;

namespace {

const EnumItemRow<ButtonsOrientation> ButtonsOrientationRows[] = {
    {ButtonsOrientationVertical, "ButtonsOrientationVertical",
     QT_TRANSLATE_NOOP("SettingsButtonsOrientation", "vertical")},
    {ButtonsOrientationHorizontal, "ButtonsOrientationHorizontal",
     QT_TRANSLATE_NOOP("SettingsButtonsOrientation", "horizontal")},
};

// A button's content size in pixels, both ways.
constexpr int ButtonBlockMinPixels = 30;

InstrumentGroup* groupOf(Instrument* owner)
{
    // Works on the constructor's argument because the base needs the group before the owner member
    // is set; a null owner gives a null group.
    TRACE_FUNCTION();
    return owner ? owner->getInstrumentGroup() : nullptr;
}

} // namespace

void initButtonsConfigDefines()
{
    TRACE_FUNCTION();
    appendEnumItems(g_buttonsOrientations, ButtonsOrientationRows, QStringLiteral("ButtonsOrientation"));
}

ButtonsConfig::ButtonsConfig(Instrument* owner)
    : InstrumentBase(groupOf(owner))
    , owner(owner)
{
    TRACE_FUNCTION();
    orientation.init(this, QStringLiteral("Orientation"), QT_TRANSLATE_NOOP("Settings", "Orientation"),
                     g_buttonsOrientations, ButtonsOrientationVertical);
}

ButtonsConfig::~ButtonsConfig()
{
    TRACE_FUNCTION();
}

QString ButtonsConfig::getLabel()
{
    TRACE_FUNCTION();
    return QString();
}

int ButtonsConfig::getMinPixelWidth()
{
    TRACE_FUNCTION();
    return ButtonBlockMinPixels;
}

int ButtonsConfig::getMinPixelHeight()
{
    TRACE_FUNCTION();
    return ButtonBlockMinPixels;
}

QString ButtonsConfig::getIconFilename()
{
    TRACE_FUNCTION();
    // Without an owner there is no class name to build from, so the result is empty. For a
    // BlitsInstrument it starts with "../icons/BlitsInstrumentButton".
    if (!owner)
        return QString();
    return QStringLiteral("../icons/") + owner->className() + QStringLiteral("Button") +
           getInstrumentRotationSuffix() + QStringLiteral(".png");
}

bool ButtonsConfig::isInfoInstrument()
{
    TRACE_FUNCTION();
    return false;
}

InstrumentRotation ButtonsConfig::getInstrumentRotation()
{
    TRACE_FUNCTION();
    if (getButtonsOrientation() == ButtonsOrientationHorizontal)
        return InstrumentRotationHorizontal;
    return InstrumentRotationVertical;
}

void ButtonsConfig::setInstrumentRotation(InstrumentRotation rotation)
{
    TRACE_FUNCTION();
    // A rotation other than horizontal is stored as vertical, matching how getInstrumentRotation()
    // reads it back.
    setButtonsOrientation(rotation == InstrumentRotationHorizontal ? ButtonsOrientationHorizontal
                                                                    : ButtonsOrientationVertical);
}
