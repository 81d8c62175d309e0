#pragma once

#include "menu/instrumentmenu.h"

class BoolAttribute;

// An instrument page with the "Keys" section in both forms, above them an optional
// compact switch of the instrument, and a two-line "Configure\nKeys" cell after them.
// For the tests, the sandbox and the benchmarks.
class KeysDemoPage : public InstrumentMenu
{
public:
    // The setting may be null: no switch.
    KeysDemoPage(Instrument* instrument, BoolAttribute* setting);
    ~KeysDemoPage() override;

    void show() override;
    QString getTitle() override;
    // "KeysDemo".
    QString getHelpName() override;

    int builds = 0;

private:
    BoolAttribute* setting;
};
