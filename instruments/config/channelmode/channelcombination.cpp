/*
 * Turns channel labels into indices through the borrowed mode and offers the collected indices as
 * a bit mask or as display text. addChannel fills the list through getIndex, and the mask and the
 * joined label are worked out from that list on each call. The mode must outlive the object,
 * because lookups go through its pointer.
 */
#include "config/channelmode/channelcombination.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/channelmode/channelmode.h"

#include <QStringList>

#include <cstdio>

ChannelCombination::ChannelCombination(const ChannelMode* mode, const QString& name)
    : m_mode(mode)
    , m_name(name)
{
}

void ChannelCombination::addChannel(const char* label)
{
    TRACE_FUNCTION();
    m_channels.append(getIndex(label));
}

int ChannelCombination::getIndex(const char* label) const
{
    TRACE_FUNCTION();
    // Without a mode any label maps to 0; a null label is replaced for printing because %s needs a
    // valid string.
    if (!m_mode) {
        std::printf("warning: logical channel not found: %s\n", label ? label : "");
        return 0;
    }
    return m_mode->getChannelIndex(QString::fromUtf8(label));
}

int ChannelCombination::getBitmask() const
{
    TRACE_FUNCTION();
    unsigned int mask = 0;
    // The shift is unsigned so that bit 31 is well defined; channels 0 and 2 give 1 | 4 = 5.
    for (int index : m_channels)
        mask |= 1u << (unsigned(index) % 32u);
    return int(mask);
}

// Without a group there are no user labels to join.
QString ChannelCombination::getLabel(AudioGroup* group) const
{
    TRACE_FUNCTION();
    if (!m_name.isEmpty())
        return m_name;
    if (!group)
        return QString();
    QStringList labels;
    for (int index : m_channels)
        labels.append(group->getUserChannelLabel(index));
    return labels.join(QLatin1Char('+'));
}
