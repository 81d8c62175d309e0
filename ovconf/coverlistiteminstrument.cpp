/*
 * Fills an instrument's record: name and default size go to the base, the rest stays here. The
 * image files are only named, not loaded.
 */
#include "ovconf/coverlistiteminstrument.h"

CoverListItemInstrument::CoverListItemInstrument(const QString& name, const QString& internalName,
                                                 const QString& iconFile, const QString& previewFile,
                                                 const QSize& minSize, const QSize& defaultSize, bool horizontal)
    : CoverListItemBase(name, defaultSize)
    , m_iconFile(iconFile)
    , m_previewFile(previewFile)
    , m_internalName(internalName)
    , m_minSize(minSize)
    , m_horizontal(horizontal)
{
}
