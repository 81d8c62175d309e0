#pragma once

#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <cstdint>

class DialnormInstrument;

// The dialnorm measurement as a text page: mode, channels, state, the remaining and the
// elapsed time, the Leq as sound pressure (for a sound-pressure standard) and in dB
// full scale, and the dialnorm value in large figures, aligned on its decimal point.
// Values are green while the measurement runs and yellow while it stands. The page is
// drawn anew every frame. GUI thread only.
class DialnormView : public InstrumentView
{
public:
    // Readings at or below -40 dBFS (8388607 x 10^-2, truncated) show no sound pressure.
    static constexpr int LeqGate = 83886;
    // The dialnorm value never shows below this.
    static constexpr double LowestDialnorm = -31.0;

    // The instrument is not owned and must outlive the view.
    DialnormView(int x, int y, int width, int height, DialnormInstrument* instrument);
    ~DialnormView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;

    // "%02i:%02i:%02i" of whole seconds, each field signed on its own when negative.
    static QByteArray formatSeconds(qint64 seconds);
    // The low 23 bits of a level word in dB full scale.
    static float wordToDbfs(int word);

private:
    // Mode, channels, state and the times from rowY down; returns the next row's y.
    int paintMeasurement(int rowY, uint32_t stateColour);
    // The Leq rows from rowY down, a sound pressure row first for a standard that is not
    // of the loudness family; the level in dB full scale, when there is one, replaces
    // dialnorm. Returns the heading's y.
    int paintLeq(int rowY, uint32_t stateColour, double& dialnorm);
    // The dialnorm value d in large figures at rowY, centred as "-88.8  dB" would be.
    void paintDialnorm(int rowY, double d, uint32_t colour);

    DialnormInstrument* instrument;
};
