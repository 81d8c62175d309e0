#include "config/defines.h"

#include "application/debug.h"
#include "application/loudnessthread.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/barinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/chartdefines.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/lradefines.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterdefines.h"
#include "instrument/radarinstrumentdefines.h"
#include "instrument/rtadefines.h"
#include "instrument/ssadefines.h"
#include "instrument/tracklayout.h"
#include "instrument/vectorscopedefines.h"
#include "menu/loudnesstimemenudefines.h"
#include "menubase/action.h"
#include "utility/fastlog.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

namespace {

// Every builder appends to its tables, and settings objects keep the items they were
// given for their whole life: the tables are built by the first call of the process,
// and a later start, or a second call, finds them as that call left them.
bool s_tablesBuilt = false;

} // namespace

// The order matters: later builders read tables and settings that earlier ones made.
void initDefines()
{
    TRACE_FUNCTION();
    // terminateDefines deletes the track layouts, so a later start builds them again.
    if (g_trackLayouts.empty())
        TrackLayout::initTrackLayouts();
    if (s_tablesBuilt)
        return;
    s_tablesBuilt = true;
    g_fastLog.init();
    initGlobalConfigDefines();
    initActionDefines();
    initScaleDefines();
    initLoudnessTypeDefines();
    initSplLoudnessTypeDefines();
    initRadarInstrumentDefines();
    initBarInstrumentDefines();
    initProgramMeterDefines();
    initMovingCoilDefines();
    initRtaDefines();
    initMulticorrelatorDefines();
    initVectorscopeDefines();
    initDialnormDefines();
    initAesEbuStatusDefines();
    initButtonsConfigDefines();
    initLraDefines();
    initLoudnessTimeMenuDefines();
    initLoggingDefines();
    initChartDefines();
    initChartGraphDefines();
    initSsaDefines();
    initAudioGroupDefines();
    g_scaleManager.loadScales();
}

// The tables stay for a later start, which does not build them again: a table emptied
// here must be built again by initDefines ahead of its guard.
void terminateDefines()
{
    TRACE_FUNCTION();
    TrackLayout::terminateTrackLayouts();
}
