#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/menuscreen.h"

// The enumerations of the choice demo page.
enum DemoShade {
    DemoShadeRed,
    DemoShadeGreen,
    DemoShadeBlue,
    DemoShadeAmber,
    DemoShadeWhite,
};

enum DemoSpeed {
    DemoSpeedSlow,
    DemoSpeedMedium,
    DemoSpeedFast,
};

// A page of choice fields of every kind: a full-width switch, a five-value enumeration
// and a text list, then a row of compact fields. For the sandbox and the screenshots; the page owns its settings.
class ChoiceDemoPage : public MenuScreen
{
public:
    ChoiceDemoPage();
    ~ChoiceDemoPage() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    BoolAttribute automatic;
    EnumAttribute<DemoShade> shade;
    StringAttribute mode;
    EnumAttribute<DemoSpeed> speed;
    BoolAttribute hold;
    StringAttribute source;

private:
    Data settings;
};
