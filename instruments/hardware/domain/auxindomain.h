/*
 * Declares a non-digital domain that, besides its labels, overrides the input routing; output
 * routing stays with Domain.
 */
#pragma once

#include "hardware/domain/domain.h"

// The auxiliary analog input.
class AuxInDomain : public Domain
{
public:
    explicit AuxInDomain(const QList<Board*>& boards);

    QString getLabel() const override;
    QString getPhysicalChannelLabel(int channel) const override;
    QString getPhysicalShortChannelLabel(int channel) const override;
    bool isDigital() const override;
    int calculateAudioInputRouting(int channel) override;
};
