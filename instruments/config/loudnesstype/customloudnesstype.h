#pragma once

#include "config/loudnesstype/loudnessloudnesstype.h"

// The operator's own loudness standard: starts from the EBU values, and loading keeps
// the stored channel weightings and momentary time.
class CustomLoudnessType : public LoudnessLoudnessType
{
public:
    explicit CustomLoudnessType(AudioGroup* group);
    ~CustomLoudnessType() override;

    static QString getName();

    QString getLabel() override;
    bool isCustom() override;
    bool isRadarAllowed() override;
    int getRelativeGateMode() override;
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override;
    int getScaleLabelOffset() override;
    int getNumericOffset() override;
};
