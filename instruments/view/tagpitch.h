#pragma once

// Shape of a pixel surface: pixels from one line to the next, and lines.
struct tagPitch
{
    tagPitch() = default;
    tagPitch(int pitch_, int height_)
        : pitch(pitch_)
        , height(height_)
    {
    }

    int pitch = 0;
    int height = 0;
};
