#pragma once

#include "dsp/maxoutputdata.h"

class SplOutputData;

// The maximum of an audio group's momentary loudness (position 5 of its loudness list).
class MMaxOutputData : public MaxOutputData
{
public:
    // The group's momentary sum, not owned; without it nothing is held.
    explicit MMaxOutputData(SplOutputData* source);

    void update() override;

private:
    SplOutputData* m_source;
};
