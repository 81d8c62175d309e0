/*
 * Gathers the answers for a new preset, or for a duplicate, and passes the chosen logo on through
 * a file. Edits in the form reach the members through the on_ slots, which setupUi connects by
 * name. Images are scaled on loading and kept in memory; nothing is written until OK, when accept
 * saves the logo first and then chooses between accepting and rejecting.
 */
#include "ovconf/newpreset.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/keypresseater.h"
#include "ovconf/newconfiguration.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/scaledlogo.h"
#include "ovconf/settings.h"
#include "ui_newpreset.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>

const QString g_tempLogoFileName = QStringLiteral("TempLogo.png");

namespace {

// How far the form below the logo row moves up when the row is not offered.
constexpr int s_logoRowHeight = 111;

} // namespace

NewPreset::NewPreset(const QString& proposedName, bool horizontal, bool flag, QWidget* parent)
    : QDialog(parent)
    , m_horizontal(horizontal)
    , m_flag(flag)
    , m_presetName(proposedName)
    , m_form(new Ui_NewPreset)
{
    m_form->setupUi(this);
    (horizontal ? m_form->orientationHorz : m_form->orientationVert)->setChecked(true);
    // Runs after setupUi because it works on the form's widgets, as does the logo step that
    // follows.
    setUpForm(proposedName);
    offerConfigurationLogo();
}

NewPreset::NewPreset(const QString& proposedName, QWidget* parent)
    : QDialog(parent)
    , m_form(new Ui_NewPreset)
{
    m_form->setupUi(this);
    m_form->label->setEnabled(false);
    m_form->orientationHorz->setEnabled(false);
    m_form->orientationVert->setEnabled(false);
    // m_presetName starts empty in this constructor; the setText in setUpForm fills it through
    // on_lineEdit_textChanged, so the slots must be connected by then.
    setUpForm(proposedName);
    hideLogoRow();
}

NewPreset::~NewPreset()
{
    // m_form only holds pointers; the widgets are children of the dialog and go with it. The key
    // filter was made without a parent, so it has to be deleted here.
    delete m_form;
    delete m_keyFilter;
    g_avoidRemoveItem = false;
}

void NewPreset::setUpForm(const QString& proposedName)
{
    m_form->lineEdit->setText(proposedName);
    m_form->lineEdit->setFocus();
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &NewPreset::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &NewPreset::reject);
    if (g_App)
        connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, g_App, &OvConfApp::showHelp);
    m_keyFilter = new KeyPressEater;
    m_form->lineEdit->installEventFilter(m_keyFilter);
    g_avoidRemoveItem = true;
}

void NewPreset::offerConfigurationLogo()
{
    const QString folder = workingFolder();
    const QString configurationLogo = QFileInfo(folder + QStringLiteral("/logo.png")).absoluteFilePath();
    // With no working folder the path would be just "/logo.png", hence the first test. The text is
    // set only after a successful load, so the field names the image that m_logo holds.
    if (!folder.isEmpty() && addLogoFolder(configurationLogo))
        m_form->presetLogo->setText(configurationLogo);
}

// A duplicate keeps the logo of its original: the dialog asks for none.
void NewPreset::hideLogoRow()
{
    for (QWidget* widget : {static_cast<QWidget*>(m_form->presetName_2), static_cast<QWidget*>(m_form->presetLogo),
                            static_cast<QWidget*>(m_form->presetLogoFolder), static_cast<QWidget*>(m_form->logoView)})
        widget->hide();
    // Hiding leaves a gap, as these widgets are placed by position; a dialog 400 high becomes 289.
    m_form->line->move(m_form->line->pos() - QPoint(0, s_logoRowHeight));
    m_form->buttonBox->move(m_form->buttonBox->pos() - QPoint(0, s_logoRowHeight));
    resize(width(), height() - s_logoRowHeight);
}

bool NewPreset::addLogoFolder(const QString& path)
{
    return loadScaledLogo(path, m_logo, m_form->logoView);
}

// A logo that cannot be handed over is named, and the dialog ends without a new preset:
// the page would otherwise make the preset without it. Without a logo nothing is
// written here.
void NewPreset::accept()
{
    const FailedWrite failed = writeTempLogo();
    if (failed.file.isEmpty()) {
        QDialog::accept();
        return;
    }
    g_Host.WarnFailedWrites({failed});
    QDialog::reject();
}

FailedWrite NewPreset::writeTempLogo() const
{
    if (m_logo.isNull())
        return {};
    const QString folder = workingFolder();
    const QString file = folder + QLatin1Char('/') + g_tempLogoFileName;
    // The bare file name is enough to make this a failure, since accept tests whether the file
    // text is empty.
    if (folder.isEmpty())
        return {g_tempLogoFileName, tr("there is no working folder")};
    if (saveImageReplacing(m_logo, file))
        return {};
    qDebug().noquote() << "Can't write the logo into" << folder;
    return {file, FileLayer::instance().lastError()};
}

void NewPreset::on_lineEdit_textChanged(const QString& text)
{
    // Deleting "Day" letter by letter leaves "D" as the name, the last text before the field
    // became empty.
    if (!text.isEmpty())
        m_presetName = text;
}

void NewPreset::on_orientationHorz_toggled(bool checked)
{
    // This slot and the next agree whichever signal comes last: switching to vertical gives false
    // from both.
    m_horizontal = checked;
}

void NewPreset::on_orientationVert_toggled(bool checked)
{
    m_horizontal = !checked;
}

void NewPreset::on_presetLogoFolder_clicked()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Open Image"), g_defaultPath,
                                                      tr("Image Files (*.png *.jpg *.bmp)"));
    if (addLogoFolder(file))
        m_form->presetLogo->setText(file);
}

void NewPreset::on_presetLogo_editingFinished()
{
    const QString text = m_form->presetLogo->text();
    if (!text.isEmpty())
        addLogoFolder(text);
}
