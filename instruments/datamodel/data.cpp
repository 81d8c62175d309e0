/*
 * Saves and loads a settings object by handing the XML node to its attributes in registration
 * order.
 */
#include "datamodel/data.h"

#include "application/debug.h"
#include "datamodel/attribute.h"

Data::Data()
{
}

Data::~Data()
{
}

void Data::save(XmlNode* node)
{
    TRACE_FUNCTION();
    for (Attribute* attribute : m_attributes)
        attribute->save(node);
}

void Data::load(const XmlNode* node)
{
    TRACE_FUNCTION();
    for (Attribute* attribute : m_attributes)
        attribute->load(node);
}

Data& Data::operator=(const Data& other)
{
    Q_UNUSED(other);
    return *this;
}

void Data::addAttribute(Attribute* attribute)
{
    // Only the pointer is kept, so the attribute must stay alive while the list is used.
    m_attributes.append(attribute);
}
