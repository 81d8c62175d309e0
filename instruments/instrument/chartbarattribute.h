#pragma once

#include "datamodel/instrumentcolorattribute.h"
#include "instrument/chartdefines.h"
#include "instrument/fieldattribute.h"

#include <vector>

// The bar settings of one chart row: its switch, its reading, its tolerance band and the
// four colours a bar strip paints the row's time steps in. The colours are settings of
// the owner, saved there under the row name; the bar owns them and their list.
class ChartBarAttribute : public FieldAttribute
{
public:
    ChartBarAttribute(Data* owner, const QString& name, const QString& label, LoudnessDataType type, bool enabled,
                      float toleranceLow, float toleranceHigh);
    ~ChartBarAttribute() override;

    LoudnessDataType getLoudnessType() const { return m_type; }
    // LU for loudness rows, dB for the true-peak row.
    float getToleranceRangeHigh() const { return m_toleranceHigh; }
    float getToleranceRangeLow() const { return m_toleranceLow; }

    int getNormalColorIndex() const { return m_normalColor.getValue(); }
    int getOperationColorIndex() const { return m_operationColor.getValue(); }
    int getOverColorIndex() const { return m_overColor.getValue(); }
    int getInvalidColorIndex() const { return m_invalidColor.getValue(); }
    // Invalid, over, operation, normal.
    std::vector<InstrumentColorAttribute*>* getColorFieldAttributes() { return &m_colors; }

private:
    LoudnessDataType m_type;
    float m_toleranceHigh;
    float m_toleranceLow;
    InstrumentColorAttribute m_normalColor;
    InstrumentColorAttribute m_operationColor;
    InstrumentColorAttribute m_overColor;
    InstrumentColorAttribute m_invalidColor;
    std::vector<InstrumentColorAttribute*> m_colors;
};
