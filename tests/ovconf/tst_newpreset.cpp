/*
 * Opens the preset name dialog in its two forms, one for a new preset and one for a duplicate,
 * over a fresh working folder for each data row. A logo placed in that folder before construction
 * is what the dialog starts with; accept() passes the scaled logo on through a second file there,
 * which the tests read back. The global g_avoidRemoveItem is shared with the dialog and must be
 * set while it lives and clear afterwards. Failure is provoked by taking the working folder away
 * while a dialog already holds a logo.
 */
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/newpreset.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/settings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// No format is given, so Qt chooses it from the path's suffix; the callers use both .png and .jpg.
bool writeLogo(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    return image.save(path);
}

} // namespace

// The dialog of a new or duplicated preset's name: both forms, the name field, the logo
// and what OK leaves in the working folder.
class TestNewPreset : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void forms_data();
    void forms();
    void nameFieldKeepsTheLastName();
    void logoIsScaledIntoTheBox_data();
    void logoIsScaledIntoTheBox();
    void workingFolderLogoIsHandedOver_data();
    void workingFolderLogoIsHandedOver();
    void unwritableLogoEndsTheDialog_data();
    void unwritableLogoEndsTheDialog();

private:
    // Asked from the settings at each call, because one test moves the folder while it runs.
    // tempLogo() follows it.
    QString workingFolder() const { return g_Settings->getTempPath(); }
    QString tempLogo() const { return workingFolder() + QStringLiteral("/TempLogo.png"); }

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestNewPreset::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_home->newSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // An empty path would turn "/logo.png" into a file at the root of the file system, so the row
    // stops here.
    QVERIFY(!workingFolder().isEmpty());
    QVERIFY(g_Settings->makeWorkingFolder(workingFolder()));
    // The flag is global to the program, so a value left by an earlier test would otherwise be
    // taken for the dialog's doing. It is cleared again in cleanup().
    g_avoidRemoveItem = false;
}

void TestNewPreset::cleanup()
{
    g_avoidRemoveItem = false;
    m_dir.reset();
    m_home.reset();
}

void TestNewPreset::forms_data()
{
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("new horizontal") << false << true;
    QTest::newRow("new vertical") << false << false;
    // The duplicate form takes no orientation and reports "not horizontal", so the column has to
    // be false here.
    QTest::newRow("duplicate") << true << false;
}

