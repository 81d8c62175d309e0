#pragma once

#include "datamodel/data.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/menuscreen.h"

// A page of colour fields of every kind: an instrument colour, an identifier colour
// and a compact row that edits four range colours together. For the sandbox and the
// screenshots; the page owns its settings. The palettes must be filled first.
class ColorDemoPage : public MenuScreen
{
public:
    ColorDemoPage();
    ~ColorDemoPage() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    InstrumentColorAttribute needle;
    IdentifierColorAttribute group;
    InstrumentColorAttribute ranges[4];

private:
    Data settings;
};
