/*
 * Names the generator's channels from a fixed table, while Domain counts and routes them as
 * digital channels of the boards.
 */
#include "generatordomain.h"

namespace {

// The generator's board has eight channels; others have no name.
QString generatorChannelName(int channel)
{
    static const char* const names[] = {"L", "R", "C", "LFE", "LS", "RS", "Left", "Right"};
    // The bound follows the table's size. Beyond it the short label is empty and the long one is
    // just the prefix; channel 3 gives "Generator LFE".
    if (channel < 0 || channel >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[channel]);
}

} // namespace

GeneratorDomain::GeneratorDomain(const QList<Board*>& boards)
    : Domain(QStringLiteral("generator"), boards)
{
}

QString GeneratorDomain::getLabel() const
{
    return QStringLiteral("Generator");
}

QString GeneratorDomain::getPhysicalChannelLabel(int channel) const
{
    return QStringLiteral("Generator ") + getPhysicalShortChannelLabel(channel);
}

QString GeneratorDomain::getPhysicalShortChannelLabel(int channel) const
{
    return generatorChannelName(channel);
}

bool GeneratorDomain::isDigital() const
{
    return true;
}
