/*
 * Names analog channels by number, counting from one for the user while the code counts from zero.
 */
#include "analogdomain.h"

AnalogDomain::AnalogDomain(const QList<Board*>& boards)
    : Domain(QStringLiteral("analog"), boards)
{
}

QString AnalogDomain::getLabel() const
{
    return QStringLiteral("Analog");
}

QString AnalogDomain::getPhysicalChannelLabel(int channel) const
{
    return QStringLiteral("Analog ") + getPhysicalShortChannelLabel(channel);
}

QString AnalogDomain::getPhysicalShortChannelLabel(int channel) const
{
    // Channel 0 becomes "1", and the long label "Analog 1".
    return QString::number(channel + 1);
}

bool AnalogDomain::isDigital() const
{
    return false;
}
