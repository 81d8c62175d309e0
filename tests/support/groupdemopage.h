#pragma once

#include "menu/instrumentgroupmenu.h"

// A group page with the base's rows, its instrument row and its instrument-list
// toolbar, over any group; instruments are made by the group's kind of factory. For
// the tests, the sandbox and the benchmarks.
class GroupDemoPage : public InstrumentGroupMenu {
public:
    explicit GroupDemoPage(InstrumentGroup* group);
    ~GroupDemoPage() override;

    void show() override;
    // "Group Demo".
    QString getTitle() override;
    // "GroupDemo".
    QString getHelpName() override;
    Instrument* createByType(const QString& className) override;
};
