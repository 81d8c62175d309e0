#pragma once

#include "instrument/ckxloudnessdescriptors.h"
#include "instrument/iradarinstrument.h"
#include "utility/enumitem.h"

enum RadarInstrumentMode : int {
    RadarInstrumentModeRadar = 0,
    RadarInstrumentModeStatistics = 1,
};

// The time window of the sliding-loudness descriptor.
enum KxSlidingLoudness : int {
    KxSlidingLoudness3s = 0,
    KxSlidingLoudness6s,
    KxSlidingLoudness10s,
    KxSlidingLoudness15s,
    KxSlidingLoudness30s,
    KxSlidingLoudness1min,
    KxSlidingLoudness2min,
    KxSlidingLoudness4min,
    KxSlidingLoudness8min,
};

// The time constant of the loudness-maximum descriptor.
enum KxLoudnessMax : int {
    KxLoudnessMax04s = 0,
    KxLoudnessMax3s,
    KxLoudnessMax4s,
    KxLoudnessMax5s,
    KxLoudnessMax10s,
};

// Decibels per ring of the radar.
enum RadarResolution : int {
    RadarResolution3 = 0,
    RadarResolution4,
    RadarResolution6,
    RadarResolution8,
    RadarResolution10,
    RadarResolution12,
};

// The time of one turn of the radar.
enum RadarSpeed : int {
    RadarSpeed1min = 0,
    RadarSpeed4min,
    RadarSpeed12min,
    RadarSpeed30min,
    RadarSpeed1hour,
    RadarSpeed2hours,
    RadarSpeed4hours,
    RadarSpeed12hours,
    RadarSpeed24hours,
};

// Empty until initRadarInstrumentDefines fills them once at start-up; read-only afterwards.
extern EnumItemList<RadarInstrumentMode> g_radarInstrumentModes;
extern EnumItemList<KxSlidingLoudness> g_kxSlidingLoudnesses;
extern EnumItemList<KxLoudnessMax> g_kxLoudnessMaxes;
extern EnumItemList<RadarResolution> g_radarResolutions;
extern EnumItemList<RadarSpeed> g_radarSpeeds;
extern EnumItemList<RadarDescriptor> g_radarDescriptors;

// Fills the tables when they are still empty.
void initRadarInstrumentDefines();

// The record's value of the descriptor; 0 for "off" and any value outside the descriptors.
// The descriptor order and the record order differ.
float radarDescriptorValue(const CKXLoudnessDescriptors::Descriptors& record, RadarDescriptor descriptor);
