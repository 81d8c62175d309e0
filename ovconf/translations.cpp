/*
 * Loads three catalogues into global translators and installs them in the application.
 * languageFolder builds a path that ends in a slash, and installTranslators appends file stems to
 * it as plain text, so a folder passed without that slash names the wrong files.
 */
#include "ovconf/translations.h"

#include "ovconf/platform/platformpaths.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

QTranslator g_myappTranslator;
QTranslator g_qtTranslator;
QTranslator g_pravikTranslator;

namespace {

// Qt's own texts of the standard buttons that the configurator's dialogs and message
// boxes show, marked here so that the configurator's catalogue carries them too.
[[maybe_unused]] const char* const s_standardButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Help"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
};

void installCatalogue(QTranslator& translator, const QString& path)
{
    // Removed first, so that a failed load leaves this translator uninstalled and a repeated call
    // for another language does not install the same object twice.
    QCoreApplication::removeTranslator(&translator);
    const QByteArray printable = path.toLocal8Bit();
    if (!translator.load(path)) {
        std::printf("failed loading language file: %s\n", printable.constData());
        std::fflush(stdout);
        return;
    }
    std::printf("language file loaded: %s\n", printable.constData());
    std::fflush(stdout);
    QCoreApplication::installTranslator(&translator);
}

} // namespace

QString languageFolder(const QString& language)
{
    return PlatformPaths::programFolder() + QStringLiteral("/../Resources/vantrelfs/language/") + language
        + QLatin1Char('/');
}

void installTranslators(const QString& folder)
{
    // Order matters: Qt asks the translator installed last first, so for a text found in several
    // catalogues pravikpk2 wins over qt_, and qt_ over instruments.
    installCatalogue(g_myappTranslator, folder + QStringLiteral("instruments"));
    installCatalogue(g_qtTranslator, folder + QStringLiteral("qt_") + QLocale::system().name());
    installCatalogue(g_pravikTranslator, folder + QStringLiteral("pravikpk2"));
}
