#include "utility/unknownxmlelements.h"

#include "utility/fastxml.h"

#include <algorithm>

UnknownXmlElements::UnknownXmlElements() = default;

UnknownXmlElements::~UnknownXmlElements() = default;

// Kept in the order of their indexes, so that inserting them one after the other
// gives each its old place.
void UnknownXmlElements::keep(const XmlNode* parent, int index)
{
    const XmlNode* element = parent ? parent->getChild(index) : nullptr;
    if (!element)
        return;
    const auto place = std::upper_bound(m_kept.begin(), m_kept.end(), index,
                                        [](int wanted, const Kept& kept) { return wanted < kept.index; });
    m_kept.insert(place, Kept{index, std::unique_ptr<XmlNode>(xmlCopyTree(element, nullptr))});
}

void UnknownXmlElements::insertInto(XmlNode* parent) const
{
    if (!parent)
        return;
    for (const Kept& kept : m_kept)
        parent->insertChild(kept.index, xmlCopyTree(kept.element.get(), parent));
}

void UnknownXmlElements::clear()
{
    m_kept.clear();
}
