/*
 * A stub instrument that sets its cells and visibility on construction and can log its view
 * creations and DSP set-ups. setupDsp raises a counter that updateAsync copies, so comparing the
 * two fields shows whether an update has run since the last set-up.
 */
#include "viewinstrument.h"

#include "instrumentview/instrumentview.h"

ViewInstrument::ViewInstrument(const QString& className, InstrumentGroup* group, int x0, int y0, int width,
                               int height, QStringList* callLog)
    : StubInstrument(className, group)
    , callLog(callLog)
{
    setRasterX0(x0);
    setRasterY0(y0);
    setRasterWidth(width);
    setRasterHeight(height);
    setVisible(true);
    addTestAction(className + QStringLiteral(".action"), className);
}

ViewInstrument::~ViewInstrument() = default;

InstrumentView* ViewInstrument::createView(int x, int y, int width, int height)
{
    if (callLog)
        callLog->append(QStringLiteral("view %1").arg(className()));
    return new InstrumentView(x, y, width, height, this);
}

void ViewInstrument::setupDsp()
{
    ++dspConfiguration;
    if (callLog)
        callLog->append(QStringLiteral("setupDsp %1").arg(className()));
}

void ViewInstrument::updateAsync()
{
    // Neither this read nor the increment in setupDsp takes a lock, so keeping them apart is up to
    // the callers.
    seenConfiguration = dspConfiguration;
    StubInstrument::updateAsync();
}
