/*
 * Registers the trace colour and style of a chart row with the owner. The keys come from the row
 * name, so "M" gives "M Graph color" and "M Graph style", and the starting colour is looked up by
 * reading.
 */
#include "instrument/chartgraphattribute.h"

#include "application/debug.h"

namespace {

struct GraphColorRow
{
    LoudnessDataType type;
    int index;
};

const GraphColorRow GraphColorRows[] = {
    {LoudnessDataTypeMomentary, 31},
    {LoudnessDataTypeShort, 12},
    {LoudnessDataTypeIntegrated, 29},
    {LoudnessDataTypeLra, 21},
    {LoudnessDataTypeTruePeak, 13},
};

// Used only for a value outside the five named readings, since each of those has a row above.
const int OtherTypeColorIndex = 7;

} // namespace

ChartGraphAttribute::ChartGraphAttribute(Data* owner, const QString& name, const QString& label,
                                         LoudnessDataType type, ChartGraphStyle style, float toleranceLow,
                                         float toleranceHigh)
    : m_label(label)
    , m_type(type)
    , m_toleranceLow(toleranceLow)
    , m_toleranceHigh(toleranceHigh)
{
    TRACE_FUNCTION();
    m_color.init(owner, name + QStringLiteral(" Graph color"), label, defaultColorIndex(type));
    // The label is the row's own text, taken from the loudness standard.
    m_color.setLabelLookup(Attribute::LabelLookup::AsItIs);
    // The starting style may be missing from the offered list, as Off is on some models;
    // ChartGraphStyleAttribute keeps it all the same.
    m_style.init(owner, name + QStringLiteral(" Graph style"), QStringLiteral("Style"), g_chartGraphStyles, style);
    m_style.setLabelLookup(Attribute::LabelLookup::AsItIs);
}

int ChartGraphAttribute::defaultColorIndex(LoudnessDataType type)
{
    for (const GraphColorRow& row : GraphColorRows) {
        if (row.type == type)
            return row.index;
    }
    return OtherTypeColorIndex;
}
