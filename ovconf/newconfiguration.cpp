#include "ovconf/newconfiguration.h"

#include "ovconf/keypresseater.h"
#include "ovconf/modalmessage.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/settings.h"
#include "ui_newconfiguration.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QStandardPaths>

QString g_defaultPath = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

namespace {

const QSize s_logoBox(160, 90);

// The template of each entry of the model selection, in the entries' order.
static const char* const s_globalTemplates[] = {
    "Res/Templates/globalSix.xml",
    "Res/Templates/globalSDI.xml",
};

// Decodes the image at the size it is shown, so a huge picture is never held whole
// where its format allows; formats that decode whole stay within the reader's limit.
QImage readScaledLogo(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(s_logoBox, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return image;
    return image.scaled(s_logoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

NewConfiguration::NewConfiguration(QWidget* parent)
    : QDialog(parent)
    , m_form(new Ui_NewConfiguration)
    , m_configurationName(tr("New Configuration"))
    , m_keyFilter(nullptr)
{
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
    delete m_keyFilter;
    delete m_form;
}

bool NewConfiguration::addLogoFolder(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QImage image = readScaledLogo(path);
    if (image.isNull())
        return false;
    m_logo = image;
    m_form->logoView->setPixmap(QPixmap::fromImage(m_logo));
    return true;
}

void NewConfiguration::accept()
{
    if (!m_configurationName.isEmpty() && !createConfiguration()) {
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
    if (root.isEmpty() || QFileInfo::exists(folder) || !QDir(root).mkdir(m_configurationName))
        return false;

    const int model = qBound(0, m_form->ov5ModelSelection->currentIndex(), 1);
    const QString globalTemplate = g_App->getAppFile(QLatin1String(s_globalTemplates[model]));
    if (!globalTemplate.isEmpty()) {
        if (QFile::copy(globalTemplate, folder + QStringLiteral("/global.xml")))
            qDebug().noquote() << globalTemplate << folder + QLatin1Char('/') + QFileInfo(globalTemplate).fileName();
        else
            qDebug().noquote() << "Can't copy" << globalTemplate << "into" << folder;
    }
    if (!m_logo.isNull() && !m_logo.save(folder + QStringLiteral("/logo.png"), "PNG"))
        qDebug().noquote() << "Can't write the logo into" << folder;
    return true;
}

void NewConfiguration::on_configurationName_textChanged(const QString& text)
{
    if (!text.isEmpty())
        m_configurationName = text;
}

void NewConfiguration::on_presetLogo_textChanged(const QString& text)
{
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
    if (addLogoFolder(file))
        m_form->presetLogo->setText(file);
}
