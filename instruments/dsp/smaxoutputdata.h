#pragma once

#include "dsp/maxoutputdata.h"

class ShortOutputData;

// The maximum of an audio group's short-term loudness (position 6 of its loudness list).
class SMaxOutputData : public MaxOutputData
{
public:
    // The group's short-term value, not owned; without it nothing is held.
    explicit SMaxOutputData(ShortOutputData* source);

    void update() override;

private:
    ShortOutputData* m_source;
};
