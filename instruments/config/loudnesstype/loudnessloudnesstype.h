#pragma once

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/numericattribute.h"

// Base of the standards that measure programme loudness (LUFS or LKFS): target,
// integration times, gates, bar labels, test-time control and tolerance bands, and
// the presets that fill them.
class LoudnessLoudnessType : public virtual LoudnessType
{
public:
    explicit LoudnessLoudnessType(AudioGroup* group);
    ~LoudnessLoudnessType() override;

    // 0: gate values fixed; 1: editable as numbers; 2: each gate only on or off.
    virtual int getRelativeGateMode() = 0;

    // Every arrangement but the plain PPM bar.
    EnumItemList<BarStyle> getPossibleBarStyles() override;
    // The same rows for every programme loudness standard; Custom also offers its reset.
    void addMenuFields(LoudnessMenu* menu) override;
    int getTargetLevel() override;
    MomentaryIntegrationTime getMomentaryIntegrationTime() override;
    int getHeadroom() override;
    int getNumericOffset() override;
    int getScaleLabelOffset() override;
    bool isLoudnessSumAllowed() override;
    void getMinMaxSplDisplayValues(int& min, int& max) override;
    void calculateBallistik(Instrument* instrument, int& first, int& second, int& third, int& fourth) override;
    QStringList getChannelLabels() override;
    float getChannelWeightingOffset() override;
    QList<float> getStandardChannelWeightings() override;
    void load(const XmlNode* element) override;

    NumericAttribute<int>* getTargetLevelAttribute() { return &m_targetLevel; }
    EnumAttribute<MomentaryIntegrationTime>* getMomentaryIntegrationTimeAttribute() { return &m_momentaryIntegrationTime; }
    // Not checked against the allowed list.
    void setMomentaryIntegrationTime(MomentaryIntegrationTime time) { m_momentaryIntegrationTime.setValue(time); }
    int getShortWeightingTime() const { return m_shortWeightingTime.getValue(); }
    // The short-term window the loudness program integrates: 10 s for a time of 0,
    // otherwise the time within its range.
    int getShortTermSeconds() const;
    NumericAttribute<int>* getShortWeightingTimeAttribute() { return &m_shortWeightingTime; }
    // The getters of numbers answer within the settings' ranges, whatever a file holds.
    // Minus infinity while the gate is off.
    float getSilenceGate() const { return m_silenceGate.getValueInRange(); }
    NumericAttribute<float>* getSilenceGateAttribute() { return &m_silenceGate; }
    void setSilenceGate(float gateLufs) { m_silenceGate.setValue(gateLufs); }
    float getRelativeGate() const { return m_relativeGate.getValueInRange(); }
    NumericAttribute<float>* getRelativeGateAttribute() { return &m_relativeGate; }
    void setRelativeGate(float gateLu) { m_relativeGate.setValue(gateLu); }
    bool isIntegratedUseSilenceGate() const;
    bool isIntegratedUseRelativeGate() const;

    QString getMomentaryBarLabel() const { return m_momentaryBarLabel.getValue(); }
    QString getShortBarLabel() const { return m_shortBarLabel.getValue(); }
    QString getIntegratedBarLabel() const { return m_integratedBarLabel.getValue(); }
    StringAttribute* getMomentaryBarLabelAttribute() { return &m_momentaryBarLabel; }
    StringAttribute* getShortBarLabelAttribute() { return &m_shortBarLabel; }
    StringAttribute* getIntegratedBarLabelAttribute() { return &m_integratedBarLabel; }

    TestTimeControlStart getTestTimeControlStart() const { return m_testTimeControlStart.getValue(); }
    // The measurement starts with the timecode (start modes 4 and 5).
    bool startsByTimecode() const
    {
        const TestTimeControlStart start = getTestTimeControlStart();
        return start == TestTimeControlStartTimecode || start == TestTimeControlStartTimecodeRecalc;
    }
    EnumAttribute<TestTimeControlStart>* getTestTimeControlStartAttribute() { return &m_testTimeControlStart; }
    TestTimeControlStop getTestTimeControlStop() const { return m_testTimeControlStop.getValue(); }
    EnumAttribute<TestTimeControlStop>* getTestTimeControlStopAttribute() { return &m_testTimeControlStop; }
    void setTestTimeControlStop(TestTimeControlStop stop) { m_testTimeControlStop.setValue(stop); }
    float getAutostartLevel() const { return m_autostartLevel.getValueInRange(); }
    float getAutostopLevel() const { return m_autostopLevel.getValueInRange(); }
    int getAutostopTime() const { return m_autostopTime.getValueInRange(); }
    NumericAttribute<float>* getAutostartLevelAttribute() { return &m_autostartLevel; }
    NumericAttribute<float>* getAutostopLevelAttribute() { return &m_autostopLevel; }
    NumericAttribute<int>* getAutostopTimeAttribute() { return &m_autostopTime; }

