/*
 * Shows one summed sound pressure level as a bar with an optional number. The constructor derives
 * the numeric offset from the group's standard. When the DSP is configured, startDspConfig drops
 * the old output data, setupDsp fetches the display limits, and the controller is handed the
 * instrument so that new data can arrive through addSplOutputData. The readers look data up by
 * index and tolerate a missing entry.
 */
#include "instrument/splsuminstrument.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/sploutputdata.h"
#include "instrument/outputdataread.h"
#include "instrumentview/splsumview.h"
#include "menu/splsummenu.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

namespace {

// Longer than any level text numericToString writes.
char s_splNumDisplayText[32];

} // namespace

SplSumInstrument::SplSumInstrument(AudioGroup* group)
    : BarInstrument(group)
{
    TRACE_FUNCTION();
    auto* config = new SplSumBarConfig(group);
    m_barConfig.init(this, QStringLiteral("BarConfig"), QT_TRANSLATE_NOOP("Settings", "Bar Config"), config, true);
    config->configByGroup(group);
    m_numericOn.init(this, QStringLiteral("NumericOn"), QT_TRANSLATE_NOOP("Settings", "Numeric"), true);
    // The standard scale's reference in whole dB, less the standard's label offset.
    if (getGroupLoudnessType()) {
        // A standard without a scale counts as reference 0, leaving just the negated label offset.
        // With a reference of 94 and a label offset of 10 the result is 84.
        Scale* scale = getStandardScale();
        const long long reference = scale ? saturatedTruncation(scale->getNumRef()) : 0;
        // The difference is formed in long long and only then narrowed, so that extreme values do
        // not overflow int on the way.
        m_numericOffset = saturatedToInt(reference - getStandardScaleLabelOffset());
    }
}

SplSumInstrument::~SplSumInstrument()
{
    TRACE_FUNCTION();
}

bool SplSumInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    return type && type->isSplSumAllowed();
}

QString SplSumInstrument::className()
{
    return QStringLiteral("SplSumInstrument");
}

QString SplSumInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "SPL Sum");
}

InstrumentView* SplSumInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new SplSumView(x, y, width, height, this);
}

MenuScreen* SplSumInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new SplSumMenu(this);
}

void SplSumInstrument::startDspConfig()
{
    TRACE_FUNCTION();
    clearSplOutputData();
}

void SplSumInstrument::setupDsp()
{
    TRACE_FUNCTION();
    // Without a standard the limits keep their earlier values.
    if (LoudnessType* type = getGroupLoudnessType())
        type->getMinMaxSplDisplayValues(m_displayMin10, m_displayMax10);
    g_dspController.setupSplSum(this);
}

void SplSumInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    const NumericType numericType = isNumericOn() ? NumericTypeSpl : NumericTypeOff;
    // The count of 1 matches the single bar that the bar configuration creates.
    setOneScaleLayout(x, y, width, height, 1, getStandardScale(), getStandardScaleLabelOffset(),
                      getBarConfig()->getChannelLabels(), numericType);
}

void SplSumInstrument::addSplOutputData(SplOutputData* data)
{
    m_splOutputDatas.push_back(data);
}

void SplSumInstrument::clearSplOutputData()
{
    m_splOutputDatas.clear();
}

SplOutputData* SplSumInstrument::splOutputDataAt(int i) const
{
    // The test for negative indices must stay: -1 is below any count and would become a huge index
    // in the size_t cast.
    return i >= 0 && i < getSplOutputDataCount() ? m_splOutputDatas[size_t(i)] : nullptr;
}

int SplSumInstrument::getDspDataNum(int i) const
{
    return dataNumOf(splOutputDataAt(i));
}

int SplSumInstrument::getDspData(int i) const
{
    return dataOf(splOutputDataAt(i));
}

const char* SplSumInstrument::getNumDisplayValue(int i) const
{
    if (!splOutputDataAt(i)) {
        // Missing data gives an empty text rather than the 0 that getDspDataNum would report.
        s_splNumDisplayText[0] = '\0';
        return s_splNumDisplayText;
    }
    // The offset is passed negated, so a stored 84 goes in as -84. The buffer is shared by all
    // instances, so a call on another instrument overwrites the text too.
    numericToString(getDspDataNum(i), s_splNumDisplayText, -m_numericOffset, m_displayMin10, m_displayMax10);
    return s_splNumDisplayText;
}

bool SplSumInstrument::isOver(int) const
{
    return false;
}
