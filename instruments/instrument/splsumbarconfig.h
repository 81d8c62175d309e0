#pragma once

#include "instrument/barconfig.h"

// The single bar of the SPL sum instrument, labelled by the group's loudness standard.
class SplSumBarConfig : public BarConfig
{
public:
    explicit SplSumBarConfig(AudioGroup* group);
    ~SplSumBarConfig() override;

    // One bar, whatever the group's channels, with normal colour value 31.
    void configByGroup(AudioGroup* group) override;
    QStringList getChannelLabels() override;
};
