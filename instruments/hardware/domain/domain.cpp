/*
 * Lines up the channels of several boards as one run of channel numbers, in the order of m_boards,
 * and translates them to hardware numbers. The subclass's isDigital decides which of a board's
 * counts and offsets are used. The output routing is a list with one owned entry per output
 * channel; it stays empty until initDefaultOutputRouting fills it, and the setters and
 * loadOutputRouting only change entries that exist. Saved routing refers to source domains by
 * object name and to outputs by position.
 */
#include "domain.h"

#include "application/debug.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domainchannel.h"
#include "hardware/hardwaresimulated.h"
#include "utility/fastxml.h"

#include <cstdio>

namespace {

// Inputs and outputs have different "none" values, so a result must be tested against the value of
// the function that gave it.
constexpr int NoInputRouting = 255;
constexpr int NoOutputRouting = -1;
constexpr int NoHwStatusIndex = -1;
constexpr int ReceiversPerSlot = 8;
constexpr int StatusBlockSize = 32;

} // namespace

// The routing can't be built here: counting the outputs calls isDigital, which is pure virtual
// until the subclass is constructed.
Domain::Domain(const QString& objectName, const QList<Board*>& boards)
    : m_boards(boards)
{
    TRACE_FUNCTION();
    setObjectName(objectName);
}

Domain::~Domain()
{
    // Only the entries are deleted; the boards belong to others.
    deleteOutputRouting();
}

void Domain::deleteOutputRouting()
{
    qDeleteAll(m_outputRouting);
    // qDeleteAll leaves the deleted pointers in the list, so it must be emptied before anyone
    // reads or refills it.
    m_outputRouting.clear();
}

int Domain::boardInputCount(const Board* board) const
{
    return isDigital() ? board->getDigitalInputChannelCount() : board->getAnalogInputChannelCount();
}

int Domain::boardOutputCount(const Board* board) const
{
    return isDigital() ? board->getDigitalOutputChannelCount() : board->getAnalogOutputChannelCount();
}

// Walks the boards, taking each one's inputs off the channel number until the rest falls within a
// board. With two boards of eight inputs, channel 10 skips the first and becomes 2 plus the second
// board's offset.
int Domain::calculateAudioInputRouting(int channel)
{
    TRACE_FUNCTION();
    if (channel < 0)
        return NoInputRouting;
    for (const Board* board : m_boards) {
        const int count = boardInputCount(board);
        if (channel < count)
            return channel + (isDigital() ? board->getAudioInputDigitalOffset() : board->getAudioInputAnalogOffset());
        channel -= count;
    }
    return NoInputRouting;
}

// The same walk as for the inputs, but with output counts and offsets, which may differ on the
// same board.
int Domain::calculateAudioOutputRouting(int channel)
{
    TRACE_FUNCTION();
    if (channel < 0)
        return NoOutputRouting;
    for (const Board* board : m_boards) {
        const int count = boardOutputCount(board);
        if (channel < count)
            return channel + (isDigital() ? board->getAudioOutputDigitalOffset() : board->getAudioOutputAnalogOffset());
        channel -= count;
    }
    return NoOutputRouting;
}

int Domain::calculateFrequencyPhaseIndex(int channel)
{
    // Two neighbouring receivers share one index: 10 and 11 both give 5. The call is virtual, so a
    // subclass's own receiver numbering applies here too.
    return calculateHwStatusIndex(channel) / 2;
}

int Domain::calculateStatusIndex(int channel)
{
    // Receiver 3 has its block at byte 96.
    return calculateHwStatusIndex(channel) * StatusBlockSize;
}

// The basic model numbers its receivers like the channels; the other models by
// slot, eight receivers each.
int Domain::calculateHwStatusIndex(int channel)
{
    TRACE_FUNCTION();
    // This return comes before the range check, so here the channel number is passed on unchecked.
    if (!isOv68() && !isOv5Sdi())
        return channel;
    if (channel < 0)
        return NoHwStatusIndex;
    for (const Board* board : m_boards) {
        // Analog channels have no receiver, so an analog domain counts 0 on every board and ends
        // at -1.
        const int count = isDigital() ? board->getDigitalInputChannelCount() : 0;
        // The slot decides, not the position in the list: with eight-input boards in slots 0 and
        // 2, channel 10 is channel 2 of the second board and gives 2 + 16 = 18.
        if (channel < count)
            return channel + board->getSlot() * ReceiversPerSlot;
        channel -= count;
    }
    return NoHwStatusIndex;
}

int Domain::getInputChannelCount() const
{
    int count = 0;
    for (const Board* board : m_boards)
        count += boardInputCount(board);
    return count;
}

int Domain::getOutputChannelCount() const
{
    int count = 0;
    for (const Board* board : m_boards)
        count += boardOutputCount(board);
    return count;
}

QStringList Domain::getPhysicalInputChannelLabels() const
{
    QStringList labels;
    for (int channel = 0; channel < getInputChannelCount(); ++channel)
        labels.append(getPhysicalChannelLabel(channel));
    return labels;
}

QStringList Domain::getPhysicalInputShortChannelLabels() const
{
    QStringList labels;
    for (int channel = 0; channel < getInputChannelCount(); ++channel)
        labels.append(getPhysicalShortChannelLabel(channel));
    return labels;
}

QStringList Domain::getPhysicalOutputChannelLabels() const
{
    QStringList labels;
    for (int channel = 0; channel < getOutputChannelCount(); ++channel)
        labels.append(getPhysicalChannelLabel(channel));
    return labels;
}

