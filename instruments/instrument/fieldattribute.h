#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"

#include <QString>

// The on/off switch of one optional display field of an instrument, with its label.
// The switch is a setting of the owner, saved there as "<name> Field enabled"; the
// label and the forced flag are not saved. The owner lists the switch without owning
// it, so a field lives as long as its owner.
class FieldAttribute : public Data
{
public:
    FieldAttribute(Data* owner, const QString& name, const QString& label, bool enabled);
    ~FieldAttribute() override;

    // A forced field is shown even when its switch is off.
    virtual bool isVisible();

    bool isEnabled() const { return enabledAttribute.isValue(); }
    void setEnabled(bool value) { enabledAttribute.setValue(value); }
    BoolAttribute* getEnabledAttribute() { return &enabledAttribute; }
    void forceVisible(bool value) { forcedVisible = value; }
    QString getLabel() const { return label; }

private:
    QString label;
    bool forcedVisible = false;
    BoolAttribute enabledAttribute;
};
