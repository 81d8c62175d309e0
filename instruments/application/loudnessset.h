#pragma once

#include <QList>
#include <QMetaType>
#include <QtGlobal>

// One loudness sample set of an audio group. A plain value: it crosses threads by copy.
struct LoudnessSet
{
    // Status of a sample replayed by a timecode recalculation.
    static constexpr quint32 FlagRecalculated = 2;

    // Zeroes everything but the histogram bin.
    void clear()
    {
        const qint32 bin = Ihisto;
        *this = LoudnessSet();
        Ihisto = bin;
    }

    quint64 timestamp = 0; // ms since 1970-01-01 00:00 UTC
    quint64 timecode = 0;  // packed BCD digits, 0 without a timecode group
    qint32 frame = 0;      // frames since 00:00:00:00, -1 without a timecode group
    quint32 programId = 0;
    quint32 events = 0;
    quint32 flags = 0;
    float TP = 0.0f;
    float TPMax = 0.0f;
    float M100ms = 0.0f;
    float M400ms = 0.0f;
    float MMax = 0.0f;
    float S = 0.0f;
    float SMax = 0.0f;
    float I = 0.0f;
    float LRA = 0.0f;
    qint32 Ihisto = 0; // bin of the integrated gating histogram, -1 none
};

Q_DECLARE_METATYPE(LoudnessSet)
