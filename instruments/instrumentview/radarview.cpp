#include "instrumentview/radarview.h"

int RadarView::m_radarNumber = 0;

void RadarView::resetRadarNumber()
{
    m_radarNumber = 0;
}
