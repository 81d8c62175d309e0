#pragma once

#include "ovconf/coverlistitembase.h"

#include <QImage>
#include <QString>

// One preset of the working folder as the preset page lists it.
class CoverListItemPreset : public CoverListItemBase
{
public:
    CoverListItemPreset(const QString& name, const QString& presetFile, const QString& previewFile, bool horizontal,
                        const QImage& logo);

    // The preset file's full path: the name in capitals and ".XML" in its orientation's folder.
    QString getPresetFileName() const { return m_presetFile; }
    // The preset's preview image: the preset file's path and ".png".
    QString getPresetPreviewFileName() const { return m_previewFile; }
    bool isHorizontal() const { return m_horizontal; }
    // Null when the preset has no logo of its own.
    QImage getPresetLogo() const { return m_logo; }

private:
    QString m_presetFile;
    QString m_previewFile;
    bool m_horizontal = false;
    QImage m_logo;
};