QStringList Domain::getPhysicalOutputShortChannelLabels() const
{
    QStringList labels;
    for (int channel = 0; channel < getOutputChannelCount(); ++channel)
        labels.append(getPhysicalShortChannelLabel(channel));
    return labels;
}

QList<DomainChannel*> Domain::getInputDomainChannels() const
{
    // The list is a copy but its entries are still the domain's own; they are deleted when the
    // default routing is set again or the domain is destroyed.
    return m_outputRouting;
}

Domain* Domain::getInputDomain(int channel) const
{
    if (channel < 0 || channel >= m_outputRouting.size())
        return nullptr;
    return m_outputRouting.at(channel)->getDomain();
}

int Domain::getInputDomainIndex(int channel) const
{
    // An unknown channel gives 0, which is also a valid index; getInputDomain tells the two apart
    // by returning null.
    if (channel < 0 || channel >= m_outputRouting.size())
        return 0;
    return m_outputRouting.at(channel)->getDomainIndex();
}

void Domain::setInputDomain(int channel, Domain* source)
{
    TRACE_FUNCTION();
    if (channel < 0 || channel >= m_outputRouting.size() || !source)
        return;
    DomainChannel* entry = m_outputRouting.at(channel);
    entry->setDomain(source);
    // The old index belonged to the previous source and may be too high for the new one. Set the
    // domain first and the index afterwards, or the index is lost.
    entry->setDomainIndex(0);
}

// -1 passes the test on purpose: it unroutes the output.
void Domain::setInputDomainIndex(int channel, int index)
{
    TRACE_FUNCTION();
    if (channel < 0 || channel >= m_outputRouting.size())
        return;
    DomainChannel* entry = m_outputRouting.at(channel);
    // The limit is the input count of the source domain, not of this one, since an output may be
    // fed from another domain.
    if (!entry->getDomain() || index >= entry->getDomain()->getInputChannelCount())
        return;
    printf("setInputDomainIndex: channel: %i, domainIndex: %i\n", channel, index);
    entry->setDomainIndex(index);
}

// Every output starts fed by the domain's own inputs, wrapping around; a domain
// without inputs starts with every output unrouted.
void Domain::initDefaultOutputRouting()
{
    TRACE_FUNCTION();
    // The old entries go first, so a repeated call neither leaks nor appends to them. Entry
    // pointers handed out earlier become invalid.
    deleteOutputRouting();
    const int outputs = getOutputChannelCount();
    const int inputs = getInputChannelCount();
    // With 8 outputs and 2 inputs the sources run 0, 1, 0, 1 and so on.
    for (int output = 0; output < outputs; ++output)
        m_outputRouting.append(new DomainChannel(this, inputs > 0 ? output % inputs : -1));
}

void Domain::save(XmlNode* node)
{
    Q_UNUSED(node);
}

void Domain::load(const XmlNode* node)
{
    Q_UNUSED(node);
}

void Domain::saveOutputRouting(XmlNode* parent)
{
    TRACE_FUNCTION();
    if (!parent)
        return;
    XmlNode* element = xmlAddNode(parent, getObjectName());
    // The entries are written in channel order without a channel number, because loadOutputRouting
    // matches them by position.
    for (const DomainChannel* entry : m_outputRouting) {
        XmlNode* channel = xmlAddNode(element, QStringLiteral("DomainChannel"));
        const Domain* source = entry->getDomain();
        // An entry without a source still gets its element, so that the later ones keep their
        // position.
        xmlAddTextNode(channel, QStringLiteral("Name"), source ? source->getObjectName() : QString());
        xmlAddIntNode(channel, QStringLiteral("Index"), entry->getDomainIndex());
    }
}

// Children are taken by position, whatever their names; the index is stored as
// read, so readers of the routing check it against the source's channel count.
void Domain::loadOutputRouting(const XmlNode* node)
{
    TRACE_FUNCTION();
    if (!node)
        return;
    for (int channel = 0; channel < m_outputRouting.size(); ++channel) {
        // With fewer stored entries than outputs, the remaining outputs keep the routing they had.
        if (channel >= node->getChildCount())
            return;
        const XmlNode* child = node->getChild(channel);
        Domain* source = g_boardController.getDomainByName(xmlGetText(child, QStringLiteral("Name")));
        // An unknown source name leaves this output as it was, and the next child still goes to
        // the next output.
        if (!source)
            continue;
        DomainChannel* entry = m_outputRouting.at(channel);
        entry->setDomain(source);
        entry->setDomainIndex(xmlGetInt(child, QStringLiteral("Index")));
    }
}

void Domain::saveInfo(XmlNode* node)
{
    TRACE_FUNCTION();
    if (!node)
        return;
    xmlAddIntNode(node, QStringLiteral("InputChannelCount"), getInputChannelCount());
    xmlAddIntNode(node, QStringLiteral("OutputChannelCount"), getOutputChannelCount());
}

bool Domain::isCompatible(const XmlNode* node)
{
    TRACE_FUNCTION();
    // Having more channels than stored is fine: data saved with 8 inputs and 8 outputs fits a
    // domain with 16 of each, but not the other way round.
    return getInputChannelCount() >= xmlGetInt(node, QStringLiteral("InputChannelCount"))
        && getOutputChannelCount() >= xmlGetInt(node, QStringLiteral("OutputChannelCount"));
}
