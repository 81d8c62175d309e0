#pragma once

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/numericattribute.h"

enum SplIntegration : int {
    SplIntegrationSlow = 0,
    SplIntegrationFast = 1,
};

// Filled once by initSplLoudnessTypeDefines and read-only afterwards.
extern EnumItemList<SplIntegration> g_splIntegrations;

// Appends the two items; it clears nothing, so it runs once per run.
void initSplLoudnessTypeDefines();

// Sound pressure level against a reference level, with slow or fast time weighting.
// Also the standard of every name that the factory does not know.
class SplLoudnessType : public virtual LoudnessType
{
public:
    explicit SplLoudnessType(AudioGroup* group);
    ~SplLoudnessType() override;

    static QString getName();

    QString getLabel() override;
    // Every weighting filter, the integration and the reference level.
    void addMenuFields(LoudnessMenu* menu) override;
    // All six arrangements.
    EnumItemList<BarStyle> getPossibleBarStyles() override;
    int getNumericOffset() override;
    int getScaleLabelOffset() override;
    bool isSplSumAllowed() override;
    bool hasReferenceLine() override;
    int getReferenceLevel() override;
    void getMinMaxSplDisplayValues(int& min, int& max) override;
    void calculateBallistik(Instrument* instrument, int& first, int& second, int& third, int& fourth) override;
    MomentaryIntegrationTime getMomentaryIntegrationTime() override;
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override;
    QStringList getChannelLabels() override;
    float getChannelWeightingOffset() override;
    QList<float> getStandardChannelWeightings() override;
    bool isCustom() override;

    EnumAttribute<SplIntegration>* getSplIntegrationAttribute() { return &m_splIntegration; }
    NumericAttribute<int>* getReferenceLevelAttribute() { return &m_referenceLevel; }

private:
    EnumAttribute<SplIntegration> m_splIntegration;
    NumericAttribute<int> m_referenceLevel;
};
