/*
 * Builds a row of two picture buttons around a list of configurations, and rebuilds that list on
 * demand. The constructor creates the children, fills the list and connects them to the main
 * window, whose slots take the clicks and choices; a signal from the settings keeps the upload
 * button's look current. Each rebuild clears the list, reads the meter's presence and the folders
 * anew and then picks the entry to show. The entry texts are also stored in globals, set again
 * with every rebuild.
 */
#include "ovconf/multicontrolwidget.h"

#include "ovconf/mainovconfwindow.h"
#include "ovconf/mycombobox.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/settings.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The three parts below fill this width without gaps: 99 + 206 + 99 = 404. A change to one of them
// has to be made up in the others or here.
const QSize s_selectorSize(404, 115);
const QRect s_settingsButtonRect(0, 0, 99, 115);
const QRect s_comboBoxRect(99, 0, 206, 115);
const QRect s_uploadButtonRect(305, 0, 99, 115);

QString selectorStyleSheet(const char* name)
{
    return g_App ? g_App->loadStyleSheet(QLatin1String(name)) : QString();
}

// A button without text whose style sheet's pictures show it.
QPushButton* makePictureButton(QWidget* parent, const char* styleSheet, const QRect& geometry, const QString& toolTip)
{
    auto* button = new QPushButton(QString(), parent);
    button->setStyleSheet(selectorStyleSheet(styleSheet));
    button->setGeometry(geometry);
    button->setToolTip(toolTip);
    return button;
}

// The configuration folders as the file system lists them, hidden ones left out; none
// while the root is not set.
QStringList configurationFolders()
{
    const QString root = g_App ? g_App->getConfigRootPath() : QString();
    if (root.isEmpty())
        return QStringList();
    return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// Draws the list's entries as the style sheet says, which the combo box's own delegate
// does not, and its separator as a line.
class SelectorItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!isSeparator(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // At a height of 7 with the top at 0, center() gives y = 3, so three pixels stay free on
        // either side of the line.
        const int y = option.rect.center().y();
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.left() + 4, y, option.rect.right() - 4, y);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (isSeparator(index))
            return QSize(option.rect.width(), 7);
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    static bool isSeparator(const QModelIndex& index)
    {
        // QComboBox::insertSeparator marks its entry with this accessible description.
        return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
    }
};

} // namespace

MultiControlWidget::MultiControlWidget(QWidget* parent, MainOvConfWindow* mainWindow)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("MultiControlWidget{background: rgb(255,0,0);image:none;}"));
    resize(s_selectorSize);

    m_uploadButton = makePictureButton(this, "/Res/uploadButton.qss", s_uploadButtonRect,
                                       tr("Press the upload button to save and commit your configuration."));
    if (mainWindow)
        connect(m_uploadButton, &QPushButton::clicked, mainWindow, &MainOvConfWindow::btnUpload);

    m_comboBox = new MyComboBox(this);
    // The combo box is given as parent, since setting a delegate does not hand over its ownership.
    m_comboBox->setItemDelegate(new SelectorItemDelegate(m_comboBox));
    m_comboBox->setStyleSheet(selectorStyleSheet("/Res/combobox.qss"));
    m_comboBox->setGeometry(s_comboBoxRect);
    initComboBox();
    // textActivated comes only from a choice by the user, so the index changes made by a rebuild
    // do not reach the main window.
    if (mainWindow)
        connect(m_comboBox, &QComboBox::textActivated, mainWindow, &MainOvConfWindow::changeConfiguration);

    // Sets the starting look, as the connection below brings later changes only; the upload button
    // must exist by now.
    if (g_Settings)
        changedSaveState(g_Settings->getSaveState());

    m_settingsButton = makePictureButton(this, "/Res/sysbutton.qss", s_settingsButtonRect,
                                         tr("Settings for the OV5 and the Pravik PK2."));
    if (mainWindow)
        connect(m_settingsButton, &QPushButton::clicked, mainWindow, &MainOvConfWindow::btnSettings);

    if (g_Settings)
        connect(g_Settings, &Settings::changedSaveState, this, &MultiControlWidget::changedSaveState);
}

MultiControlWidget::~MultiControlWidget() = default;

// Returns the text as listed, so a folder comes with its prefix: untranslated, "Config: Race" and
// not "Race".
QString MultiControlWidget::getComboBoxString() const
{
    return m_comboBox ? m_comboBox->currentText() : QString();
}

void MultiControlWidget::initComboBox()
{
    if (!m_comboBox)
        return;
    // Read before clear(), which empties the current text too.
    const QString remembered = m_comboBox->currentText();
    m_comboBox->clear();
    int selected = -1;

    const QString device = g_App ? g_App->getOv5Device() : QString();
    g_isOv5OnUsb = tr("OV5 on USB");
    g_ConfigurationPrefix = tr("Config: ");
    if (!device.isEmpty()) {
        m_comboBox->addItem(g_isOv5OnUsb);
        // Only a first pick: the working folder's entry, if there is one, replaces it below.
        selected = 0;
    }
    // The working folder's configuration is listed also where the root holds no folder
    // of its name (the root changed since it was loaded): an upload writes it there.
    const QString current = g_App && !g_App->isCurrentConfigurationHwDevice() ? g_App->getCurrentConfigPath(false)
                                                                              : QString();
    QStringList folders = configurationFolders();
    if (!current.isEmpty() && !folders.contains(current))
        folders.append(current);
    for (const QString& folder : std::as_const(folders)) {
        // count() before the insertion is the index the entry will get. With the meter at 0 and
        // the folders A and B, B gets 2 and the separator follows at 3.
        if (folder == current)
            selected = m_comboBox->count();
        m_comboBox->addItem(g_ConfigurationPrefix + folder);
    }
    m_comboBox->insertSeparator(m_comboBox->count());

    g_NewConfiguration = tr("New Configuration...");
    m_comboBox->addItem(g_NewConfiguration);
    g_SaveConfigurationAs = tr("Save Configuration as...");
    m_comboBox->addItem(g_SaveConfigurationAs);
    g_SaveCurrentConfigurationOnDevice = tr("Save current configuration on OV5.");
    if (!device.isEmpty())
        m_comboBox->addItem(g_SaveCurrentConfigurationOnDevice);

    // The first build remembers nothing, and a remembered entry can be gone, such as the meter's
    // once no device is reported; both fall back to the pick above, or to index 0 without one.
    if (remembered.isEmpty() || m_comboBox->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_comboBox->setCurrentIndex(selected == -1 ? 0 : selected);
    else
        setComboBoxToItem(remembered);
}

void MultiControlWidget::setComboBoxToItem(const QString& name)
{
    if (!m_comboBox)
        return;
    const int index = m_comboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_comboBox->setCurrentIndex(index);
}

void MultiControlWidget::changedSaveState(bool shouldSave)
{
    // Flat changes only the look; the button still takes clicks.
    if (m_uploadButton)
        m_uploadButton->setFlat(!shouldSave);
}
