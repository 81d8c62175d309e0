/*
 * Supplies an instrument without a view whose actions and rotation a test controls.
 */
#include "stubinstrument.h"

#include "menubase/action.h"

StubInstrument::StubInstrument(const QString& className, InstrumentGroup* group)
    : Instrument(group)
    , name(className)
{
    shown.init(nullptr, QStringLiteral("Shown"), QStringLiteral("Shown"), true);
}

StubInstrument::~StubInstrument() = default;

void StubInstrument::setInstrumentRotation(InstrumentRotation value)
{
    // Both the current and the new value must differ from None. As rotation starts at None, a test
    // makes the instrument rotatable by writing the public field first; this setter alone cannot.
    if (rotation != InstrumentRotationNone && value != InstrumentRotationNone)
        rotation = value;
}

InstrumentView* StubInstrument::createView(int x, int y, int width, int height)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(width);
    Q_UNUSED(height);
    return nullptr;
}

std::shared_ptr<Action> StubInstrument::addTestAction(const QString& actionName, const QString& label)
{
    actions.push_back(std::make_shared<Action>(this, actionName, label));
    return actions.back();
}
