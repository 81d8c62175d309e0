#pragma once

// The analyser program's band filters, one table per sample-rate family and band width:
// "96k" tables for 48 kHz (and 96 kHz, which the program halves first), "88k" tables
// for 44.1 kHz (and 88.2 kHz); "3" and "6" hold a whole 1/3- or 1/6-octave bank, "12a"
// and "12b" the even and odd data indices of the 1/12-octave bank. Each table holds
// RtaFilterTableWords words and ends with RtaFilterTerminator, which is not sent.
//
// Layout, in 24-bit words:
//   0      number of filter entries E
//   1      number of decimation low-pass sections S (2)
//   2..    S sections of three words: b0, a1, a2 of b0 (1 + 2 z^-1 + z^-2) /
//          (1 + a1 z^-1 + a2 z^-2), normalised to the rate they run at
//   then   E entries: an index word, then k sections of three words b0, a1, a2
//   rest   0 up to the table size
// Coefficients are halved 24-bit two's complement fractions (0x400000 is 1.0).
// Index word: bits 0-7 the program's output word, bits 8-11 the decimation stage s,
// bits 12-15 the kind, bits 16-19 the section count k; the sections run in cascade.
// The filter runs at rate / 4^s: stage s takes the signal of stage s - 1 through the
// low-pass sections and keeps every fourth sample; a band runs at the slowest stage
// whose rate is at least eight times its centre. Kind 0 is a band-pass of sections
// b0 (1 - z^-2) / (1 + a1 z^-1 + a2 z^-2) whose centre is 1000 x 2^(n/b) Hz (b = 3, 6,
// 12), with 0 dB there and the nominal band fc x 2^(+-1/(2b)) as its noise bandwidth;
// 1/3-octave bands have two sections, the others one. Kind 1 is the high-pass
// b0 (1 - 2 z^-1 + z^-2) / (1 + a1 z^-1 + a2 z^-2) of the content above 20 kHz. The
// low-frequency range runs the same filters behind a further decimation by four, two
// octaves lower.
//
// Data index d: in 1/3 octave d = 14 - n (n = -17 ... 13) and 0 the high-pass; in 1/6
// octave d = 27 - n (n = -34 ... 26) and 0 the high-pass; in 1/12 octave d = 54 - n
// (n = -67 ... 52) and 1 the high-pass, output word d / 2 of program d mod 2. So the
// bar of 1 kHz is bar 17, 34 or 67 from the left.
//
// Written by tools/rtafilters/generatertafiltertables.py.

constexpr int RtaFilterTableWords = 413;
constexpr int RtaFilterTerminator = 0x111111;

extern const int RtaFilter96k3[];
extern const int RtaFilter96k6[];
extern const int RtaFilter96k12a[];
extern const int RtaFilter96k12b[];
extern const int RtaFilter88k3[];
extern const int RtaFilter88k6[];
extern const int RtaFilter88k12a[];
extern const int RtaFilter88k12b[];
