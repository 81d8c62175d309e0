#include "ovconf/ovconfapp.h"

#include "ovconf/mainovconfwindow.h"
#include "ovconf/modalmessage.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/settings.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr int s_helpAttempts = 2;

// The help pages of a language; a page missing there is not taken from another language.
QString helpFolder(const QString& language)
{
    return PlatformPaths::programFolder() + QStringLiteral("/../Resources/vantrelfs/language/") + language
        + QStringLiteral("/help/");
}

QString currentLanguage()
{
    return g_Settings ? g_Settings->getLanguage() : QStringLiteral("en");
}

void showHelpFileMessage(const QString& text)
{
    showModalMessage(QMessageBox::Information, OvConfApp::tr("Can't find helpfile."), text, QMessageBox::Ok);
}

} // namespace

// The first attempt asks for the page of what has the focus, the second for the page of
// the whole screen.
void OvConfApp::showHelp()
{
    for (int attempt = 0; attempt < s_helpAttempts; ++attempt) {
        if (auto* window = qobject_cast<MainOvConfWindow*>(m_mainWindow))
            m_helpPage = window->getCurrentHelpPage(attempt == 1);
        const QFileInfo page(helpFolder(currentLanguage()) + m_helpPage);
        qDebug().noquote() << page.absoluteFilePath();
        // A folder is no page: without a page name the help folder itself would open.
        if (page.isFile()) {
            // Built from the local path, so that spaces and "#" in the bundle's path survive.
            const QUrl address = QUrl::fromLocalFile(QDir::cleanPath(page.absoluteFilePath()));
            if (!QDesktopServices::openUrl(address))
                showHelpFileMessage(page.canonicalFilePath());
            return;
        }
        if (qEnvironmentVariableIsSet("QOR_HELP_DEBUG")) {
            qDebug().noquote() << page.absoluteFilePath();
            showHelpFileMessage(page.absoluteFilePath());
        }
    }
}
