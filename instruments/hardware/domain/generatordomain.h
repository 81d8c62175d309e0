/*
 * Declares the domain that supplies the generator's channel names and leaves channel counts,
 * hardware numbers and routing to Domain.
 */
#pragma once

#include "hardware/domain/domain.h"

// The internal generator's eight channels.
class GeneratorDomain : public Domain
{
public:
    explicit GeneratorDomain(const QList<Board*>& boards);

    QString getLabel() const override;
    QString getPhysicalChannelLabel(int channel) const override;
    QString getPhysicalShortChannelLabel(int channel) const override;
    bool isDigital() const override;
};
