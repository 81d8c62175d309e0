/*
 * Labels the monitoring pair and gives its inputs fixed hardware numbers in place of Domain's walk
 * over the boards.
 */
#include "monitoringdomain.h"

MonitoringDomain::MonitoringDomain(const QList<Board*>& boards)
    : Domain(QStringLiteral("monitoring"), boards)
{
}

QString MonitoringDomain::getLabel() const
{
    return QStringLiteral("Monitoring");
}

QString MonitoringDomain::getPhysicalChannelLabel(int channel) const
{
    // There is no range check: every channel other than 0 counts as the right one.
    return channel == 0 ? QStringLiteral("L") : QStringLiteral("R");
}

QString MonitoringDomain::getPhysicalShortChannelLabel(int channel) const
{
    return getPhysicalChannelLabel(channel);
}

bool MonitoringDomain::isDigital() const
{
    return true;
}

// The monitoring pair enters the FPGA at fixed hardware channels.
int MonitoringDomain::calculateAudioInputRouting(int channel)
{
    return channel == 0 ? 74 : 90;
}
