#pragma once

class LowpassFilter;

// One SE95 temperature sensor on the main board or on a board in a slot. Its
// readings reach the filter only once they are stable, so a single outlier never
// shows. Updated and read without a lock: a reader sees one float.
class SE95
{
public:
    enum SensorPosition {
        SensorPositionMainboard = 0,
        SensorPositionSlot0 = 1,
        SensorPositionSlot1 = 2,
        SensorPositionSlot2 = 3,
    };

    explicit SE95(SensorPosition position);
    ~SE95();
    SE95(const SE95&) = delete;
    SE95& operator=(const SE95&) = delete;

    // Takes one reading and feeds the filter.
    void updateSensor();
    // Filtered temperature in degrees Celsius.
    float getTemperature() const;

private:
    SensorPosition m_position;
    LowpassFilter* m_filter;
    float m_lastReading = 0.0f;
    int m_stableCount = 0;
    int m_zeroCount = 0;
};

// Created by the start function, deleted at stop; null otherwise.
extern SE95* g_mainboardSe95;
