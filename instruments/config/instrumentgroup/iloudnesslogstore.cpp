/*
 * Defines the shared store pointer, which stays null until a store is set.
 */
#include "config/instrumentgroup/iloudnesslogstore.h"

ILoudnessLogStore* g_loudnessThread = nullptr;
