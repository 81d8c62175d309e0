#pragma once

#include "menu/testtimecontrolmenu.h"

#include <QString>

class RecalcInstrument;
class Widget;

// The recalculation instrument's page: the test-time control rows of the instrument's
// audio group, under the subtitle "Test Time Control", with a note that they belong to
// the group. The rows edit the group's standard at once. The instrument is not owned and
// outlives the page. GUI thread only.
class RecalcMenu : public TestTimeControlMenu
{
public:
    explicit RecalcMenu(RecalcInstrument* instrument);
    ~RecalcMenu() override;

    void show() override;
    // The instrument's label.
    QString getTitle() override;
    QString getHelpName() override;
    void createMainSubtitle(Widget* parent) override;

private:
    RecalcInstrument* instrument;
};
