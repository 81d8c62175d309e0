#pragma once

#include "testpaths.h"

#include "instrumentview/movingcoilframe.h"
#include "menubase/image.h"

#include <QImage>
#include <QString>

// The moving-coil dial faces as the image cache hands them out while the object lives:
// the shipped ones, or the given picture for both (a null picture: both files missing,
// as the cache keeps a file it could not read). GUI thread only.
class CachedMovingCoilFaces
{
public:
    CachedMovingCoilFaces()
    {
        put(false, shippedFace(false));
        put(true, shippedFace(true));
    }
    explicit CachedMovingCoilFaces(const QImage& picture)
    {
        put(false, picture);
        put(true, picture);
    }
    ~CachedMovingCoilFaces()
    {
        g_menuImages.remove(MovingCoilFrame::pictureFile(false));
        g_menuImages.remove(MovingCoilFrame::pictureFile(true));
    }
    CachedMovingCoilFaces(const CachedMovingCoilFaces&) = delete;
    CachedMovingCoilFaces& operator=(const CachedMovingCoilFaces&) = delete;

    // The face as the resource tree holds it.
    static QImage shippedFace(bool vu)
    {
        const QString file = QStringLiteral("resources/vantrelfs/") + MovingCoilFrame::pictureFile(vu).mid(3);
        return QImage(TestSupport::sourcePath(file.toUtf8().constData())).convertToFormat(QImage::Format_ARGB32);
    }

private:
    static void put(bool vu, const QImage& picture) { g_menuImages.insert(MovingCoilFrame::pictureFile(vu), picture); }
};
