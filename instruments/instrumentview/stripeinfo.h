#pragma once

// One stripe of the correlator's LFE layout: where it stands and which group channel's
// correlation with the LFE channel it shows.
struct StripeInfo
{
    StripeInfo(int x, int y, int height, int channel)
        : x(x)
        , y(y)
        , height(height)
        , channel(channel)
    {
    }

    // Centre x, screen pixels.
    int x;
    // Top, screen pixels.
    int y;
    int height;
    int channel;
};
