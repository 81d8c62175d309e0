#pragma once

#include "datamodel/enumattribute.h"
#include "instrument/instrumentbase.h"
#include "utility/enumitem.h"

class Instrument;

// How the buttons of a block are laid out.
enum ButtonsOrientation : int {
    ButtonsOrientationVertical = 0,
    ButtonsOrientationHorizontal = 1,
};

// Empty until initButtonsConfigDefines fills it once at start-up; read-only afterwards.
extern EnumItemList<ButtonsOrientation> g_buttonsOrientations;

// Appends the two orientation items; called by initDefines.
void initButtonsConfigDefines();

// The block of an instrument's soft buttons as a placeable element of its own: its
// cells, visibility and the orientation of its buttons. Created, owned and saved by
// its instrument.
class ButtonsConfig : public InstrumentBase
{
public:
    // The owner is not owned and must outlive the block; the block takes its group.
    explicit ButtonsConfig(Instrument* owner);
    ~ButtonsConfig() override;

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // "../icons/" + the owner's class name + "Button" + the rotation suffix + ".png".
    QString getIconFilename() override;
    bool isInfoInstrument() override;
    // Every block is rotatable: a row is horizontal, anything else vertical.
    InstrumentRotation getInstrumentRotation() override;
    void setInstrumentRotation(InstrumentRotation rotation) override;

    // Stored unchecked.
    ButtonsOrientation getButtonsOrientation() const { return orientation.getValue(); }
    void setButtonsOrientation(ButtonsOrientation value) { orientation.setValue(value); }

    Instrument* getOwner() const { return owner; }

private:
    Instrument* owner;
    EnumAttribute<ButtonsOrientation> orientation;
};
