/*
 * Declares a loudness standard that fixes its gate mode, integration choices and offsets on top of
 * the settings and calculations of LoudnessLoudnessType, and that adjusts the momentary window
 * after loading.
 */
#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The ARIB loudness standard.
class AribLoudnessType : public LoudnessLoudnessType
{
public:
    explicit AribLoudnessType(AudioGroup* group);
    ~AribLoudnessType() override;

    static QString getName();

    QString getLabel() override;
    int getRelativeGateMode() override;
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override;
    bool isShortWeightingTimeEditable() override;
    int getKxLibInitValue() override;
    int getScaleLabelOffset() override;
    int getNumericOffset() override;
    bool isCustom() override;
    void load(const XmlNode* element) override;
};
