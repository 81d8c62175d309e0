#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"

// Leq(M) of cinema programme: a loudness-measuring standard read against a reference
// sound pressure level like the SPL standard. Both parts share one LoudnessType.
class CinemaLoudnessType : public LoudnessLoudnessType, public SplLoudnessType
{
public:
    explicit CinemaLoudnessType(AudioGroup* group);
    ~CinemaLoudnessType() override;

    static QString getName();

    QString getLabel() override;
    // The SPL standard's rows.
    void addMenuFields(LoudnessMenu* menu) override;
    // The SPL standard's answer.
    EnumItemList<BarStyle> getPossibleBarStyles() override;
    int getNumericOffset() override;
    int getScaleLabelOffset() override;
    int getHeadroom() override;
    bool isRadarAllowed() override;
    bool isLoudnessSumAllowed() override;
    bool isSplSumAllowed() override;
    bool hasReferenceLine() override;
    int getReferenceLevel() override;
    void getMinMaxSplDisplayValues(int& min, int& max) override;
    void calculateBallistik(Instrument* instrument, int& first, int& second, int& third, int& fourth) override;
    MomentaryIntegrationTime getMomentaryIntegrationTime() override;
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override;
    // Derived from the reference level; the "TargetLevel" setting is left as it is.
    int getTargetLevel() override;
    QStringList getChannelLabels() override;
    float getChannelWeightingOffset() override;
    QList<float> getStandardChannelWeightings() override;
    bool isCustom() override;
    bool isStandard() override;
    float getToleranceRange() override;
    int getRelativeGateMode() override;
    void load(const XmlNode* element) override;
};
