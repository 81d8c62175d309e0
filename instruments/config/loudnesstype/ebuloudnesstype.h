/*
 * Declares a loudness standard that, besides its fixed answers and the window set after loading,
 * can tell whether the operator's current settings still conform, by overriding isStandard with a
 * comparison of the relevant settings.
 */
#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The EBU R128 loudness standard.
class EbuLoudnessType : public LoudnessLoudnessType
{
public:
    explicit EbuLoudnessType(AudioGroup* group);
    ~EbuLoudnessType() override;

    static QString getName();

    QString getLabel() override;
    float getToleranceRange() override;
    int getRelativeGateMode() override;
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override;
    int getKxLibInitValue() override;
    int getScaleLabelOffset() override;
    int getNumericOffset() override;
    bool isStandard() override;
    bool isCustom() override;
    void load(const XmlNode* element) override;
};
