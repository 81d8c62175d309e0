#pragma once

#include "datamodel/boolattribute.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "utility/profile.h"

#include <array>
#include <memory>

class GpioUpdateTimer;

// "GPIO Configuration and Test": the functions of the five remote pins (global
// settings), their output levels set by hand, their input levels, and an LED test that
// walks one active output across the pins. The page's timer does the hardware work
// every 500 ms while the page is the active one; the switches belong to the page and
// are never saved. GUI thread only.
class DebugGpioMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(DebugGpioMenu)

public:
    static constexpr int PinCount = 5;
    static constexpr int UpdatePeriodMs = 500;

    // The clock times the updates; null is the system clock.
    explicit DebugGpioMenu(MicrosecondClock clock = nullptr);
    ~DebugGpioMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    // The timer's work: the LED test's next step, or the configured functions, the
    // output switches and the input indicators. Rebuilds the page when an input
    // changed since this page last looked.
    void onUpdate();

    // Pins 0 to 4; null for any other.
    BoolAttribute* getOutputAttribute(int pin);
    BoolAttribute* getInputAttribute(int pin);
    BoolAttribute* getLedTestAttribute() { return &ledTest; }
    // The pin that the LED test drives next.
    int getLedTestStep() const { return ledTestStep; }

private:
    // Levels no pin mask takes: the first update always counts as a change.
    static constexpr int UnknownLevels = -1;

    bool isActive() const;
    void runLedTestStep();
    void mirrorPins();
    void addSwitchRows(std::array<BoolAttribute, PinCount>& switches);
    void addSwitch(BoolAttribute* attribute);

    std::unique_ptr<GpioUpdateTimer> updateTimer;
    std::array<BoolAttribute, PinCount> outputs;
    std::array<BoolAttribute, PinCount> inputs;
    BoolAttribute ledTest;
    int ledTestStep = 0;
    // Per page, so that a page opened later shows the levels on its first update.
    int lastInputLevels = UnknownLevels;
};
