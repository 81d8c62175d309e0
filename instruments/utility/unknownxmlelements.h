#pragma once

#include <memory>
#include <vector>

class XmlNode;

// Elements that a loader does not understand (written by another system, say),
// kept whole with their places among their siblings, so that saving puts them back
// where they were and a load followed by a save loses nothing. They are never
// interpreted. Copying, writing and deleting them costs no stack, whatever their depth.
class UnknownXmlElements
{
public:
    UnknownXmlElements();
    ~UnknownXmlElements();
    UnknownXmlElements(const UnknownXmlElements&) = delete;
    UnknownXmlElements& operator=(const UnknownXmlElements&) = delete;

    // Keeps a copy of the child of parent at index.
    void keep(const XmlNode* parent, int index);
    // Inserts copies of the kept elements into parent, in the order of their old
    // indexes, each at its old index or at the end when parent now has fewer children.
    void insertInto(XmlNode* parent) const;
    void clear();
    bool isEmpty() const { return m_kept.empty(); }
    int count() const { return int(m_kept.size()); }

private:
    struct Kept
    {
        int index;
        std::unique_ptr<XmlNode> element;
    };

    std::vector<Kept> m_kept;
};
