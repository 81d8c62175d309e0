/*
 * Finds the family name for a font file and remembers the answer, so that Qt is asked to load a
 * file only on its first request.
 */
#include "resourcefont.h"

#include "application/debug.h"
#include "utility/resourcefile.h"

#include <QFontDatabase>
#include <QHash>

#include <cstdio>
#include <mutex>

namespace {

// Guards s_resolvedFontFamilies; a leaf lock.
std::mutex s_fontFamilyMutex;
// Font file -> family, also for the files found nowhere (empty family).
QHash<QString, QString> s_resolvedFontFamilies;

// Tries the file first, then the installed family, then gives up with a warning. Call it with
// s_fontFamilyMutex held, as resourceFontFamily does.
QString registerFontFamily(const char* fontFile, const char* installedFamily)
{
    const QString file = resourceFilePath(QString::fromLatin1(fontFile));
    const int id = file.isEmpty() ? -1 : QFontDatabase::addApplicationFont(file);
    const QStringList loaded = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (!loaded.isEmpty())
        return loaded.first();
    if (QFontDatabase::families().contains(QString::fromLatin1(installedFamily)))
        return QString::fromLatin1(installedFamily);
    printf("warning: font %s not found, text uses the system's default font\n", fontFile);
    return QString();
}

} // namespace

QString resourceFontFamily(const char* fontFile, const char* installedFamily)
{
    TRACE_FUNCTION();
    // Held through the registration too, so two threads asking for the same new file cannot both
    // load it.
    const std::lock_guard<std::mutex> locker(s_fontFamilyMutex);
    const QString key = QString::fromLatin1(fontFile);
    const auto found = s_resolvedFontFamilies.constFind(key);
    if (found != s_resolvedFontFamilies.constEnd())
        return *found;
    const QString family = registerFontFamily(fontFile, installedFamily);
    // An empty result is stored as well, so the warning appears once per file.
    s_resolvedFontFamilies.insert(key, family);
    return family;
}
