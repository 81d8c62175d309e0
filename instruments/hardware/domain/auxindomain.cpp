/*
 * Describes an input whose labels and routing are the same for every channel, so the channel
 * arguments are ignored.
 */
#include "auxindomain.h"

AuxInDomain::AuxInDomain(const QList<Board*>& boards)
    : Domain(QStringLiteral("AuxIn"), boards)
{
}

QString AuxInDomain::getLabel() const
{
    return QStringLiteral("Aux In");
}

QString AuxInDomain::getPhysicalChannelLabel(int channel) const
{
    Q_UNUSED(channel);
    return QStringLiteral("Aux In");
}

QString AuxInDomain::getPhysicalShortChannelLabel(int channel) const
{
    Q_UNUSED(channel);
    return QStringLiteral("Aux In");
}

bool AuxInDomain::isDigital() const
{
    return false;
}

// Replaces the base class's calculation: the result is 0 whatever the channel.
int AuxInDomain::calculateAudioInputRouting(int channel)
{
    Q_UNUSED(channel);
    return 0;
}
