#pragma once

#include "datamodel/enumattribute.h"
#include "instrument/chartdefines.h"

// A chart graph style setting. It offers the styles of the running model but saves and
// reads any of the seven by name, and any other value as its number, so that a preset
// keeps every style whatever model reads or writes it.
class ChartGraphStyleAttribute : public EnumAttribute<ChartGraphStyle>
{
public:
    ChartGraphStyleAttribute();

    QString getAsString() const override;
    // An unknown name that is no number gives the first offered item.
    void initByString(const QString& text) override;
};
