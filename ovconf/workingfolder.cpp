#include "ovconf/workingfolder.h"

#include "ovconf/platform/filelayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// Everything the configurator puts into a working folder: the configuration's items, as
// the copies of a configuration and of the meter's bring them, and the logo the new-preset
// dialog hands to the preset page.
static const char* const s_ownItems[] = {
    "global.xml",
    "logo.png",
    "TempLogo.png",
    "ov5h",
    "ov5v",
};

const QFileDevice::Permissions s_userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString translated(const char* text)
{
    return QCoreApplication::translate("WorkingFolder", text);
}

// An own item, or what a write of one leaves when it is cut short: its temporary file
// ("global.xml.Ab12Cd") or a hidden copy prepared beside it (".global.xml.new-1f").
bool isOwnItem(const QString& name)
{
    for (const char* item : s_ownItems) {
        const QString own = QLatin1String(item);
        if (name.compare(own, Qt::CaseInsensitive) == 0 || name.startsWith(own + QLatin1Char('.'), Qt::CaseInsensitive)
            || name.startsWith(QLatin1Char('.') + own + QLatin1Char('.'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Why the path cannot be a private folder of the user's: a link or another user's folder
// could hand the configuration to someone else.
QString placeRefusal(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return translated("it is not an absolute path");
    FileLayer& layer = FileLayer::instance();
    switch (layer.kind(path)) {
    case FileLayer::Missing:
        return QString();
    case FileLayer::Link:
        return translated("it is a link");
    case FileLayer::Folder:
        return layer.isOwnedByUser(path) ? QString() : translated("it belongs to another user");
    default:
        return translated("it is not a folder");
    }
}

QString contentRefusal(const QString& path)
{
    for (const FileLayer::Entry& entry : FileLayer::instance().entries(path, true)) {
        if (!isOwnItem(entry.name))
            return translated("it holds \"%1\", which the Pravik does not put there").arg(entry.name);
    }
    return QString();
}

} // namespace

QString WorkingFolder::folderName()
{
    return QStringLiteral("QOR-TMP");
}

QString WorkingFolder::refusalReason(const QString& path)
{
    const QString place = placeRefusal(path);
    if (!place.isEmpty())
        return place;
    if (QFileInfo(path).fileName() != folderName())
        return translated("its name is not %1").arg(folderName());
    return contentRefusal(path);
}

WorkingFolder::Preparation WorkingFolder::prepare(const QString& path)
{
    if (!placeRefusal(path).isEmpty())
        return Preparation::Refused;
    FileLayer& layer = FileLayer::instance();
    if (layer.kind(path) == FileLayer::Folder)
        return Preparation::Ready;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !layer.makeFolder(path, s_userOnly))
        return Preparation::NotCreated;
    return Preparation::Ready;
}

QString WorkingFolder::keepUnsaved(const QString& path, const QDateTime& when)
{
    const QString stem = QFileInfo(path).absolutePath() + QLatin1Char('/') + folderName() + QStringLiteral(" unsaved ")
        + when.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    FileLayer& layer = FileLayer::instance();
    const QString kept = layer.freePath(stem);
    if (!layer.rename(path, kept)) {
        qDebug().noquote() << "Could not keep the unsaved changes of" << path << "as" << kept;
        return QString();
    }
    return kept;
}
