/*
 * Declares a loudness standard whose target and momentary window are both put back after each
 * load; the remaining settings and the calculations come from LoudnessLoudnessType, with
 * tolerance, gate mode and integration choices answered here.
 */
#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The CALM loudness standard.
class CalmLoudnessType : public LoudnessLoudnessType
{
public:
    explicit CalmLoudnessType(AudioGroup* group);
    ~CalmLoudnessType() override;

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
