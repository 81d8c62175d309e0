#pragma once

class ChannelMode;

// What a loudness standard asks of the audio group that owns it. The audio group
// implements it as a virtual base, so that a class deriving from the group and from
// this interface again still holds one interface part; the standards reach it from
// their AudioGroup pointer by a cross cast.
class ILoudnessGroup
{
public:
    virtual ~ILoudnessGroup() {}

    virtual bool isDigital() const = 0;
    // Analog level in dBu that corresponds to digital full scale.
    virtual float getDbFor0dbfs() const = 0;
    virtual bool isSingle() const = 0;
    virtual bool isStereo() const = 0;
    virtual bool isSurround() const = 0;
    // Null when the group has no channel mode.
    virtual ChannelMode* getChannelMode() const = 0;
    // Item value of the group's "TruepeakOverSensitivity" setting (0 is -1.0 dBTP).
    virtual void setTruepeakOverSensitivity(int item) = 0;
};
