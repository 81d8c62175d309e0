#pragma once

// The preset editor's rules for adding groups; the plug-in interface applies them as
// well. GUI thread only.

// Number of audio groups in the current preset.
int getAudioGroupCount();
// True while one more audio group fits: fewer than 12 audio groups and the DSP resource
// test, run over the current preset, accepts one more group of one channel.
bool isNewAudioGroupAllowed();
