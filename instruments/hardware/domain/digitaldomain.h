#pragma once

#include "hardware/domain/domain.h"

// The AES/EBU channels of its boards, labelled by pair: 1a, 1b, 2a, ...
class DigitalDomain : public Domain
{
public:
    explicit DigitalDomain(const QList<Board*>& boards);

    QString getLabel() const override;
    QString getPhysicalChannelLabel(int channel) const override;
    QString getPhysicalShortChannelLabel(int channel) const override;
    bool isDigital() const override;
    int calculateAudioOutputRouting(int channel) override;

    // Channel pair number and side: 0 -> "1a", 1 -> "1b", 2 -> "2a".
    static QString aesPairLabel(int channel);
};
