/*
 * Declares the monitoring domain, which besides its labels replaces the input routing of Domain.
 */
#pragma once

#include "hardware/domain/domain.h"

// The monitoring input pair, left and right.
class MonitoringDomain : public Domain
{
public:
    explicit MonitoringDomain(const QList<Board*>& boards);

    QString getLabel() const override;
    QString getPhysicalChannelLabel(int channel) const override;
    QString getPhysicalShortChannelLabel(int channel) const override;
    bool isDigital() const override;
    // Does not depend on the boards, so 255 for a missing channel never occurs here.
    int calculateAudioInputRouting(int channel) override;
};
