/*
 * Declares the domain that labels analog channels and reports itself as not digital, leaving the
 * rest to Domain.
 */
#pragma once

#include "hardware/domain/domain.h"

// The analog channels of its boards.
class AnalogDomain : public Domain
{
public:
    explicit AnalogDomain(const QList<Board*>& boards);

    QString getLabel() const override;
    QString getPhysicalChannelLabel(int channel) const override;
    QString getPhysicalShortChannelLabel(int channel) const override;
    bool isDigital() const override;
};
