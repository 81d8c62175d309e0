#pragma once

#include "client/interface/IInstruments"

class XmlNode;

// Summarises a preset tree into the caller's record: the orientation from "Info", the
// identifier colour and domain label of the first audio group that holds instruments,
// and the loudness standard of the groups that hold loudness instruments (empty, and
// no logo, when two of them disagree). Fields the tree does not supply keep the
// caller's values. True when the preset has an audio group with instruments.
bool extractQuickInfo(const XmlNode* root, NSInstruments::TPresetQuickInfo* info);
