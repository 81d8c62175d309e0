/*
 * Declares a loudness type that replaces the inherited answers on gating, tolerance, windows and
 * offsets, and adds its own step to loading; it holds no data of its own.
 */
#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The OP-59 loudness standard.
class Op59LoudnessType : public LoudnessLoudnessType
{
public:
    explicit Op59LoudnessType(AudioGroup* group);
    ~Op59LoudnessType() override;

    // Static, so the name is available without an object.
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
