#pragma once

// The maximum memory of a numeric read-out: the largest value shown and the
// text that was shown for it.
class NumericMemoryCalculator
{
public:
    NumericMemoryCalculator();

    void reset();
    // Keeps value and text when value is strictly above the stored maximum.
    void update(float value, const char* text);
    const char* getMemoryDisplayValue() const { return m_text; }

private:
    float m_maximum = -999.0f;
    // Level texts are at most eight characters; longer ones are cut.
    char m_text[16] = {};
};
