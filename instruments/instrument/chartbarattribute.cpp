/*
 * Builds the bar settings of a chart row from a static table. The constructor registers four
 * colour settings with the owner, each under the row name plus a suffix, then lists them for pages
 * that offer colours. A true-peak bar takes its labels and starting colours from separate columns.
 */
#include "instrument/chartbarattribute.h"

#include "application/debug.h"

namespace {

struct BarColorRow
{
    const char* keySuffix;
    const char* truePeakLabel;
    const char* label;
    int truePeakIndex;
    int index;
};

// Normal, operation, over, invalid: the order the colours register in.
const BarColorRow BarColorRows[] = {
    {"_NormalColorIndex", QT_TRANSLATE_NOOP("Settings", "Normal"), QT_TRANSLATE_NOOP("Settings", "Normal"), 13, 31},
    {"_OperationColorIndex", QT_TRANSLATE_NOOP("Settings", "Operation Range"), QT_TRANSLATE_NOOP("Settings", "Operation"),
     29, 29},
    {"_OverColorIndex", QT_TRANSLATE_NOOP("Settings", "Headroom"), QT_TRANSLATE_NOOP("Settings", "Over"), 28, 28},
    {"_InvalidColorIndex", QT_TRANSLATE_NOOP("Settings", "TP Over"), QT_TRANSLATE_NOOP("Settings", "Invalid"), 3, 9},
};

} // namespace

ChartBarAttribute::ChartBarAttribute(Data* owner, const QString& name, const QString& label, LoudnessDataType type,
                                     bool enabled, float toleranceLow, float toleranceHigh)
    : FieldAttribute(owner, name, label, enabled)
    , m_type(type)
    , m_toleranceHigh(toleranceHigh)
    , m_toleranceLow(toleranceLow)
{
    TRACE_FUNCTION();
    const bool truePeak = type == LoudnessDataTypeTruePeak;
    // Must stand in the order of BarColorRows, because the loop pairs the two by position.
    InstrumentColorAttribute* colors[] = {&m_normalColor, &m_operationColor, &m_overColor, &m_invalidColor};
    for (int i = 0; i < 4; ++i) {
        const BarColorRow& row = BarColorRows[i];
        // For a bar named "M" the first key is "M_NormalColorIndex" with colour 31; for "TP" it is
        // "TP_NormalColorIndex" with 13.
        colors[i]->init(owner, name + QLatin1String(row.keySuffix),
                        QString::fromLatin1(truePeak ? row.truePeakLabel : row.label),
                        truePeak ? row.truePeakIndex : row.index);
    }
    // These point at this object's own members, so the list is valid only while the bar lives.
    m_colors = {&m_invalidColor, &m_overColor, &m_operationColor, &m_normalColor};
}

ChartBarAttribute::~ChartBarAttribute()
{
    TRACE_FUNCTION();
}
