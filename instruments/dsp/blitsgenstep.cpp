/*
 * Storage for both generators' step tables and step counts, all zero at start-up.
 */
#include "dsp/blitsgenstep.h"

BlitsGenStep g_blitsSteps[BlitsGenChannels][BlitsGenMaxSteps];
int g_blitsStepIndices[BlitsGenChannels] = {};
BlitsGenStep g_stereoIdentSteps[StereoIdentChannels][BlitsGenMaxSteps];
int g_stereoIdentStepIndices[StereoIdentChannels] = {};
