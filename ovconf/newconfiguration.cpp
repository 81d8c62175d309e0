/*
 * Runs the dialog that makes a new configuration folder under the root and can take it back. The
 * slots of the input fields gather the name and the logo in members; accept() checks the name and
 * has createConfiguration() make the folder, fill it and record its files' contents.
 * removeCreatedConfiguration() works from that record and deletes the folder only while it still
 * matches. After a failure the dialog closes as accepted all the same, with the name emptied.
 */
#include "ovconf/newconfiguration.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/keypresseater.h"
#include "ovconf/modalmessage.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/scaledlogo.h"
#include "ovconf/settings.h"
#include "ovconf/workingfolder.h"
#include "ui_newconfiguration.h"
#include "utility/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString g_defaultPath = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

namespace {

// The template of each entry of the model selection, in the entries' order.
static const char* const s_globalTemplates[] = {
    "Res/Templates/globalSix.xml",
    "Res/Templates/globalSDI.xml",
};

// A file's contents; null when it is not read.
QByteArray storedBytes(const QString& path)
{
    StoredRead outcome = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(path, storedFileKindOf(path), &outcome);
    return outcome == StoredRead::Read ? bytes : QByteArray();
}

} // namespace

NewConfiguration::NewConfiguration(QWidget* parent)
    : QDialog(parent)
    , m_form(new Ui_NewConfiguration)
    , m_configurationName(tr("New Configuration"))
    , m_keyFilter(nullptr)
{
    // setupUi connects the on_ slots by name, so they must match the form's object names.
    m_form->setupUi(this);
    m_form->configurationName->setText(m_configurationName);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &NewConfiguration::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &NewConfiguration::reject);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, g_App, &OvConfApp::showHelp);
    m_keyFilter = new KeyPressEater(this);
    m_form->configurationName->installEventFilter(m_keyFilter);
}

NewConfiguration::~NewConfiguration()
{
    // The filter is also a child of the dialog; deleting it here takes it off the child list, so
    // it is not deleted twice.
    delete m_keyFilter;
    delete m_form;
}

bool NewConfiguration::addLogoFolder(const QString& path)
{
    return loadScaledLogo(path, m_logo, m_form->logoView);
}

void NewConfiguration::accept()
{
    const QString reserved = WorkingFolder::configurationNameRefusal(m_configurationName);
    if (!reserved.isEmpty()) {
        showModalMessage(QMessageBox::Warning, tr("Warning"), reserved, QMessageBox::Ok);
        m_configurationName.clear();
    } else if (!m_configurationName.isEmpty() && !createConfiguration()) {
        showModalMessage(QMessageBox::Critical, tr("Write error"), tr("Can't write a new folder."), QMessageBox::Ok);
        m_configurationName.clear();
    }
    QDialog::accept();
}

// The name is checked whole here: the key filter never sees pasted text.
bool NewConfiguration::createConfiguration()
{
    if (!isAllowedFileName(m_configurationName) || !g_Settings)
        return false;
    const QString root = g_Settings->getConfigRootPath();
    const QString folder = root + QLatin1Char('/') + m_configurationName;
    // With an empty root the path would start at the top of the file system. A folder already
    // there is refused too, so no configuration is overwritten.
    if (root.isEmpty() || QFileInfo::exists(folder) || !QDir(root).mkdir(m_configurationName))
        return false;

    // No selection gives -1, which becomes 0 and so globalSix.xml; 1 is the array's last index and
    // has to grow with it.
    const int model = qBound(0, m_form->ov5ModelSelection->currentIndex(), 1);
    const QString globalTemplate = g_App->getAppFile(QLatin1String(s_globalTemplates[model]));
    if (!globalTemplate.isEmpty()) {
        // The copy is named global.xml for either model. A failure here or with the logo is only
        // logged, and the configuration still counts as created.
        if (QFile::copy(globalTemplate, folder + QStringLiteral("/global.xml")))
            qDebug().noquote() << globalTemplate << folder + QLatin1Char('/') + QFileInfo(globalTemplate).fileName();
        else
            qDebug().noquote() << "Can't copy" << globalTemplate << "into" << folder;
    }
    if (!m_logo.isNull() && !m_logo.save(folder + QStringLiteral("/logo.png"), "PNG"))
        qDebug().noquote() << "Can't write the logo into" << folder;
    // Set only once the folder is made, so that a refused one is never up for removal.
    m_createdFolder = folder;
    for (const FileLayer::Entry& entry : FileLayer::instance().entries(folder, true))
        m_createdFiles.insert(entry.name, storedBytes(folder + QLatin1Char('/') + entry.name));
    return true;
}

bool NewConfiguration::removeCreatedConfiguration()
{
    if (m_createdFolder.isEmpty())
        return false;
    const QList<FileLayer::Entry> entries = FileLayer::instance().entries(m_createdFolder, true);
    // Equal counts plus every entry known by name and bytes rule out added, missing and changed
    // files: with two files recorded, a third fails the count and a renamed one the name.
    bool untouched = entries.size() == m_createdFiles.size();
    for (const FileLayer::Entry& entry : entries) {
        untouched = untouched && entry.kind == FileLayer::File && m_createdFiles.contains(entry.name)
            && storedBytes(m_createdFolder + QLatin1Char('/') + entry.name) == m_createdFiles.value(entry.name);
    }
    if (!untouched) {
        qDebug().noquote() << "The new configuration" << m_createdFolder << "holds more than it was made with; kept";
        return false;
    }
    return rmDir(m_createdFolder);
}

void NewConfiguration::on_configurationName_textChanged(const QString& text)
{
    // Emptying the field keeps the last name that was not empty.
    if (!text.isEmpty())
        m_configurationName = text;
}

void NewConfiguration::on_presetLogo_textChanged(const QString& text)
{
    // Runs for each change of the text, half-typed paths included, so the result is ignored.
    if (!text.isEmpty())
        addLogoFolder(text);
}

void NewConfiguration::on_presetLogo_editingFinished()
{
    const QString text = m_form->presetLogo->text();
    if (!text.isEmpty())
        addLogoFolder(text);
}

void NewConfiguration::on_presetLogoFolder_clicked()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Open Image"), g_defaultPath,
                                                      tr("Image Files (*.png *.jpg *.bmp)"));
    // The field takes only a path that loaded; setting it runs on_presetLogo_textChanged, which
    // loads the picture once more.
    if (addLogoFolder(file))
        m_form->presetLogo->setText(file);
}
