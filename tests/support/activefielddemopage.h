#pragma once

#include "labelledbarconfig.h"

#include "datamodel/data.h"
#include "datamodel/dataattribute.h"
#include "instrument/fieldattribute.h"
#include "menubase/menuscreen.h"

#include <memory>
#include <vector>

// A page of active-field rows: the six bars of a 5.1 meter in a compact row, an
// exclusive choice of graph in another, and five readouts in a labelled row. For the
// sandbox and the screenshots; the page owns its settings.
class ActiveFieldDemoPage : public MenuScreen
{
public:
    ActiveFieldDemoPage();
    ~ActiveFieldDemoPage() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    LabelledBarConfig bars;
    DataAttribute<BarConfig> barSetting;
    std::vector<FieldAttribute*> graphs;
    std::vector<FieldAttribute*> readouts;

private:
    Data settings;
    std::vector<std::unique_ptr<FieldAttribute>> owned;
};
