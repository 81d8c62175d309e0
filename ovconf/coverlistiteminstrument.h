#pragma once

#include "ovconf/coverlistitembase.h"

#include <QSize>
#include <QString>

// One instrument kind, in one orientation, that can be dragged onto the raster. The
// base's default size is its pixel size when dropped.
class CoverListItemInstrument : public CoverListItemBase
{
public:
    CoverListItemInstrument(const QString& name, const QString& internalName, const QString& iconFile,
                            const QString& previewFile, const QSize& minSize, const QSize& defaultSize,
                            bool horizontal);

    QString getInstrumentIconFileName() const { return m_iconFile; }
    QString getInstrumentPreviewFileName() const { return m_previewFile; }
    // The name the plug-in knows the kind by; a drop hands it over.
    QString getInstrumentInternalName() const { return m_internalName; }
    QSize getInstrumentMinSize() const { return m_minSize; }
    bool getInstrumentHorizontal() const { return m_horizontal; }

private:
    QString m_iconFile;
    QString m_previewFile;
    QString m_internalName;
    QSize m_minSize;
    bool m_horizontal = false;
};
