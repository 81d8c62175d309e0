/*
 * Keeps the boards and domains that a subclass registers through addBoard, and serves lookups and
 * broadcasts from those two lists. After free() both are empty, so nothing is found or notified
 * until new objects are added. Output routing is stored per domain below one OutputRouting
 * element, and loading matches the children to domains by object name.
 */
#include "boardcontrollerbase.h"

#include "application/debug.h"
#include "hardware/board/board.h"
#include "hardware/board/sdiboard.h"
#include "hardware/domain/domain.h"
#include "utility/fastxml.h"

#include <cstdio>

namespace {

const XmlNode* childElementNamed(const XmlNode* parent, const QString& name)
{
    for (int i = 0; i < parent->getChildCount(); ++i) {
        const XmlNode* child = parent->getChild(i);
        // Text nodes are ruled out first, so a text equal to the name cannot pass for an element.
        if (!child->isText() && child->nameOrText() == name)
            return child;
    }
    return nullptr;
}

} // namespace

BoardControllerBase::BoardControllerBase() = default;

// Domains first: their routing entries refer to other domains, never to boards.
BoardControllerBase::~BoardControllerBase()
{
    qDeleteAll(m_domains);
    qDeleteAll(m_retiredDomains);
    qDeleteAll(m_boards);
    qDeleteAll(m_retiredBoards);
}

void BoardControllerBase::init()
{
}

void BoardControllerBase::free()
{
    TRACE_FUNCTION();
    // The pointers are copied before the list is cleared, since clear() alone would drop them
    // without deleting the objects.
    m_retiredDomains.append(m_domains);
    m_domains.clear();
    m_retiredBoards.append(m_boards);
    m_boards.clear();
}

AesReference BoardControllerBase::getAesReference(SyncRef ref)
{
    Q_UNUSED(ref);
    return AesReferenceInternal;
}

Board* BoardControllerBase::getBoard(int index) const
{
    if (index < 0 || index >= m_boards.size())
        return nullptr;
    return m_boards.at(index);
}

int BoardControllerBase::getBoardCount() const
{
    return int(m_boards.size());
}

QList<Domain*> BoardControllerBase::getDomains() const
{
    return m_domains;
}

Domain* BoardControllerBase::getDomainByName(const QString& name) const
{
    TRACE_FUNCTION();
    for (Domain* domain : m_domains) {
        if (domain->getObjectName() == name)
            return domain;
    }
    printf("Couldn't find domain %s!\n", name.toLocal8Bit().constData());
    return nullptr;
}

int BoardControllerBase::getDigitalInputsWithoutSDI() const
{
    TRACE_FUNCTION();
    int count = 0;
    for (const Board* board : m_boards) {
        // Sums reference inputs, not audio channels, and leaves out only SdiBoard and classes
        // derived from it.
        if (!dynamic_cast<const SdiBoard*>(board))
            count += board->getReferenceCount();
    }
    return count;
}

void BoardControllerBase::setAnalogGain(bool on)
{
    TRACE_FUNCTION();
    for (Board* board : m_boards)
        board->setAnalogGain(on);
}

void BoardControllerBase::onVsync()
{
    TRACE_FUNCTION();
    // Retired boards are no longer reached, so a temperature sensor on one is not updated from
    // here.
    for (Board* board : m_boards)
        board->onVsync();
}

void BoardControllerBase::saveOutputRouting(XmlNode* parent)
{
    TRACE_FUNCTION();
    if (!parent)
        return;
    XmlNode* routing = xmlAddNode(parent, QStringLiteral("OutputRouting"));
    for (Domain* domain : m_domains)
        domain->saveOutputRouting(routing);
}

void BoardControllerBase::loadOutputRouting(const XmlNode* parent)
{
    TRACE_FUNCTION();
    if (!parent)
        return;
    const XmlNode* routing = childElementNamed(parent, QStringLiteral("OutputRouting"));
    if (!routing)
        return;
    // Driven by the current domains: elements of unknown domains are ignored, and a domain without
    // an element keeps the routing it has.
    for (Domain* domain : m_domains) {
        const XmlNode* node = childElementNamed(routing, domain->getObjectName());
        if (node)
            domain->loadOutputRouting(node);
    }
}

void BoardControllerBase::addBoard(Board* board, Domain* domain)
{
    // The position in this list is the index getBoard() takes, so the order of the addBoard calls
    // matters.
    m_boards.append(board);
    if (domain)
        m_domains.append(domain);
}
