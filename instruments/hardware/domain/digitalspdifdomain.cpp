/*
 * Labels digital S/PDIF channels with the pair labels of DigitalDomain, while Domain does the
 * counting and routing, over the boards' digital channels because isDigital returns true.
 */
#include "digitalspdifdomain.h"

#include "hardware/domain/digitaldomain.h"

DigitalSpdifDomain::DigitalSpdifDomain(const QList<Board*>& boards)
    : Domain(QStringLiteral("digital SPDIF"), boards)
{
}

QString DigitalSpdifDomain::getLabel() const
{
    return QStringLiteral("Digital SPDIF");
}

QString DigitalSpdifDomain::getPhysicalChannelLabel(int channel) const
{
    return QStringLiteral("SPDIF ") + getPhysicalShortChannelLabel(channel);
}

QString DigitalSpdifDomain::getPhysicalShortChannelLabel(int channel) const
{
    return DigitalDomain::aesPairLabel(channel);
}

bool DigitalSpdifDomain::isDigital() const
{
    return true;
}
