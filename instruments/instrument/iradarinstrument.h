#pragma once

// A value the loudness radar reports.
enum RadarDescriptor : int {
    RadarDescriptorOff = 0,
    RadarDescriptorProgramLoudness = 1,
    RadarDescriptorLoudnessMax = 2,
    RadarDescriptorLoudnessRange = 3,
    RadarDescriptorSlidingLoudness = 4,
};

// What the loudness output data read of a loudness radar: the last values of its
// descriptor engine. The radar instrument implements it.
class IRadarInstrument
{
public:
    virtual ~IRadarInstrument() {}

    // 0 for "off" and any value outside the descriptors.
    virtual float getDescriptorValue(RadarDescriptor descriptor) = 0;
};
