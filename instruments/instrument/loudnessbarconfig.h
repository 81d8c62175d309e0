#pragma once

#include "instrument/barconfig.h"

// The programme meter's loudness bars: they start switched off, in normal colour 31.
class LoudnessBarConfig : public BarConfig
{
public:
    explicit LoudnessBarConfig(AudioGroup* group);
    ~LoudnessBarConfig() override;

    // The values as saved; every bar's normal colour defaults to 31.
    void load(const XmlNode* node) override;
    // A bar per channel, switched off, with normal colour 31 as value and default.
    void configByGroup(AudioGroup* group) override;
};
