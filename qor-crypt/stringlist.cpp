/*
 * Appends arguments in call order, each call returning the list so that calls chain.
 */
#include "stringlist.h"

#include "application/debug.h"

StringList& StringList::operator<<(const char* text)
{
    TRACE_FUNCTION();
    // Null becomes an empty argument; std::string must not be built from null.
    m_items.emplace_back(text ? text : "");
    return *this;
}

StringList& StringList::operator<<(const std::string& text)
{
    TRACE_FUNCTION();
    m_items.push_back(text);
    return *this;
}
