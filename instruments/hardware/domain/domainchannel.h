#pragma once

class Domain;

// One output channel's source: a channel of a domain, or index -1 for none.
class DomainChannel
{
public:
    DomainChannel(Domain* domain, int domainIndex);
    virtual ~DomainChannel();

    Domain* getDomain() const { return m_domain; }
    void setDomain(Domain* domain) { m_domain = domain; }
    int getDomainIndex() const { return m_domainIndex; }
    void setDomainIndex(int domainIndex) { m_domainIndex = domainIndex; }

private:
    Domain* m_domain;
    int m_domainIndex;
};
