#include "stringlist.h"

#include "application/debug.h"

StringList& StringList::operator<<(const char* text)
{
    FunctionTracer tracer("qor-crypt/stringlist.cpp", "operator<<");
    m_items.emplace_back(text ? text : "");
    return *this;
}

StringList& StringList::operator<<(const std::string& text)
{
    FunctionTracer tracer("qor-crypt/stringlist.cpp", "operator<<");
    m_items.push_back(text);
    return *this;
}
