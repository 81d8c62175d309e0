/*
 * Builds the list of scale choices for the surround analyser, giving each SsaScale value a name
 * and a translatable label; repeated initialisation adds nothing.
 */
#include "instrument/ssadefines.h"

#include "application/debug.h"

EnumItemList<SsaScale> g_ssaScales;

namespace {

const EnumItemRow<SsaScale> SsaScaleRows[] = {
    {SsaScaleClassic, "SsaScaleClassic", QT_TRANSLATE_NOOP("SettingsSsaScale", "Classic")},
    {SsaScaleLoudness, "SsaScaleLoudness", QT_TRANSLATE_NOOP("SettingsSsaScale", "Loudness")},
};

} // namespace

void initSsaDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_ssaScales, SsaScaleRows, QStringLiteral("SsaScale"));
}
