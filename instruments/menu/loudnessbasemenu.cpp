/*
 * Holds the audio group for the loudness pages and looks up its standard at each call, so a
 * changed standard is seen at once.
 */
#include "loudnessbasemenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"

LoudnessBaseMenu::LoudnessBaseMenu(AudioGroup* group)
    : group(group)
{
    TRACE_FUNCTION();
}

LoudnessBaseMenu::~LoudnessBaseMenu()
{
    TRACE_FUNCTION();
}

LoudnessType* LoudnessBaseMenu::getLoudnessType() const
{
    return group ? group->getLoudnessType() : nullptr;
}

LoudnessLoudnessType* LoudnessBaseMenu::loudnessStandardOf(const AudioGroup* group)
{
    // A dynamic_cast of a null pointer gives null, so a group without a standard needs no test of
    // its own.
    return group ? dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType()) : nullptr;
}
