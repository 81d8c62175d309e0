/*
 * Initialises the name attribute in the constructor, so subclasses find it ready.
 */
#include "utility/namedobject.h"

#include "application/debug.h"

NamedObject::NamedObject()
{
    TRACE_FUNCTION();
    m_name.init(nullptr, QStringLiteral("Name"), QT_TRANSLATE_NOOP("Settings", "Name"), QString());
}

NamedObject::~NamedObject()
{
}
