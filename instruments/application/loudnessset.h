#pragma once

#include <QList>
#include <QMetaType>
#include <QtGlobal>

// One logged loudness sample set of an audio group. Crosses threads by value.
struct LoudnessSet
{
    LoudnessSet() { clear(); histogramBin = 0; }

    // Zeroes everything but the integrated-histogram bin.
    void clear()
    {
        timestamp = 0;
        timecode = 0;
        frame = 0;
        programId = 0;
        eventBits = 0;
        status = 0;
        TP = 0.0f;
        TPMax = 0.0f;
        M100ms = 0.0f;
        M400ms = 0.0f;
        MMax = 0.0f;
        S = 0.0f;
        SMax = 0.0f;
        I = 0.0f;
        LRA = 0.0f;
    }

    qint64 timestamp; // milliseconds
    qint64 timecode;  // packed
    int frame;
    int programId;
    int eventBits;
    int status;
    float TP;
    float TPMax;
    float M100ms;
    float M400ms;
    float MMax;
    float S;
    float SMax;
    float I;
    float LRA;
    int histogramBin;
};

Q_DECLARE_METATYPE(LoudnessSet)
