/*
 * Declares a loudness standard with a single momentary window and an editable short weighting
 * time; unlike its siblings it keeps the zero label and numeric offsets of LoudnessLoudnessType.
 */
#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The ITU BS.1771 loudness standard.
class ItuLoudnessType : public LoudnessLoudnessType
{
public:
    explicit ItuLoudnessType(AudioGroup* group);
    ~ItuLoudnessType() override;

    static QString getName();

    QString getLabel() override;
    float getToleranceRange() override;
    int getRelativeGateMode() override;
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override;
    bool isShortWeightingTimeEditable() override;
    int getKxLibInitValue() override;
    bool isCustom() override;
    void load(const XmlNode* element) override;
};
