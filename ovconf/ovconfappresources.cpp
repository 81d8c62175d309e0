#include "ovconf/ovconfapp.h"

#include "ovconf/modalmessage.h"

#include "utility/storedfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

// The name as it stands when such a file exists, else the name appended to the default
// resource folder unchanged (a leading "/" doubles the separator, which is harmless).
// The second choice is not tested: the loaders report what does not load.
QString resolveRessourceName(const QString& name)
{
    if (QFileInfo::exists(name))
        return name;
    return defaultPath + name;
}

} // namespace

QString OvConfApp::getAppFile(const QString& name) const
{
    const QString chosen = resolveRessourceName(name);
    const QFileInfo info(chosen);
    qDebug().noquote() << info.absoluteFilePath() + QStringLiteral(" : ") + chosen;
    if (info.exists())
        return info.absoluteFilePath();
    showModalMessage(QMessageBox::Warning, tr("Warning"),
                     tr("Could not find template. Please reinstall Pravik PK2 to make sure it exists. "),
                     QMessageBox::Ok);
    return QString();
}

QIcon OvConfApp::loadRessourceIcon(const QString& name) const
{
    const QPixmap pixmap = loadRessourcePixmap(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap OvConfApp::loadRessourcePixmap(const QString& name) const
{
    return QPixmap(resolveRessourceName(name));
}

QImage OvConfApp::loadRessourceImage(const QString& name) const
{
    const QImage image = readStoredImage(resolveRessourceName(name));
    if (image.isNull())
        qDebug().noquote() << QStringLiteral("Can't load ") + name + QStringLiteral(" (") + defaultPath
                + QLatin1Char(')');
    return image;
}

QString OvConfApp::loadStyleSheet(const QString& name) const
{
    QFile file(resolveRessourceName(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