// The new form offers both orientations with the proposed one checked and a logo, the
// configuration's at first; the duplicate form's orientation cannot change and it asks
// for no logo, so its OK hands none over. The Delete key removes no preset while either
// is open.
void TestNewPreset::forms()
{
    QFETCH(bool, duplicate);
    QFETCH(bool, horizontal);
    // Written before the dialog is built, since the logo is picked up at the start.
    QVERIFY(writeLogo(workingFolder() + QStringLiteral("/logo.png"), QSize(400, 100)));
    // The number of arguments selects the form: a name and a parent make the duplicate form, while
    // the longer constructor makes the new one.
    auto dialog = duplicate ? std::make_unique<NewPreset>(QStringLiteral("Live"), nullptr)
                            : std::make_unique<NewPreset>(QStringLiteral("New Preset"), horizontal, true, nullptr);
    // Already set by the constructor, before the dialog is shown.
    QVERIFY(g_avoidRemoveItem);
    auto* horz = dialog->findChild<QRadioButton*>(QStringLiteral("orientationHorz"));
    auto* vert = dialog->findChild<QRadioButton*>(QStringLiteral("orientationVert"));
    QVERIFY(horz && vert);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("New Preset"));
    // The duplicate form is lower, 156 against 267 pixels, as its logo part is hidden.
    QCOMPARE(dialog->size(), duplicate ? QSize(464, 156) : QSize(464, 267));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->maxLength(), 25);
    QCOMPARE(dialog->getPresetName(), duplicate ? QStringLiteral("Live") : QStringLiteral("New Preset"));
    QCOMPARE(horz->isEnabled(), !duplicate);
    QCOMPARE(vert->isEnabled(), !duplicate);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->isEnabled(), !duplicate);
    // In the duplicate form neither button is checked, so both expectations are false there.
    QCOMPARE(horz->isChecked(), !duplicate && horizontal);
    QCOMPARE(vert->isChecked(), !duplicate && !horizontal);
    QCOMPARE(dialog->isHorzDirection(), horizontal);
    // isHidden() is used because the dialog is not shown yet: isVisible() would be false for these
    // widgets in both forms.
    for (const char* logoPart : {"presetName_2", "presetLogo", "presetLogoFolder", "logoView"})
        QCOMPARE(dialog->findChild<QWidget*>(QLatin1String(logoPart))->isHidden(), duplicate);

    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>();
    // Needs the exposed window, whose layout has been applied. It shows that the fixed height does
    // not cut off the buttons.
    QVERIFY(buttons->geometry().bottom() < dialog->height());
    QVERIFY(QDir().mkpath(OvConfTest::artifactFolder("newpreset")));
    QVERIFY(dialog->grab().save(OvConfTest::artifactFolder("newpreset") + QLatin1Char('/')
                                + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
    // Clicks the orientation that is not proposed. In the new form this switches the direction; in
    // the duplicate form the button is disabled and the click has no effect.
    QTest::mouseClick(horizontal ? vert : horz, Qt::LeftButton);
    QCOMPARE(dialog->isHorzDirection(), duplicate ? horizontal : !horizontal);
    QCOMPARE(horz->isChecked(), !duplicate && !horizontal);
    dialog->accept();
    QCOMPARE(QFileInfo::exists(tempLogo()), !duplicate);
    // Destroyed by hand, so that the flag can be checked while the test still runs.
    dialog.reset();
    QVERIFY(!g_avoidRemoveItem);
}

// At most 25 characters, none that a file name cannot hold; an emptied field keeps the
// last name.
void TestNewPreset::nameFieldKeepsTheLastName()
{
    NewPreset dialog(QStringLiteral("New Preset"), false, true, nullptr);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    field->clear();
    QCOMPARE(dialog.getPresetName(), QStringLiteral("New Preset"));
    // "/", "*" and "?" are dropped one by one as they are typed, and the letters around them stay.
    QTest::keyClicks(field, QStringLiteral("Studio/A*B?"));
    QCOMPARE(field->text(), QStringLiteral("StudioAB"));
    QCOMPARE(dialog.getPresetName(), QStringLiteral("StudioAB"));
    // The field already holds 8 characters, so 17 of the 26 letters fit, "a" to "q".
    QTest::keyClicks(field, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(field->text().size(), 25);
    field->clear();
    // The getter returns the last name before the field was emptied, already cut to 25 characters.
    QCOMPARE(dialog.getPresetName(), QStringLiteral("StudioABabcdefghijklmnopq"));
}

void TestNewPreset::logoIsScaledIntoTheBox_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("logo");
    // The box is 160 x 90. Here the width is the limit: 160 / 400 is 0.4, so the height of 100
    // becomes 40.
    QTest::newRow("wide") << QSize(400, 100) << QSize(160, 40);
    // Here the height is the limit: 90 / 400 is 0.225, and the width of 22.5 ends as 22.
    QTest::newRow("tall") << QSize(100, 400) << QSize(22, 90);
    QTest::newRow("the box's shape") << QSize(1600, 900) << QSize(160, 90);
    // Smaller pictures are enlarged as well, here by 10.
    QTest::newRow("small") << QSize(16, 9) << QSize(160, 90);
}

void TestNewPreset::logoIsScaledIntoTheBox()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, logo);
    NewPreset dialog(QStringLiteral("New Preset"), false, true, nullptr);
    const QString file = m_dir->path() + QStringLiteral("/logo.jpg");
    QVERIFY(writeLogo(file, picture));
    QVERIFY(dialog.addLogoFolder(file));
    QCOMPARE(dialog.logo().size(), logo);
    // The label must show the scaled picture itself and not a larger one that it clips.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("logoView"))->pixmap().size(), logo);

    // Neither a missing file nor one that is no picture replaces it.
    const QString text = m_dir->path() + QStringLiteral("/notes.png");
    // The suffix says PNG but the content does not, so the content has to decide.
    QVERIFY(TestSupport::writeFile(text, QByteArrayLiteral("not a picture")));
    QVERIFY(!dialog.addLogoFolder(text));
    QVERIFY(!dialog.addLogoFolder(m_dir->path() + QStringLiteral("/missing.png")));
    QVERIFY(!dialog.addLogoFolder(QString()));
    QCOMPARE(dialog.logo().size(), logo);
}

