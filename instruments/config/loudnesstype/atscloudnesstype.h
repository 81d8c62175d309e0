/*
 * Declares a loudness standard that offers a single momentary window, allows the short weighting
 * time to be edited and carries its own tolerance, while storage, display range and gain
 * calculation stay in LoudnessLoudnessType.
 */
#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The ATSC A/85 loudness standard.
class AtscLoudnessType : public LoudnessLoudnessType
{
public:
    explicit AtscLoudnessType(AudioGroup* group);
    ~AtscLoudnessType() override;

    static QString getName();

    QString getLabel() override;
    float getToleranceRange() override;
    int getRelativeGateMode() override;
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override;
    bool isShortWeightingTimeEditable() override;
    int getKxLibInitValue() override;
    int getScaleLabelOffset() override;
    int getNumericOffset() override;
    bool isCustom() override;
    void load(const XmlNode* element) override;
};
