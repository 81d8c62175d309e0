#pragma once

#include "datamodel/data.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/menuscreen.h"

// A page of typed fields: a device name on the text keyboard, an address on the
// address pad, a port and a zero-padded code on the digit pad, then a row of a compact
// file name and a compact delay on a slider. For the sandbox
// and the screenshots; the page owns its settings.
class TextDemoPage : public MenuScreen
{
public:
    TextDemoPage();
    ~TextDemoPage() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    StringAttribute deviceName;
    StringAttribute address;
    NumericAttribute<int> port;
    NumericAttribute<int> code;
    StringAttribute presetName;
    NumericAttribute<int> delay;

private:
    Data settings;
};
