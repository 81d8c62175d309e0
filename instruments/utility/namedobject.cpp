#include "utility/namedobject.h"

#include "application/debug.h"

NamedObject::NamedObject()
{
    TRACE_FUNCTION();
    m_name.init(nullptr, QStringLiteral("Name"), QStringLiteral("Name"), QString());
}

NamedObject::~NamedObject()
{
}
