/*
 * Connects the settings form to the stored settings and to the application object, either of which
 * may be absent. Language, full-screen choice and resets go straight from their slots to the
 * settings. The configuration root takes a longer path: the folder dialog only fills the text
 * field, and applyConfigRoot later checks that text, stores it or explains the refusal. The
 * destructor reports the full-screen choice through a queued signal.
 */
#include "ovconf/configuratorsettings.h"

#include "ovconf/modalmessage.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/settings.h"
#include "ovconf/workingfolder.h"
#include "ui_configuratorsettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

struct LanguageName
{
    const char* name;
    const char* code;
};

// The entries' texts in either language, compared ignoring case.
const LanguageName s_languageNames[] = {
    {"English", "en"},
    {"Englisch", "en"},
    {"German", "de"},
    {"Deutsch", "de"},
};

// The first match wins, so "DEUTSCH" gives "de"; an unlisted text gives an empty string, which the
// caller takes as nothing to store.
QString languageCode(const QString& text)
{
    for (const LanguageName& language : s_languageNames) {
        if (text.compare(QLatin1String(language.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(language.code);
    }
    return QString();
}

// A folder the selector can list and the operator can save into: the owner's
// permission bits count too, since a process running as root passes every access test.
bool isUsableFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isReadable() || !info.isWritable() || !info.isExecutable())
        return false;
    const QFileDevice::Permissions usable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // All three owner bits must be set: a folder with mode 0555 has read and execute but no write,
    // so the masked value differs and the folder is refused even to root.
    return (info.permissions() & usable) == usable;
}

// Why the folder cannot be the root: the working folder inside it would be listed and
// replaced as a configuration; a root inside the working folder would be emptied by the
// next copy of a configuration into it. Empty when it may be.
QString workingFolderRefusal(const QString& path)
{
    const QString working = g_App ? g_App->getTempConfigPath() : QString();
    switch (WorkingFolder::nesting(working, path)) {
    case WorkingFolder::Nesting::FolderInsideRoot:
        return ConfiguratorSettings::tr("%1 can't hold the configurations: the Pravik's working folder %2 lies inside "
                                        "it. Please choose another folder.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(working));
    case WorkingFolder::Nesting::RootInsideFolder:
        return ConfiguratorSettings::tr("%1 can't hold the configurations: it lies inside the Pravik's working folder "
                                        "%2. Please choose another folder.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(working));
    case WorkingFolder::Nesting::Apart:
        break;
    }
    return QString();
}

} // namespace

ConfiguratorSettings::ConfiguratorSettings(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ConfiguratorSettings)
{
    ui->setupUi(this);
    // setupUi has already connected the slots by name, so a change of state here runs
    // on_fullScreen_stateChanged, which writes back the value just read.
    ui->fullScreen->setChecked(g_Settings && g_Settings->isFullScreen());
    if (g_App)
        ui->lineEditConfRoot->setText(g_App->getConfigRootPath());
    ui->ResetPravikSettings->hide();
    addLanguages();
    // Queued because the signal is emitted from the destructor: the application handles it from
    // the event loop, when the page is no longer on the stack.
    if (g_App)
        connect(this, &ConfiguratorSettings::switchScreenMode, g_App, &OvConfApp::switchScreenMode,
                Qt::QueuedConnection);
}

ConfiguratorSettings::~ConfiguratorSettings()
{
    if (g_Settings)
        emit switchScreenMode(g_Settings->isFullScreen());
    delete ui;
}

void ConfiguratorSettings::addLanguages()
{
    ui->comboBoxLanguage->addItem(tr("English"));
    ui->comboBoxLanguage->addItem(tr("Deutsch"));
    const QString language = g_Settings ? g_Settings->getLanguage() : QString();
    // The indexes follow the order of the two addItem calls; a language other than "de" selects
    // English. Setting the index from code doesn't emit textActivated, so no restart message
    // appears.
    ui->comboBoxLanguage->setCurrentIndex(language == QLatin1String("de") ? 1 : 0);
}

bool ConfiguratorSettings::takeConfigRoot(const QString& path)
{
    // The usability test comes first, so the nesting test only sees an existing folder; an empty
    // refusal means the folder may be used.
    if (!isUsableFolder(path) || !g_App || !workingFolderRefusal(path).isEmpty())
        return false;
    g_App->setConfigRootPath(path);
    return true;
}

void ConfiguratorSettings::on_fullScreen_stateChanged(int state)
{
    // A partially checked box would count as off.
    if (g_Settings)
        g_Settings->setFullScreen(state == Qt::Checked);
}

bool ConfiguratorSettings::applyConfigRoot()
{
    const QString path = ui->lineEditConfRoot->text();
    // The order matters: an unchanged root passes without a test, so the dialog can still be
    // confirmed when the stored folder has become unusable. Only a different path reaches
    // takeConfigRoot, which also stores it.
    if (!g_App || path == g_App->getConfigRootPath() || takeConfigRoot(path))
        return true;
    // takeConfigRoot gives no reason, so the tests are repeated here: a nested folder gets its
    // specific text, an unusable one the general text below.
    QString refusal = isUsableFolder(path) ? workingFolderRefusal(path) : QString();
    if (refusal.isEmpty())
        refusal = tr("%1 can't hold the configurations. Please choose a folder that you can read and write.")
                      .arg(QDir::toNativeSeparators(path));
    showModalMessage(QMessageBox::Warning, tr("Warning"), refusal, QMessageBox::Ok);
    return false;
}

void ConfiguratorSettings::on_pushButton_clicked()
{
    const QString start = ui->lineEditConfRoot->text();
    const QString path = QFileDialog::getExistingDirectory(this, tr("Open Directory"), start,
                                                           QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog returns an empty path, and the field then keeps its text.
    if (!path.isEmpty())
        ui->lineEditConfRoot->setText(path);
}

void ConfiguratorSettings::on_comboBoxLanguage_textActivated(const QString& text)
{
    // The entry's text may be translated, but the stored value is the code: "English" and
    // "Englisch" both become "en".
    const QString code = languageCode(text);
    if (!code.isEmpty() && g_Settings)
        g_Settings->setLanguage(code);
    showModalMessage(QMessageBox::Information, tr("Restart."),
                     tr("This change will take effect after restart of the Pravik."), QMessageBox::Ok);
}

void ConfiguratorSettings::on_resetDontShowMeAgain_clicked()
{
    if (g_Settings)
        g_Settings->resetDontShowMeAgain();
}

void ConfiguratorSettings::on_ResetPravikSettings_clicked()
{
    if (g_Settings)
        g_Settings->resetAll();
}
