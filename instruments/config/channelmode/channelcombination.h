#pragma once

#include <QList>
#include <QString>

class AudioGroup;
class ChannelMode;

// A named set of logical channels of one channel mode, as the analysers and the
// vectorscope offer them. A plain value; the mode is borrowed from the preset manager.
class ChannelCombination
{
public:
    ChannelCombination(const ChannelMode* mode, const QString& name);

    // Appends the index of the labelled channel (0, with a warning, for an unknown label).
    void addChannel(const char* label);
    int getIndex(const char* label) const;
    // Bit (index modulo 32) set for every channel.
    int getBitmask() const;
    // The name, or the group's user labels of the channels joined by "+".
    QString getLabel(AudioGroup* group) const;

    QList<int> getChannels() const { return m_channels; }
    const ChannelMode* getChannelMode() const { return m_mode; }
    QString getName() const { return m_name; }

private:
    QList<int> m_channels;
    const ChannelMode* m_mode;
    QString m_name;
};
