#pragma once

#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/stringattribute.h"
#include "instrument/programmeterdefines.h"
#include "utility/enumitem.h"
#include "utility/namedobject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

class AudioGroup;
class ILoudnessGroup;
class Instrument;
class LoudnessMenu;
class Scale;
class XmlNode;

enum WeightingFilter : int {
    WeightingFilterLinear = 0,
    WeightingFilterAwt = 1,
    WeightingFilterCwt = 2,
    WeightingFilterCCIR = 3,
    WeightingFilterITU = 4,
};

// 0 to 7 are fixed integration times, 8 to 16 sliding windows of 200 to 1000 ms.
enum MomentaryIntegrationTime : int {
    MomentaryIntegrationTime125 = 0,
    MomentaryIntegrationTime250 = 1,
    MomentaryIntegrationTime400 = 2,
    MomentaryIntegrationTime500 = 3,
    MomentaryIntegrationTime750 = 4,
    MomentaryIntegrationTime1000 = 5,
    MomentaryIntegrationTime1500 = 6,
    MomentaryIntegrationTime2000 = 7,
    MomentaryIntegrationTimeSlidingWindow200 = 8,
    MomentaryIntegrationTimeSlidingWindow300 = 9,
    MomentaryIntegrationTimeSlidingWindow400 = 10,
    MomentaryIntegrationTimeSlidingWindow500 = 11,
    MomentaryIntegrationTimeSlidingWindow600 = 12,
    MomentaryIntegrationTimeSlidingWindow700 = 13,
    MomentaryIntegrationTimeSlidingWindow800 = 14,
    MomentaryIntegrationTimeSlidingWindow900 = 15,
    MomentaryIntegrationTimeSlidingWindow1000 = 16,
};

enum TestTimeControlStart : int {
    TestTimeControlStartAutostart = 0,
    TestTimeControlStartManual = 1,
    TestTimeControlStartAutostartGate = 2,
    TestTimeControlStartAutostartGateReset = 3,
    TestTimeControlStartTimecode = 4,
    TestTimeControlStartTimecodeRecalc = 5,
};

enum TestTimeControlStop : int {
    TestTimeControlStopManual = 0,
    TestTimeControlStopAutostopGate = 1,
    TestTimeControlStopAutostopGateTime = 2,
    TestTimeControlStopTimecode = 3,
};

// Filled once by initLoudnessTypeDefines and read-only afterwards.
extern EnumItemList<WeightingFilter> g_weightingFilters;
extern EnumItemList<MomentaryIntegrationTime> g_momentaryIntegrationTimes;
extern EnumItemList<TestTimeControlStart> g_testTimeControlStarts;
extern EnumItemList<TestTimeControlStop> g_testTimeControlStops;

// Appends the items of the four tables; it clears nothing, so it runs once per run.
void initLoudnessTypeDefines();

// A loudness measurement standard of one audio group: scale, weighting filter and
// channel weightings here, everything else in the derived standards. The group owns
// the standard; the preset manager's prototypes have no group.
class LoudnessType : public NamedObject, public Data
{
public:
    explicit LoudnessType(AudioGroup* group);
    ~LoudnessType() override;

    // Never null: a name that is not known gives the SPL standard. The caller owns it.
    static LoudnessType* createByName(QString name, AudioGroup* group);
    static bool isAvailable(QString name);

    virtual QString getLabel() = 0;
    // Adds the standard's rows below the standard choice of the loudness standard page.
    virtual void addMenuFields(LoudnessMenu* menu) = 0;
    // The bar arrangements a programme meter of the group may use, items of g_barStyles.
    virtual EnumItemList<BarStyle> getPossibleBarStyles() = 0;
    virtual int getNumericOffset() = 0;
    virtual int getScaleLabelOffset() = 0;
    virtual float getAbsoluteOffset();
    virtual int getHeadroom();
    virtual bool isChartrecorderAllowed();
    virtual bool isLoudnessNumericAllowed();
    virtual bool isRadarAllowed();
    virtual bool isLoudnessSumAllowed();
    virtual bool isSplSumAllowed();
    virtual bool hasReferenceLine();
    virtual int getReferenceLevel();
    // Both in tenths of a dB.
    virtual void getMinMaxSplDisplayValues(int& min, int& max) = 0;
    // The four DSP scaling words: gain, level, gain, level.
    virtual void calculateBallistik(Instrument* instrument, int& first, int& second, int& third, int& fourth) = 0;
    virtual MomentaryIntegrationTime getMomentaryIntegrationTime() = 0;
    virtual QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() = 0;
    virtual int getTargetLevel();
    virtual QStringList getChannelLabels() = 0;
    // Every setting in registration order, then "Name".
    void save(XmlNode* element) override;
    virtual void setToDefault();
    // Offset in dB applied together with the channel weightings.
    virtual float getChannelWeightingOffset() = 0;
    virtual QList<float> getStandardChannelWeightings() = 0;
    virtual bool isCustom() = 0;
    virtual bool isShortWeightingTimeEditable();
    virtual int getKxLibInitValue();
    virtual bool isStandard();
    virtual float getToleranceRange();
    virtual int getIntegratedOverlap();

    QString getScaleName() const { return m_scaleName.getValue(); }
    StringAttribute* getScaleNameAttribute() { return &m_scaleName; }
    WeightingFilter getWeightingFilter() const { return m_weightingFilter.getValue(); }
    EnumAttribute<WeightingFilter>* getWeightingFilterAttribute() { return &m_weightingFilter; }
    // The "ChannelWeightings" setting itself: one weight in dB per logical channel,
    // minus infinity for a channel left out of the measurement.
    FloatListAttribute* getChannelWeightings() { return &m_channelWeightings; }
    AudioGroup* getAudioGroup() const { return m_group; }

    void initStandardChannelWeightings();
    bool isStandardWeightings();
    // Linear factor from the group's analog offset; 1.0 for a digital group.
    float getAnalogCorrectionFactor();

protected:
    // A gain of 1.0 in the DSP's gain words, and full scale in its 24-bit level words.
    static constexpr int UnityGainWord = 1048576;
    static constexpr int FullScaleWord = 8388607;

    // The items of g_barStyles with these values, in this order; none while the
    // table is empty.
    static EnumItemList<BarStyle> barStyleItems(std::initializer_list<BarStyle> values);

    // The group seen through what the standards need of it; null without a group.
    ILoudnessGroup* loudnessGroup() const;
    // The standard's scale, the scale manager's fall-back for an unknown name.
    Scale* getScale() const;
    // 0 for a digital group or no group, else 24 dBu minus the group's full scale level.
    float getAnalogOffset() const;
    // The channel mode's logical labels; empty without group or channel mode.
    QStringList getLogicalChannelLabels() const;

private:
    StringAttribute m_scaleName;
    EnumAttribute<WeightingFilter> m_weightingFilter;
    FloatListAttribute m_channelWeightings;
    AudioGroup* m_group;
};
