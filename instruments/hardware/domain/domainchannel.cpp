/*
 * Stores one routing entry; the source domain is referred to, never deleted.
 */
#include "domainchannel.h"

DomainChannel::DomainChannel(Domain* domain, int domainIndex)
    : m_domain(domain)
    , m_domainIndex(domainIndex)
{
}

DomainChannel::~DomainChannel() = default;
