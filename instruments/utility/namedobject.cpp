#include "utility/namedobject.h"

#include "application/debug.h"

NamedObject::NamedObject()
{
    FunctionTracer tracer("utility/namedobject.cpp", "NamedObject");
    m_name.init(nullptr, QStringLiteral("Name"), QStringLiteral("Name"), QString());
}

NamedObject::~NamedObject()
{
}
