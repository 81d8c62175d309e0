/*
 * Lays out bars as the chosen Layout says and makes no view.
 */
#include "stubbarinstrument.h"

#include "instrumentview/barinstrumentdimension.h"

StubBarInstrument::StubBarInstrument(Layout layout, int barCount)
    : BarInstrument(nullptr)
    , layout(layout)
    , barCount(barCount)
{
}

StubBarInstrument::~StubBarInstrument() = default;

InstrumentView* StubBarInstrument::createView(int, int, int, int)
{
    return nullptr;
}

void StubBarInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    // Recorded ahead of the None return, so a probe counts even when no layout follows.
    probes.append(QRect(x, y, width, height));
    if (layout == Layout::None)
        return;
    // Classic bars are 25 pixels wide whatever the room: a hundred never fit.
    const bool neverFits = layout == Layout::NeverFits;
    // NeverFits overrides both the design and barCount: 100 bars of 25 pixels need at least 2500.
    setBarInstrumentDimension(std::make_shared<BarInstrumentDimension>(
        x, y, width, height, getBarOrientation(), neverFits ? BarDesignClassic : getBarDesign(), false,
        neverFits ? 100 : barCount, nullptr, 0, nullptr, 0, QStringList{"L", "R"}, NumericTypeOff, false, 255,
        1000));
}
