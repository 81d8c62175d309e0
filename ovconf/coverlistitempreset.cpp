/*
 * Fills a preset's record; the base gets only the name, so the default size stays invalid.
 */
#include "ovconf/coverlistitempreset.h"

CoverListItemPreset::CoverListItemPreset(const QString& name, const QString& presetFile, const QString& previewFile,
                                         bool horizontal, const QImage& logo)
    : CoverListItemBase(name)
    , m_presetFile(presetFile)
    , m_previewFile(previewFile)
    , m_horizontal(horizontal)
    , m_logo(logo)
{
}
