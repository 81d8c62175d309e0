/*
 * Builds the two gate choice lists at start-up from constant tables, each row pairing an enum
 * value with its name and its label.
 */
#include "menu/loudnesstimemenudefines.h"

#include "application/debug.h"

EnumItemList<RelativeGate> g_relativeGates;
EnumItemList<SilenceGate> g_silenceGates;

namespace {

// QT_TRANSLATE_NOOP only marks the label for extraction and leaves the source text in the table,
// so a translation has to be looked up later under the same context.
const EnumItemRow<RelativeGate> RelativeGateRows[] = {
    {RelativeGateOff, "RelativeGateOff", QT_TRANSLATE_NOOP("SettingsRelativeGate", "Off")},
    {RelativeGate10db, "RelativeGate10db", QT_TRANSLATE_NOOP("SettingsRelativeGate", "-10 LU")},
};

const EnumItemRow<SilenceGate> SilenceGateRows[] = {
    {SilenceGateOff, "SilenceGateOff", QT_TRANSLATE_NOOP("SettingsSilenceGate", "Off")},
    {SilenceGate70db, "SilenceGate70db", QT_TRANSLATE_NOOP("SettingsSilenceGate", "-70 LUFS")},
};

} // namespace

void initLoudnessTimeMenuDefines()
{
    TRACE_FUNCTION();
    appendEnumItems(g_relativeGates, RelativeGateRows, QStringLiteral("RelativeGate"));
    appendEnumItems(g_silenceGates, SilenceGateRows, QStringLiteral("SilenceGate"));
}