    float getToleranceHighMomentary() const { return m_toleranceHighMomentary.getValueInRange(); }
    float getToleranceLowMomentary() const { return m_toleranceLowMomentary.getValueInRange(); }
    float getToleranceHighShort() const { return m_toleranceHighShort.getValueInRange(); }
    float getToleranceLowShort() const { return m_toleranceLowShort.getValueInRange(); }
    float getToleranceHighIntegrated() const { return m_toleranceHighIntegrated.getValueInRange(); }
    float getToleranceLowIntegrated() const { return m_toleranceLowIntegrated.getValueInRange(); }
    float getToleranceHighTP() const { return m_toleranceHighTP.getValueInRange(); }
    float getToleranceLowTP() const { return m_toleranceLowTP.getValueInRange(); }
    NumericAttribute<float>* getToleranceAttributeHighMomentary() { return &m_toleranceHighMomentary; }
    NumericAttribute<float>* getToleranceAttributeLowMomentary() { return &m_toleranceLowMomentary; }
    NumericAttribute<float>* getToleranceAttributeHighShort() { return &m_toleranceHighShort; }
    NumericAttribute<float>* getToleranceAttributeLowShort() { return &m_toleranceLowShort; }
    NumericAttribute<float>* getToleranceAttributeHighIntegrated() { return &m_toleranceHighIntegrated; }
    NumericAttribute<float>* getToleranceAttributeLowIntegrated() { return &m_toleranceLowIntegrated; }
    NumericAttribute<float>* getToleranceAttributeHighTP() { return &m_toleranceHighTP; }
    NumericAttribute<float>* getToleranceAttributeLowTP() { return &m_toleranceLowTP; }

    // Sets the values, not the defaults, of the six loudness bands to +t and -t.
    void initToleranceRange(float rangeLu);
    void resetTestTimeControls();
    bool isScaleAbsolute() const;

    void initItuValues();
    void initEbuValues();
    void initAribValues();
    void initAtscValues();
    void initAgcomValues();
    void initCalmValues();
    void initOp59Values();
    void initCinemaValues();

protected:
    // The offsets of a correction-scaling scale for the given target; 0 on other scales.
    int getCorrectionScaleLabelOffset(int targetLevel) const;
    int getCorrectionNumericOffset(int targetLevel) const;

private:
    // The ITU values followed by the differences of one published standard.
    void initItuFamilyValues(int targetLevel, float relativeGate, const QString& scaleName, const QString& unit,
                             bool momentaryBeforeUnits, int truepeakItem);
    void setLevelUnits(const QString& unit);
    void setTruepeakItem(int item);

    NumericAttribute<int> m_targetLevel;
    EnumAttribute<MomentaryIntegrationTime> m_momentaryIntegrationTime;
    NumericAttribute<int> m_shortWeightingTime;
    NumericAttribute<float> m_silenceGate;
    NumericAttribute<float> m_relativeGate;
    NumericAttribute<int> m_integratedIntegrationDays;
    NumericAttribute<int> m_integratedIntegrationHours;
    NumericAttribute<int> m_integratedIntegrationMinutes;
    NumericAttribute<int> m_integratedIntegrationSeconds;
    StringAttribute m_momentaryBarLabel;
    StringAttribute m_shortBarLabel;
    StringAttribute m_integratedBarLabel;
    StringAttribute m_lraBarLabel;
    StringAttribute m_tpMaxBarLabel;
    StringAttribute m_mMaxBarLabel;
    StringAttribute m_sMaxBarLabel;
    NumericAttribute<int> m_headroom;
    EnumAttribute<TestTimeControlStart> m_testTimeControlStart;
    EnumAttribute<TestTimeControlStop> m_testTimeControlStop;
    NumericAttribute<float> m_autostopLevel;
    NumericAttribute<float> m_autostartLevel;
    NumericAttribute<int> m_autostopTime;
    NumericAttribute<float> m_toleranceHighMomentary;
    NumericAttribute<float> m_toleranceLowMomentary;
    NumericAttribute<float> m_toleranceHighShort;
    NumericAttribute<float> m_toleranceLowShort;
    NumericAttribute<float> m_toleranceHighIntegrated;
    NumericAttribute<float> m_toleranceLowIntegrated;
    NumericAttribute<float> m_toleranceHighTP;
    NumericAttribute<float> m_toleranceLowTP;
};
