/*
 * Keeps the words that Process puts after the program name, in the order they were added.
 */
#pragma once

#include <string>
#include <vector>

// Ordered argument list for Process, copied by value.
class StringList
{
public:
    StringList() = default;

    StringList& operator<<(const char* text);
    StringList& operator<<(const std::string& text);

    int size() const { return int(m_items.size()); }
    // Throws std::out_of_range outside the list; a negative index becomes a huge size_t and throws
    // too.
    const std::string& at(int index) const { return m_items.at(size_t(index)); }
    std::vector<std::string>::const_iterator begin() const { return m_items.begin(); }
    std::vector<std::string>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<std::string> m_items;
};
