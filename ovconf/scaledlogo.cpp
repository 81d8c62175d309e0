#include "ovconf/scaledlogo.h"

#include "utility/storedfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace {

const QSize s_logoBox(160, 90);

// Decodes the image at the size it is shown, so a huge picture is never held whole
// where its format allows; formats that decode whole stay within the reader's limit.
QImage readScaledLogo(const QString& path)
{
    StoredRead read = StoredRead::Unopened;
    QByteArray bytes = readStoredFile(path, StoredFileKind::Picture, &read);
    if (read != StoredRead::Read)
        return QImage();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(s_logoBox, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return image;
    return image.scaled(s_logoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

bool loadScaledLogo(const QString& path, QImage& logo, QLabel* view)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QImage image = readScaledLogo(path);
    if (image.isNull())
        return false;
    logo = image;
    if (view)
        view->setPixmap(QPixmap::fromImage(logo));
    return true;
}
