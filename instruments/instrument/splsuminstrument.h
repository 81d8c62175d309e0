#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/dataattribute.h"
#include "instrument/barinstrument.h"
#include "instrument/isplsuminstrument.h"
#include "instrument/splsumbarconfig.h"
#include "menubase/event.h"

#include <vector>

class LoudnessType;
class SplOutputData;

// The sound-pressure-level meter of a group measured by the SPL standard: one bar for
// the sum of the group's channels with an optional numeric value. It has no actions;
// the SPL program hands it the sum's output data when the DSP is configured.
// GUI thread only.
class SplSumInstrument : public BarInstrument, public ISplSumInstrument
{
    QUILLON_COMMAND_EVENTS(SplSumInstrument)

public:
    explicit SplSumInstrument(AudioGroup* group);
    ~SplSumInstrument() override;

    // Whether the standard offers an SPL sum; the group is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString className() override;
    QString getLabel() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    MenuScreen* createMenu() override;
    // Forgets the previous configuration's output data.
    void startDspConfig() override;
    // Takes the standard's display limits and has the SPL program add the sum.
    void setupDsp() override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    // The output data is not owned.
    void addSplOutputData(SplOutputData* data) override;
    void clearSplOutputData();
    int getSplOutputDataCount() const { return int(m_splOutputDatas.size()); }
    // 0 for an index outside the list.
    int getDspDataNum(int i) const;
    int getDspData(int i) const;
    // Empty below the lower display limit; valid until the next call.
    const char* getNumDisplayValue(int i) const;
    // The SPL sum shows no over indication.
    bool isOver(int i) const;

    bool isNumericOn() const { return m_numericOn.isValue(); }
    BoolAttribute* getNumericOnAttribute() { return &m_numericOn; }
    BarConfig* getBarConfig() const { return m_barConfig.getValue(); }
    // Whole dB.
    int getNumericOffset() const { return m_numericOffset; }

private:
    SplOutputData* splOutputDataAt(int i) const;

    DataAttribute<SplSumBarConfig> m_barConfig;
    BoolAttribute m_numericOn;
    std::vector<SplOutputData*> m_splOutputDatas;
    int m_numericOffset = 0;
    // Tenths of a dB; 0 until the first setupDsp.
    int m_displayMin10 = 0;
    int m_displayMax10 = 0;
};
