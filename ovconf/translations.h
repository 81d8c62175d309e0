#pragma once

#include <QString>
#include <QTranslator>

// The plug-in's catalogue, Qt's own and the configurator's.
extern QTranslator g_myappTranslator;
extern QTranslator g_qtTranslator;
extern QTranslator g_pravikTranslator;

// The bundle's folder of one language's catalogues and help pages, ending in "/".
QString languageFolder(const QString& language);
// Loads and installs the three catalogues of a language folder. Each is reported on
// the standard output, loaded or not; one that cannot be loaded stays uninstalled.
void installTranslators(const QString& folder);
