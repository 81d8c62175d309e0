/*
 * Declares a loudness type that replaces the general answers with those of one standard and sets
 * its own momentary window after loading.
 */
#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The AGCOM loudness standard.
class AgcomLoudnessType : public LoudnessLoudnessType
{
public:
    explicit AgcomLoudnessType(AudioGroup* group);
    ~AgcomLoudnessType() override;

    // Static, so the name can be had without an object; the constructor uses it as the object
    // name.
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
