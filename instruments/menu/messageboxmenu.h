#pragma once

#include "menubase/menuscreen.h"

#include <QString>

class MessageBoxInstrument;

// The diagnostics instrument's settings page: one compact row with its graphics and
// processor load sliders and an empty place; no keys section. Edits are live. The
// instrument is not owned. GUI thread only.
class MessageBoxMenu : public MenuScreen
{
public:
    explicit MessageBoxMenu(MessageBoxInstrument* instrument);
    ~MessageBoxMenu() override;

    void show() override;
    QString getTitle() override;
    // "MessageBoxMenu".
    QString getHelpName() override;

private:
    MessageBoxInstrument* instrument;
};
