/*
 * Copies the five given values into the record, which has no setters to change them later.
 */
#include "ovconf/grouplist.h"

GroupList::GroupList(const QString& name, const QColor& colour, const QString& loudnessType, bool empty,
                     bool domainNotAllowed)
    : m_name(name)
    , m_colour(colour)
    , m_loudnessType(loudnessType)
    , m_empty(empty)
    , m_domainNotAllowed(domainNotAllowed)
{
}
