#pragma once

#include "instrument/barconfig.h"

// The programme meter's PPM bars: their scale and headroom follow the group's input
// type, and their peak hold follows the integration time.
class PpmBarConfig : public BarConfig
{
public:
    explicit PpmBarConfig(AudioGroup* group);
    ~PpmBarConfig() override;

    // A bar per channel; "Dig60" with -9 dB for a digital group, "Din5" with 0 dB
    // otherwise (defaults kept), and that scale's default integration time.
    void configByGroup(AudioGroup* group) override;
};
