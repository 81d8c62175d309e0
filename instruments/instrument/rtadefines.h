#pragma once

#include "utility/enumitem.h"

// The frequency range the real-time analyser shows.
enum RtaRange : int {
    RtaRangeLF = 0,
    RtaRangeNorm = 1,
};

// The band width of the analyser's filters.
enum RtaFilter : int {
    RtaFilter_1_3 = 0,
    RtaFilter_1_6 = 1,
    RtaFilter_1_12 = 2,
};

// How the bars of several channels are arranged.
enum RtaBarOrganization : int {
    RtaBarOrganizationSingle = 0,
    RtaBarOrganizationGroup = 1,
    RtaBarOrganizationBlock = 2,
};

// Decibels per division of the level axis.
enum RtaResolution : int {
    RtaResolution3dB = 0,
    RtaResolution6dB = 1,
    RtaResolution9dB = 2,
};

enum RtaBallistics : int {
    RtaBallisticsImpulse = 0,
    RtaBallisticsFast = 1,
    RtaBallisticsSlow = 2,
    RtaBallisticsPeak = 3,
};

enum RtaWeightingFilter : int {
    RtaWeightingFilterLinear = 0,
    RtaWeightingFilterAwt = 1,
    RtaWeightingFilterCwt = 2,
};

// Whether all peaks are held for one interval or each bar for its own.
enum RtaPeakholdMode : int {
    RtaPeakholdModeFixed = 0,
    RtaPeakholdModeIndependent = 1,
};

// Empty until initRtaDefines fills them once at start-up; read-only afterwards.
extern EnumItemList<RtaRange> g_rtaRanges;
extern EnumItemList<RtaFilter> g_rtaFilters;
extern EnumItemList<RtaBarOrganization> g_rtaBarOrganizations;
extern EnumItemList<RtaResolution> g_rtaResolutions;
extern EnumItemList<RtaBallistics> g_rtaBallistics;
extern EnumItemList<RtaWeightingFilter> g_rtaWeightingFilters;
extern EnumItemList<RtaPeakholdMode> g_rtaPeakholdModes;

// Fills the tables when they are still empty.
void initRtaDefines();
