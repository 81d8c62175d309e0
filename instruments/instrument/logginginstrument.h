#pragma once

#include "datamodel/numericattribute.h"
#include "instrument/instrument.h"

class AudioGroup;

// The loudness logging instrument of an audio group, as far as its group and the
// logging header of the preset manager read it: the logging mode and the limits of the
// main and the secondary programme. The instrument factory never makes it; its view,
// actions, settings page and its talk with the loudness log store are still to come.
class LoggingInstrument : public Instrument
{
public:
    enum LoggingMode {
        LoggingModeOff = 0,
        LoggingModeUsb = 1,
        LoggingModeIp = 2,
    };

    // Not yet added to the group.
    explicit LoggingInstrument(AudioGroup* group);
    ~LoggingInstrument() override;

    QString className() override;
    QString getLabel() override;
    // No view yet, so it takes no room on the raster.
    int getMinPixelWidth() override { return 0; }
    int getMinPixelHeight() override { return 0; }
    InstrumentView* createView(int x, int y, int width, int height) override;

    int getLoggingMode() const { return m_loggingMode; }
    void setLoggingMode(int mode) { m_loggingMode = mode; }

    NumericAttribute<float>* getMaxTruePeakMainAttribute() { return &m_limits[MaxTruePeakMain]; }
    NumericAttribute<float>* getMaxMomentaryMainAttribute() { return &m_limits[MaxMomentaryMain]; }
    NumericAttribute<float>* getMaxShorttermMainAttribute() { return &m_limits[MaxShorttermMain]; }
    NumericAttribute<float>* getMinIntegratedMainAttribute() { return &m_limits[MinIntegratedMain]; }
    NumericAttribute<float>* getMaxIntegratedMainAttribute() { return &m_limits[MaxIntegratedMain]; }
    NumericAttribute<float>* getMaxTruePeakSecondaryAttribute() { return &m_limits[MaxTruePeakSecondary]; }
    NumericAttribute<float>* getMaxMomentarySecondaryAttribute() { return &m_limits[MaxMomentarySecondary]; }
    NumericAttribute<float>* getMaxShorttermSecondaryAttribute() { return &m_limits[MaxShorttermSecondary]; }
    NumericAttribute<float>* getMinIntegratedSecondaryAttribute() { return &m_limits[MinIntegratedSecondary]; }
    NumericAttribute<float>* getMaxIntegratedSecondaryAttribute() { return &m_limits[MaxIntegratedSecondary]; }

    float getMaxTruePeakMain() const { return m_limits[MaxTruePeakMain].getValue(); }
    float getMaxMomentaryMain() const { return m_limits[MaxMomentaryMain].getValue(); }
    float getMaxShorttermMain() const { return m_limits[MaxShorttermMain].getValue(); }
    float getMinIntegratedMain() const { return m_limits[MinIntegratedMain].getValue(); }
    float getMaxIntegratedMain() const { return m_limits[MaxIntegratedMain].getValue(); }
    float getMaxTruePeakSecondary() const { return m_limits[MaxTruePeakSecondary].getValue(); }
    float getMaxMomentarySecondary() const { return m_limits[MaxMomentarySecondary].getValue(); }
    float getMaxShorttermSecondary() const { return m_limits[MaxShorttermSecondary].getValue(); }
    float getMinIntegratedSecondary() const { return m_limits[MinIntegratedSecondary].getValue(); }
    float getMaxIntegratedSecondary() const { return m_limits[MaxIntegratedSecondary].getValue(); }

private:
    enum Limit {
        MaxTruePeakMain,
        MaxMomentaryMain,
        MaxShorttermMain,
        MinIntegratedMain,
        MaxIntegratedMain,
        MaxTruePeakSecondary,
        MaxMomentarySecondary,
        MaxShorttermSecondary,
        MinIntegratedSecondary,
        MaxIntegratedSecondary,
        LimitCount
    };

    int m_loggingMode = LoggingModeOff;
    NumericAttribute<float> m_limits[LimitCount];
};
