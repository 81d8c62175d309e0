#include "sdidomain.h"

SdiDomain::SdiDomain(const QList<Board*>& boards)
    : Domain(QStringLiteral("sdi"), boards)
{
}

QString SdiDomain::getLabel() const
{
    return QStringLiteral("SDI");
}

QString SdiDomain::getPhysicalChannelLabel(int channel) const
{
    return QStringLiteral("SDI ") + getPhysicalShortChannelLabel(channel);
}

QString SdiDomain::getPhysicalShortChannelLabel(int channel) const
{
    return getRomanNumeral(channel / 4 + 1) + QLatin1Char('-') + QString::number(channel % 4 + 1);
}

bool SdiDomain::isDigital() const
{
    return true;
}

// The first 16 channels share one SDI receiver's status, the others the next.
int SdiDomain::calculateFrequencyPhaseIndex(int channel)
{
    return channel < 16 ? 8 : 9;
}

// SDI status blocks follow the 16 AES receivers' blocks of 32 bytes.
int SdiDomain::calculateStatusIndex(int channel)
{
    return channel * 32 + 512;
}

int SdiDomain::calculateHwStatusIndex(int channel)
{
    return channel + 16;
}

QString getRomanNumeral(int number)
{
    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    if (number < 1 || number > 10)
        return QString::number(number);
    return QString::fromLatin1(numerals[number - 1]);
}
