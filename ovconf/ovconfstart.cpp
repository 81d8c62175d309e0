#include "ovconf/ovconfstart.h"

#include "ovconf/mainovconfwindow.h"
#include "ovconf/nofocusstyle.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/fontsubstitution.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/settings.h"
#include "ovconf/translations.h"
#include "ovconf/windowplacement.h"

// Outside any namespace, as the resource initialiser must be.
void registerOvConfResources()
{
    Q_INIT_RESOURCE(ovconf);
}

std::unique_ptr<MainOvConfWindow> startConfigurator(OvConfApp& app)
{
    appTitle = QStringLiteral("Pravik PK2 - 3.50");
    QCoreApplication::setOrganizationName(QStringLiteral("QOR"));
    QCoreApplication::setApplicationName(QStringLiteral("Pravik PK2 - 1.0"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("QOR"));
    initSettings();
    installFontSubstitutes(PlatformPaths::fontFolder());
    installTranslators(languageFolder(g_Settings->getLanguage()));
    g_bFullScreenMode = g_Settings->isFullScreen();
    app.setTempConfigPath(g_Settings->getTempPath());
    app.setConfigRootPath(g_Settings->getConfigRootPath());
    app.setCurrentConfigPath(g_Settings->getLastConfigPath(), g_Settings->getLastIsHardware());
    bool storedRectValid = false;
    const QRect storedRect = g_Settings->getWindowRect(&storedRectValid);

    auto window = std::make_unique<MainOvConfWindow>();
    app.setMainWindow(window.get());
    QApplication::setStyle(new NoFocusStyle(window.get()));
    window->setPresetTab();
    if (g_bFullScreenMode) {
        window->showFullScreen();
    } else {
        window->show();
        if (storedRectValid)
            window->move(windowPlacement(storedRect, window->rect(), window->geometry(), window->frameGeometry()));
    }
    app.LoadPreset(app.getLastLoadedPreset());
    return window;
}
