#pragma once

#include "hardware/domain/domain.h"

// The audio channels embedded in SDI, four per group: I-1 to I-4, II-1, ...
class SdiDomain : public Domain
{
public:
    explicit SdiDomain(const QList<Board*>& boards);

    QString getLabel() const override;
    QString getPhysicalChannelLabel(int channel) const override;
    QString getPhysicalShortChannelLabel(int channel) const override;
    bool isDigital() const override;
    int calculateFrequencyPhaseIndex(int channel) override;
    int calculateStatusIndex(int channel) override;
    int calculateHwStatusIndex(int channel) override;
};

// Roman numeral of 1 to 10; any other number in decimal.
QString getRomanNumeral(int number);
