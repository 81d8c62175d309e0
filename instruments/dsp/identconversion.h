#pragma once

#include "dsp/blitsgenstep.h"

#include <QString>

// Ident files of the line-up generators: tab-separated text, three header lines, then
// one line per section: its duration in ms, then a level text and a frequency-or-channel
// text per generator channel.

// Converts the file into step tables for the sample rate, with the level offset in dB
// added to every level. Every channel ends with an end step. False, with every count 0,
// when the file cannot be opened.
bool convertIdent(const QString& path, int samplerate, int* counts, BlitsGenStep (*steps)[BlitsGenMaxSteps],
                  int channelCount, float levelOffsetDb);

// The field trimmed, without one leading and one trailing quote (double or single).
QString stripCsv(const QString& text);

// A decimal number in which a comma stands for the point, read from the start of the
// text; an empty text is 0, and so is one without a finite number, with a message.
float parseFloat(const QString& text);
