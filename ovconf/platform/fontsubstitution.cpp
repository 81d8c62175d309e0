/*
 * Registers the bundled font files with Qt, then maps the substituted family names to the bundled
 * family. A face that fails to load makes the result false, yet the other face and the
 * substitutions still go ahead.
 */
#include "ovconf/platform/fontsubstitution.h"

#include <QDebug>
#include <QFont>
#include <QFontDatabase>

namespace {

static const char* const s_bundledFaces[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
static const char* const s_substitutedFamilies[] = {"Arial", "Arial Black", "verdana"};
const char* const s_bundledFamily = "Liberation Sans";

} // namespace

bool installFontSubstitutes(const QString& fontFolder)
{
    bool loaded = true;
    for (const char* face : s_bundledFaces) {
        const QString path = fontFolder + QLatin1Char('/') + QLatin1String(face);
        // Ids start at 0; -1 means failure.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            qDebug().noquote() << "Can't load font" << path;
            loaded = false;
        }
    }
    for (const char* family : s_substitutedFamilies)
        QFont::insertSubstitution(QLatin1String(family), QLatin1String(s_bundledFamily));
    return loaded;
}
