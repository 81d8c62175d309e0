#pragma once

#include "datamodel/instrumentcolorattribute.h"
#include "instrument/chartdefines.h"
#include "instrument/chartgraphstyleattribute.h"

#include <QString>

class Data;

// The graph settings of one chart row: its label, reading, tolerance band, trace colour
// and style. Colour and style are settings of the owner, saved there under the row name.
// A row whose style is Off has no graph.
class ChartGraphAttribute
{
public:
    ChartGraphAttribute(Data* owner, const QString& name, const QString& label, LoudnessDataType type,
                        ChartGraphStyle style, float toleranceLow, float toleranceHigh);

    QString getLabel() const { return m_label; }
    LoudnessDataType getType() const { return m_type; }
    float getToleranceRangeHigh() const { return m_toleranceHigh; }
    float getToleranceRangeLow() const { return m_toleranceLow; }

    int getColor() const { return m_color.getValue(); }
    InstrumentColorAttribute* getColorAttribute() { return &m_color; }
    ChartGraphStyle getStyle() const { return m_style.getValue(); }
    // Any value is stored, also one the model does not offer.
    void setStyle(ChartGraphStyle style) { m_style.setValue(style); }
    ChartGraphStyleAttribute* getStyleAttribute() { return &m_style; }
    bool isEnabled() const { return getStyle() != ChartGraphStyleOff; }

    // The trace colour a row of that reading starts with.
    static int defaultColorIndex(LoudnessDataType type);

private:
    QString m_label;
    LoudnessDataType m_type;
    float m_toleranceLow;
    float m_toleranceHigh;
    InstrumentColorAttribute m_color;
    ChartGraphStyleAttribute m_style;
};