void TestNewPreset::workingFolderLogoIsHandedOver_data()
{
    QTest::addColumn<bool>("configurationLogo");
    QTest::addColumn<QString>("typedLogo");
    QTest::addColumn<QSize>("handedOver");
    QTest::newRow("configuration logo") << true << QString() << QSize(160, 40);
    QTest::newRow("typed logo replaces it") << true << "typed.png" << QSize(90, 90);
    // A path that yields no picture leaves the configuration's logo in place, so its 160 x 40 is
    // still handed over.
    QTest::newRow("typed path of no picture") << true << "notes.png" << QSize(160, 40);
    // 0 x 0 is the size of an image that could not be loaded; as an empty size it also says that
    // no file may exist.
    QTest::newRow("no logo") << false << QString() << QSize(0, 0);
}

// The working folder's "logo.png" is offered at start; OK writes the logo as
// "TempLogo.png", and without a logo writes nothing.
void TestNewPreset::workingFolderLogoIsHandedOver()
{
    QFETCH(bool, configurationLogo);
    QFETCH(QString, typedLogo);
    QFETCH(QSize, handedOver);
    const QString logoFile = workingFolder() + QStringLiteral("/logo.png");
    if (configurationLogo)
        QVERIFY(writeLogo(logoFile, QSize(400, 100)));
    QVERIFY(writeLogo(m_dir->path() + QStringLiteral("/typed.png"), QSize(300, 300)));
    QVERIFY(TestSupport::writeFile(m_dir->path() + QStringLiteral("/notes.png"), QByteArrayLiteral("text")));

    NewPreset dialog(QStringLiteral("New Preset"), true, true, nullptr);
    auto* logoField = dialog.findChild<QLineEdit*>(QStringLiteral("presetLogo"));
    // The field shows the absolute path of the logo taken at the start, and stays empty when there
    // is none.
    QCOMPARE(logoField->text(), configurationLogo ? QFileInfo(logoFile).absoluteFilePath() : QString());
    if (!typedLogo.isEmpty()) {
        logoField->setText(m_dir->path() + QLatin1Char('/') + typedLogo);
        // setText() does not emit this signal, so it is sent by hand to make the dialog read the
        // new path as if the user had left the field.
        emit logoField->editingFinished();
    }
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QImage(tempLogo()).size(), handedOver);
    // The size alone cannot tell a missing file from an unreadable one, as both load as 0 x 0.
    QCOMPARE(QFileInfo::exists(tempLogo()), !handedOver.isEmpty());
}

void TestNewPreset::unwritableLogoEndsTheDialog_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("working folder removed from outside") << true;
    QTest::newRow("working folder under a file") << false;
}

// A logo that cannot be handed over is named with the file and the reason, and OK then
// ends the dialog without a new preset; no folder is made for it.
void TestNewPreset::unwritableLogoEndsTheDialog()
{
    QFETCH(bool, removed);
    QVERIFY(writeLogo(workingFolder() + QStringLiteral("/logo.png"), QSize(400, 100)));
    NewPreset dialog(QStringLiteral("Live"), false, true, nullptr);
    // The dialog now holds the picture in memory, so what follows can only fail at writing it.
    QVERIFY(!dialog.logo().isNull());
    if (removed) {
        QVERIFY(QDir(workingFolder()).removeRecursively());
    } else {
        const QString notAFolder = m_dir->path() + QStringLiteral("/file");
        QVERIFY(TestSupport::writeFile(notAFolder, QByteArrayLiteral("x")));
        // A plain file cannot contain folders, so nothing can be created under this path. From
        // here on workingFolder() and tempLogo() point there.
        g_Settings->setTempPath(notAFolder + QStringLiteral("/QOR-TMP"));
    }
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    dialog.accept();
    QCOMPARE(answers.boxes().size(), 1);
    // Built after the path may have been changed, so it names the file that accept() really tried
    // to write.
    const QString named = QStringLiteral("Change not stored|Could not write %1: ").arg(tempLogo());
    // The message must go on after the prefix, which shows that a reason is given without fixing
    // the system's wording.
    QVERIFY2(answers.boxes().first().startsWith(named) && answers.boxes().first().size() > named.size(),
             qPrintable(answers.boxes().first()));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!QFileInfo::exists(workingFolder()));
    // Nothing may be left beside the working folder either: the only entry allowed is the file
    // this test made itself.
    QCOMPARE(OvConfTest::treeEntries(m_dir->path()), removed ? QStringList() : QStringList{QStringLiteral("file")});
}

QUILLON_TEST(TestNewPreset)
#include "tst_newpreset.moc"
