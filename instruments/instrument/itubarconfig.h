#pragma once

#include "instrument/barconfig.h"

// The bars of a loudness instrument: three loudness bars and the extra bars its flags
// ask for, labelled by the group's loudness standard, in normal colour 31.
class ItuBarConfig : public BarConfig
{
public:
    // The flags add one bar switched off, three bars switched off, and one last bar
    // switched on; they are not saved.
    ItuBarConfig(AudioGroup* group, bool oneExtraBar, bool threeExtraBars, bool lastBar);
    ~ItuBarConfig() override;

    // The values as saved; every bar's normal colour defaults to 31.
    void load(const XmlNode* node) override;
    // Three to eight bars, whatever the group's channels; normal colour value 31.
    void configByGroup(AudioGroup* group) override;
    QStringList getChannelLabels() override;

private:
    void appendBars(int count, bool enabled);

    bool oneExtraBar;
    bool threeExtraBars;
    bool lastBar;
};
