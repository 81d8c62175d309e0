#pragma once

// One-pole smoothing of a float reading: y += k * (x - y).
class LowpassFilter
{
public:
    explicit LowpassFilter(float k);

    void update(float x);
    // Jumps to x at once.
    void set(float x);
    float getFiltered() const { return m_filtered; }

private:
    float m_filtered = 0.0f;
    float m_coefficient;
};
