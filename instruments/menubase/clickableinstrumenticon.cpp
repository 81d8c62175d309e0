/*
 * Shows an instrument's icon and handles a press on the spot: the instrument is put into the click
 * event, which then runs inside the press handler.
 */
#include "clickableinstrumenticon.h"

#include "application/debug.h"
#include "instrument/instrumentbase.h"
#include "menubase/iconclickevent.h"
#include "menubase/menuframe.h"

namespace {

// Called while the base class is being built, so it works on the constructor's parameter; a null
// instrument gives an empty file name.
QString iconFileOf(InstrumentBase* instrument)
{
    return instrument ? instrument->getIconFilename() : QString();
}

int iconSize()
{
    return g_menuFrame ? g_menuFrame->getButtonHeight() : 0;
}

} // namespace

ClickableInstrumentIcon::ClickableInstrumentIcon(InstrumentBase* instrument, const QColor& frameColor, bool dashed,
                                                 const std::shared_ptr<IconClickEvent>& clickEvent, Widget* parent)
    : Image(iconFileOf(instrument), frameColor, dashed, iconSize(), iconSize(), parent)
    , instrument(instrument)
    , clickEvent(clickEvent)
{
    TRACE_FUNCTION();
    setHorizontalSizePolicy(SizePolicyExpanding);
}

ClickableInstrumentIcon::~ClickableInstrumentIcon() = default;

bool ClickableInstrumentIcon::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    if (!isInside(x, y))
        return false;
    if (clickEvent) {
        // Set before each run, because another icon sharing the event may have left its own
        // instrument there.
        clickEvent->setInstrument(instrument);
        clickEvent->process();
    }
    return true;
}
