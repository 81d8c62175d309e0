#pragma once

#include <QString>

#include <memory>

class AudioGroup;

namespace AudioGroupFixture {

// A group of the channel mode on the "analog" (2 inputs) or "digital" (6 inputs)
// domain with a new standard of that name; an empty name leaves it without one. The
// prototypes and boards must exist.
std::unique_ptr<AudioGroup> makeGroup(const QString& modeName, bool digital, const QString& standardName);

} // namespace AudioGroupFixture
