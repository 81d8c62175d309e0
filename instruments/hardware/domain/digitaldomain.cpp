/*
 * Labels AES channels by pair and side, and picks their output routing according to the device
 * variant.
 */
#include "digitaldomain.h"

#include "application/debug.h"
#include "hardware/hardwaresimulated.h"

#include <QCoreApplication>

DigitalDomain::DigitalDomain(const QList<Board*>& boards)
    : Domain(QStringLiteral("digital"), boards)
{
}

QString DigitalDomain::getLabel() const
{
    return QCoreApplication::translate("DigitalDomain", "AES");
}

QString DigitalDomain::getPhysicalChannelLabel(int channel) const
{
    return QStringLiteral("AES ") + getPhysicalShortChannelLabel(channel);
}

QString DigitalDomain::getPhysicalShortChannelLabel(int channel) const
{
    return aesPairLabel(channel);
}

bool DigitalDomain::isDigital() const
{
    return true;
}

// The SDI variant's AES outputs follow the 16 SDI embedding channels, whatever
// their board's offset says.
int DigitalDomain::calculateAudioOutputRouting(int channel)
{
    TRACE_FUNCTION();
    // On this variant channel 0 goes to 16 and channel 3 to 19; other devices use the base class's
    // calculation.
    if (isOv5Sdi())
        return channel + 16;
    return Domain::calculateAudioOutputRouting(channel);
}

QString DigitalDomain::aesPairLabel(int channel)
{
    // Two channels share a number: channel 5 gives 5 / 2 + 1 = 3 and, being odd, "3b".
    return QString::number(channel / 2 + 1) + (channel % 2 == 0 ? QLatin1Char('a') : QLatin1Char('b'));
}
