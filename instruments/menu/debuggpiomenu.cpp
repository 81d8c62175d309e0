/*
 * Shows the pin settings and switches and, driven by a timer, carries them to the hardware. The
 * constructor sets up the page's own switches and registers the timer; show() only lays out rows
 * over those attributes, so it can run again without losing their state. Each tick enters
 * onUpdate(), which either advances the LED test or mirrors switches to pins and pins to
 * indicators. A changed input level leads back to show() through showThis().
 */
#include "debuggpiomenu.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/globalconfig.h"
#include "datamodel/boolattribute.h"
#include "hardware/cyclone.h"
#include "menu/gpioupdatetimer.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

namespace {

constexpr int CellsPerRow = 3;

// The mask for one pin: pin 0 gives 1, pin 3 gives 8.
int pinBit(int pin)
{
    return 1 << pin;
}

} // namespace

DebugGpioMenu::DebugGpioMenu(MicrosecondClock clock)
{
    TRACE_FUNCTION();
    for (int pin = 0; pin < PinCount; ++pin) {
        outputs[size_t(pin)].init(nullptr, QString(), QCoreApplication::translate("DebugGpioMenu", "out %1").arg(pin),
                                  false);
        outputs[size_t(pin)].setLabelLookup(Attribute::LabelLookup::AsItIs);
        inputs[size_t(pin)].init(nullptr, QString(), QCoreApplication::translate("DebugGpioMenu", "in %1").arg(pin),
                                 false);
        inputs[size_t(pin)].setLabelLookup(Attribute::LabelLookup::AsItIs);
    }
    ledTest.init(nullptr, QString(), QCoreApplication::translate("DebugGpioMenu", "LED test"), false);
    ledTest.setLabelLookup(Attribute::LabelLookup::AsItIs);
    updateTimer = std::make_unique<GpioUpdateTimer>(UpdatePeriodMs, this, clock);
    // The instruments get a bare pointer while the page keeps ownership, so the destructor has to
    // take the timer off again.
    if (g_instruments)
        g_instruments->addTimer(updateTimer.get());
}

DebugGpioMenu::~DebugGpioMenu()
{
    TRACE_FUNCTION();
    // Runs before the members are destroyed, so the timer is unregistered while it still exists.
    if (g_instruments)
        g_instruments->removeTimer(updateTimer.get());
}

void DebugGpioMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(QCoreApplication::translate("DebugGpioMenu", "GPIO Functions"));
    if (mainContent && g_globalConfig) {
        GlobalConfig* settings = g_globalConfig;
        const std::array<EnumAttribute<GpioFunction>*, PinCount> functions{
            settings->getRemote0FunctionAttribute(), settings->getRemote1FunctionAttribute(),
            settings->getRemote2FunctionAttribute(), settings->getRemote3FunctionAttribute(),
            settings->getRemote4FunctionAttribute()};
        newRow();
        for (int pin = 0; pin < PinCount; ++pin) {
            // Five pins fill one row with 0 to 2 and a second with 3 and 4; the empty cell after
            // the loop completes the second row.
            if (pin == CellsPerRow)
                newRow();
            addCompactFieldRow(functions[size_t(pin)]);
        }
        addEmptyCompactFieldRow();
        new Subtitle(mainContent, QCoreApplication::translate("DebugGpioMenu", "Output Level"));
        addSwitchRows(outputs);
        new Subtitle(mainContent, QCoreApplication::translate("DebugGpioMenu", "Input Level"));
        addSwitchRows(inputs);
        new Subtitle(mainContent, QCoreApplication::translate("DebugGpioMenu", "Test"));
        newRow();
        addSwitch(&ledTest);
    }
    finishContent();
}

void DebugGpioMenu::addSwitchRows(std::array<BoolAttribute, PinCount>& switches)
{
    newRow();
    for (int pin = 0; pin < PinCount; ++pin) {
        if (pin == CellsPerRow)
            newRow();
        addSwitch(&switches[size_t(pin)]);
    }
    addEmptyCompactFieldRow();
}

void DebugGpioMenu::addSwitch(BoolAttribute* attribute)
{
    addCompactFieldRow(attribute, BoolAttribute::onText(), BoolAttribute::offText());
}

QString DebugGpioMenu::getTitle()
{
    return QCoreApplication::translate("DebugGpioMenu", "GPIO Configuration and Test");
}

QString DebugGpioMenu::getHelpName()
{
    return QStringLiteral("DebugGpioMenu");
}

BoolAttribute* DebugGpioMenu::getOutputAttribute(int pin)
{
    return pin >= 0 && pin < PinCount ? &outputs[size_t(pin)] : nullptr;
}

BoolAttribute* DebugGpioMenu::getInputAttribute(int pin)
{
    return pin >= 0 && pin < PinCount ? &inputs[size_t(pin)] : nullptr;
}

// True only once the content has been built and the frame has this page on top.
bool DebugGpioMenu::isActive() const
{
    return mainContent && g_menuFrame && g_menuFrame->getActiveMenuScreen() == this;
}

void DebugGpioMenu::onUpdate()
{
    // The timer keeps running while another page covers this one; this check then leaves the pins
    // alone.
    if (!isActive() || !g_cyclone)
        return;
    if (ledTest.isValue())
        runLedTestStep();
    else
        mirrorPins();
}

void DebugGpioMenu::runLedTestStep()
{
    // The test overrides the configured functions by making all five pins outputs; mirrorPins()
    // brings the configuration back once the test is off.
    for (int pin = 0; pin < PinCount; ++pin)
        g_cyclone->setGpioFunction(pin, GpioFunctionOutput);
    g_cyclone->setGpioOutputLevel(pinBit(ledTestStep));
    g_cyclone->onVSync();
    // Wraps after the last pin: the masks run 1, 2, 4, 8, 16 and then 1 again, a full round in 2.5
    // seconds. The step is kept when the test is switched off, so a later test goes on from there.
    ledTestStep = (ledTestStep + 1) % PinCount;
}

void DebugGpioMenu::mirrorPins()
{
    // Repeated on each update, so a function edited on the page takes effect at the next tick.
    g_cyclone->initGpioByConfig();
    // Read before the output mask below is set. A value of 5, for example, turns on the indicators
    // of pins 0 and 2.
    const int inputLevels = g_cyclone->getGpioLevel();
    int outputMask = 0;
    for (int pin = 0; pin < PinCount; ++pin) {
        if (outputs[size_t(pin)].isValue())
            outputMask |= pinBit(pin);
        inputs[size_t(pin)].setValue((inputLevels & pinBit(pin)) != 0);
    }
    g_cyclone->setGpioOutputLevel(outputMask);
    g_cyclone->onVSync();
    // The indicators are already up to date here; only the costlier rebuild of the page depends on
    // a change.
    if (inputLevels == lastInputLevels)
        return;
    // Stored before the rebuild, so that the same levels don't trigger another one at the next
    // tick.
    lastInputLevels = inputLevels;
    showThis();
}
