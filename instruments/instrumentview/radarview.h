#pragma once

// The loudness radar's view. Until the view itself joins, only the numbering of the
// radar views of one screen is here.
class RadarView
{
public:
    // The next radar view built gets number 0; called before the views are rebuilt.
    static void resetRadarNumber();

private:
    // GUI thread only.
    static int m_radarNumber;
};
