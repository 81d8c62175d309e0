/*
 * Stores an entry's name and size, and its cover as separate pixels.
 */
#include "ovconf/coverlistitembase.h"

CoverListItemBase::CoverListItemBase(const QString& name, const QSize& defaultSize)
    : m_name(name)
    , m_defaultSize(defaultSize)
{
}

void CoverListItemBase::setCover(const QImage& cover)
{
    m_cover = cover.copy();
}
