#pragma once

#include "hardware/domain/domain.h"

// The S/PDIF channels of its boards, labelled by pair like the AES channels.
class DigitalSpdifDomain : public Domain
{
public:
    explicit DigitalSpdifDomain(const QList<Board*>& boards);

    QString getLabel() const override;
    QString getPhysicalChannelLabel(int channel) const override;
    QString getPhysicalShortChannelLabel(int channel) const override;
    bool isDigital() const override;
};
