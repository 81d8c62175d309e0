#pragma once

#include "utility/namedobject.h"

#include <QList>
#include <QString>
#include <QStringList>

class Board;
class DomainChannel;
class XmlNode;

// One family of audio channels formed by the channels of its boards, addressed by
// index, and the routing of its output channels. Its object name is its persistent
// name. It refers to its boards and owns its routing entries. No lock: domains are
// built, routed and read on the GUI thread.
class Domain : public NamedObject
{
public:
    Domain(const QString& objectName, const QList<Board*>& boards);
    ~Domain() override;
    Domain(const Domain&) = delete;
    Domain& operator=(const Domain&) = delete;

    virtual QString getLabel() const = 0;
    virtual QString getPhysicalChannelLabel(int channel) const = 0;
    virtual QString getPhysicalShortChannelLabel(int channel) const = 0;
    // Whether the domain counts its boards' digital or analog channels.
    virtual bool isDigital() const = 0;
    // Hardware input channel number; 255 when no board has the channel.
    virtual int calculateAudioInputRouting(int channel);
    // Hardware output channel number; -1 when no board has the channel.
    virtual int calculateAudioOutputRouting(int channel);
    virtual int calculateFrequencyPhaseIndex(int channel);
    // Byte offset of the channel's status block.
    virtual int calculateStatusIndex(int channel);
    // Receiver index in the hardware status table; -1 when no board has the channel.
    virtual int calculateHwStatusIndex(int channel);

    int getInputChannelCount() const;
    int getOutputChannelCount() const;
    QStringList getPhysicalInputChannelLabels() const;
    QStringList getPhysicalInputShortChannelLabels() const;
    QStringList getPhysicalOutputChannelLabels() const;
    QStringList getPhysicalOutputShortChannelLabels() const;

    // Output routing: the source domain and source index of each output channel.
    QList<DomainChannel*> getInputDomainChannels() const;
    Domain* getInputDomain(int channel) const;
    int getInputDomainIndex(int channel) const;
    void setInputDomain(int channel, Domain* source);
    void setInputDomainIndex(int channel, int index);
    void initDefaultOutputRouting();

    // A domain held by an audio group stores nothing of its own.
    void save(XmlNode* node);
    void load(const XmlNode* node);

    void saveOutputRouting(XmlNode* parent);
    void loadOutputRouting(const XmlNode* node);
    void saveInfo(XmlNode* node);
    bool isCompatible(const XmlNode* node);

private:
    int boardInputCount(const Board* board) const;
    int boardOutputCount(const Board* board) const;
    void deleteOutputRouting();

    QList<Board*> m_boards;
    QList<DomainChannel*> m_outputRouting;
};
