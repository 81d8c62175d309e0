#!/usr/bin/env python3
"""Writes instruments/dsp/rtafiltertables.cpp: the analyser's eight band-filter tables.

Run from the checkout: python3 tools/rtafilters/generatertafiltertables.py
The layout of a table is described in instruments/dsp/rtafiltertables.h.
"""

import math
import os
import sys

TABLE_WORDS = 413
TERMINATOR = 0x111111
STAGES = 5
DECIMATION = 4
# Decimation low-pass: fourth-order Butterworth at this fraction of its input rate.
LOWPASS_CUTOFF = 0.07
LOWPASS_QS = (0.5411961001461969, 1.3065629648763766)
# A band runs at the slowest stage whose rate is at least this many times its centre.
STAGE_RATE_PER_CENTRE = 8.0
HIGHPASS_HZ = 20000.0
KIND_BANDPASS = 0
KIND_HIGHPASS = 1

FAMILIES = (("96k", 48000.0), ("88k", 44100.0))
# Identical band-pass sections per band: two give 1/3-octave bands steeper skirts, one
# section keeps the narrower banks within the table.
SECTIONS = {3: 2, 6: 1, 12: 1}
# Band width 1/b octave: centres 1000 * 2^(n/b) Hz for n in the range, data index d(n),
# and the data index of the bar above 20 kHz.
BANKS = {
    3: (range(-17, 14), lambda n: 14 - n, 0),
    6: (range(-34, 27), lambda n: 27 - n, 0),
    12: (range(-67, 53), lambda n: 54 - n, 1),
}


def word(coefficient):
    """A coefficient halved as a 24-bit two's complement fraction."""
    value = int(round(coefficient / 2.0 * (1 << 23)))
    value = max(-(1 << 23), min((1 << 23) - 1, value))
    return value & 0xFFFFFF


def lowpass_sections():
    w0 = 2.0 * math.pi * LOWPASS_CUTOFF
    sections = []
    for q in LOWPASS_QS:
        alpha = math.sin(w0) / (2.0 * q)
        a0 = 1.0 + alpha
        b0 = (1.0 - math.cos(w0)) / 2.0 / a0
        sections.append((b0, -2.0 * math.cos(w0) / a0, (1.0 - alpha) / a0))
    return sections


def section_gain(b, a1, a2, numerator, nu):
    """|H| of b * (n0 + n1 z^-1 + n2 z^-2) / (1 + a1 z^-1 + a2 z^-2) at nu cycles per sample."""
    z1 = complex(math.cos(2 * math.pi * nu), -math.sin(2 * math.pi * nu))
    z2 = z1 * z1
    num = b * (numerator[0] + numerator[1] * z1 + numerator[2] * z2)
    den = 1.0 + a1 * z1 + a2 * z2
    return abs(num / den)


def lowpass_gain(sections, nu):
    gain = 1.0
    for b0, a1, a2 in sections:
        gain *= section_gain(b0, a1, a2, (1.0, 2.0, 1.0), nu)
    return gain


def stage_of(centre, rate):
    stage = 0
    while stage + 1 < STAGES and centre * STAGE_RATE_PER_CENTRE <= rate / DECIMATION ** (stage + 1):
        stage += 1
    return stage


def bandpass(centre, b, rate, sections):
    """The band's stage and its sections, each peaking at the centre with gain 1.

    A section b0 (1 - z^-2) / (1 + a1 z^-1 + a2 z^-2) with b0 = (1 - a2) / 2 is half of
    one minus an allpass, so over the stage's band its noise bandwidth is
    rate / 2 * (1 - a2) / 2 for one section and rate / 2 * (1 - a2)(3 - a2) / 8 for two;
    a2 makes it the nominal band.
    """
    stage = stage_of(centre, rate)
    stage_rate = rate / DECIMATION ** stage
    bandwidth = centre * (2.0 ** (0.5 / b) - 2.0 ** (-0.5 / b))
    if SECTIONS[b] == 1:
        a2 = 1.0 - 4.0 * bandwidth / stage_rate
    else:
        a2 = 1.0 - (-1.0 + math.sqrt(1.0 + 16.0 * bandwidth / stage_rate))
    w0 = 2.0 * math.pi * centre / stage_rate
    b0 = (1.0 - a2) / 2.0
    a1 = -math.cos(w0) * (1.0 + a2)
    # The decimation low-passes in front of the band take their share of its gain.
    first = b0
    for s in range(stage):
        first /= lowpass_gain(sections, centre / (rate / DECIMATION ** s))
    return stage, [(first, a1, a2)] + [(b0, a1, a2)] * (SECTIONS[b] - 1)


def highpass(rate):
    w0 = 2.0 * math.pi * HIGHPASS_HZ / rate
    alpha = math.sin(w0) / (2.0 * math.sqrt(0.5))
    a0 = 1.0 + alpha
    b0 = (1.0 + math.cos(w0)) / 2.0 / a0
    return (b0, -2.0 * math.cos(w0) / a0, (1.0 - alpha) / a0)


def entry(output_word, stage, kind, sections):
    words = [output_word | stage << 8 | kind << 12 | len(sections) << 16]
    for section in sections:
        words += [word(c) for c in section]
    return words


def table(b, rate, program):
    """program: None for a whole bank, 0 or 1 for the even or odd data indices."""
    sections = lowpass_sections()
    bands, data_index, high_index = BANKS[b]

    def output_word(d):
        return d if program is None else d // 2

    def mine(d):
        return program is None or d % 2 == program

    entries = []
    if mine(high_index):
        entries.append(entry(output_word(high_index), 0, KIND_HIGHPASS, [highpass(rate)]))
    for n in sorted(bands, key=data_index):
        d = data_index(n)
        if not mine(d):
            continue
        stage, band = bandpass(1000.0 * 2.0 ** (n / b), b, rate, sections)
        entries.append(entry(output_word(d), stage, KIND_BANDPASS, band))
    words = [len(entries), len(sections)]
    for section in sections:
        words += [word(c) for c in section]
    for e in entries:
        words += e
    assert len(words) <= TABLE_WORDS, len(words)
    return words + [0] * (TABLE_WORDS - len(words)) + [TERMINATOR]


def tables():
    for suffix, rate in FAMILIES:
        yield "RtaFilter%s3" % suffix, table(3, rate, None)
        yield "RtaFilter%s6" % suffix, table(6, rate, None)
        yield "RtaFilter%s12a" % suffix, table(12, rate, 0)
        yield "RtaFilter%s12b" % suffix, table(12, rate, 1)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = ["// Written by tools/rtafilters/generatertafiltertables.py; change the script, not this file.",
           "", '#include "dsp/rtafiltertables.h"', ""]
    for name, words in tables():
        out.append("const int %s[] = {" % name)
        for i in range(0, len(words), 8):
            out.append("    " + " ".join("0x%06X," % w for w in words[i:i + 8]))
        out.append("};")
        out.append("")
    path = os.path.join(root, "instruments", "dsp", "rtafiltertables.cpp")
    with open(path, "w") as f:
        f.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
