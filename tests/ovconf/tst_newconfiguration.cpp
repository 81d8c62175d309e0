/*
 * Runs the dialog against real folders: a scratch directory holds a configuration root with one
 * "Existing" configuration, which is built anew for each data row and dropped after it. The tests
 * fill in the widgets, found by object name, call accept() directly, and then read the result from
 * disk, from the dialog's getters and from the message boxes that were answered. Tree hashes taken
 * before and after show that a refused name or a refused removal changed nothing. The file name
 * rule is also checked alone, without a dialog.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/keypresseater.h"
#include "ovconf/newconfiguration.h"
#include "ovconf/settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Looks the field up by its object name, so renaming the widget makes this return null. The dialog
// owns the field, and the pointer must not outlive it.
QLineEdit* nameField(NewConfiguration& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("configurationName"));
}

// The format is given outright, so the content is PNG whatever suffix the path has.
bool saveImage(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path, "PNG");
}

} // namespace

// The dialog that creates a new configuration folder under the configuration root.
class TestNewConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void okCreatesTheModelsSettings_data();
    void okCreatesTheModelsSettings();
    void logoIsScaledToFit_data();
    void logoIsScaledToFit();
    void typingKeepsTheNameUsable();
    void refusedNamesCreateNothing_data();
    void refusedNamesCreateNothing();
    void missingTemplateLeavesTheFolderWithoutSettings();
    void createdFolderIsRemovedOnlyAsItWasMade_data();
    void createdFolderIsRemovedOnlyAsItWasMade();
    void allowedFileNames_data();
    void allowedFileNames();

private:
    QString root() const { return m_root; }

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

// Each data row gets its own root, so folders made by one row cannot make a name count as taken in
// the next. "Existing" serves both as a taken name and as content that must survive.
void TestNewConfiguration::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_home->newSettings();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid());
    m_dir = std::make_unique<QTemporaryDir>();
    m_root = m_dir->path() + QStringLiteral("/Configurations");
    QVERIFY(QDir().mkpath(m_root + "/Existing"));
    QVERIFY(TestSupport::writeFile(m_root + "/Existing/global.xml", "<keep/>"));
    g_Settings->setConfigRootPath(m_root);
}

void TestNewConfiguration::cleanup()
{
    // Released in the reverse order of init(), so what was made first goes last.
    m_dir.reset();
    m_bundle.reset();
    m_home.reset();
}

void TestNewConfiguration::okCreatesTheModelsSettings_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("globalTemplate");
    // The model is the index in the selection box, and the template is the file whose bytes
    // global.xml must match.
    QTest::newRow("OV5") << 0 << "Res/Templates/globalSix.xml";
    QTest::newRow("OV5-3G") << 1 << "Res/Templates/globalSDI.xml";
}

void TestNewConfiguration::okCreatesTheModelsSettings()
{
    QFETCH(int, model);
    QFETCH(QString, globalTemplate);

    NewConfiguration dialog(nullptr);
    dialog.findChild<QComboBox*>(QStringLiteral("ov5ModelSelection"))->setCurrentIndex(model);
    dialog.show();
    const QString artifacts = OvConfTest::builtFile("test-artifacts/ovconf/okCreatesTheModelsSettings");
    // Saving a picture makes no folders, so the folder has to be there first. The picture is there
    // to be looked at and decides nothing in the test.
    QDir().mkpath(artifacts);
    dialog.grab().save(artifacts + "/" + QTest::currentDataTag() + ".png");
    // Called without exec(), so there is no event loop to leave and the files can be compared on
    // the next lines.
    dialog.accept();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getConfigurationName(), QStringLiteral("New Configuration"));
    // The template's path is joined without a slash, so defaultPath has to end with one.
    const QByteArray expected = TestSupport::readFile(defaultPath + globalTemplate);
    // An empty template would equal an empty global.xml; asking for a "<" keeps the comparison
    // below from passing on nothing.
    QVERIFY(expected.contains("<"));
    QCOMPARE(TestSupport::readFile(m_root + "/New Configuration/global.xml"), expected);
    QCOMPARE(OvConfTest::treeEntries(m_root + "/New Configuration"), QStringList({"global.xml"}));
    const bool sdi = globalTemplate.contains("SDI");
    // For OV5 the expected bytes are globalSix.xml itself. For OV5-3G they must differ from it,
    // otherwise the row could not tell whether the selection had an effect.
    QCOMPARE(TestSupport::readFile(defaultPath + "Res/Templates/globalSix.xml") == expected, !sdi);
}

void TestNewConfiguration::logoIsScaledToFit_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("logoSize");
    // The logo keeps its proportions: 1600 x 900 shrinks by 10 to 160 x 90, while for the square
    // the height is the limit, and 900 x 900 becomes 90 x 90.
    QTest::newRow("1600 x 900") << QSize(1600, 900) << QSize(160, 90);
    QTest::newRow("900 x 900") << QSize(900, 900) << QSize(90, 90);
    // An invalid size stands for a file that is no picture, and as the logo size it means that
    // none is expected.
    QTest::newRow("not an image") << QSize() << QSize();
}

void TestNewConfiguration::logoIsScaledToFit()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, logoSize);

    const QString picture = m_dir->path() + "/picture.png";
    if (pictureSize.isValid()) {
        QVERIFY(saveImage(picture, pictureSize));
    } else {
        QVERIFY(TestSupport::writeFile(picture, "not a picture"));
    }
    NewConfiguration dialog(nullptr);
    QCOMPARE(dialog.addLogoFolder(picture), logoSize.isValid());
    // Comes after the first picture on purpose: a refused path must not drop the logo already
    // taken, which the size check below would show.
    QVERIFY(!dialog.addLogoFolder(m_dir->path() + "/missing.png"));
    dialog.accept();

    const QImage logo(m_root + "/New Configuration/logo.png");
    // A logo file that is absent loads as a null image of size 0 x 0, whereas QSize() is -1 x -1,
    // hence the translation.
    QCOMPARE(logo.size(), logoSize.isValid() ? logoSize : QSize(0, 0));
}

void TestNewConfiguration::typingKeepsTheNameUsable()
{
    NewConfiguration dialog(nullptr);
    QLineEdit* field = nameField(dialog);
    field->clear();
    QCOMPARE(dialog.getConfigurationName(), QStringLiteral("New Configuration"));
    // Real key presses are needed, as text set from code is not filtered in the same way. Of the
    // 40 characters 37 are left without "/", "*" and "|", so the limit of 25 still has to cut the
    // name.
    QTest::keyClicks(field, QStringLiteral("Live/Studio*Evening|News Extra Long Name"));
    QCOMPARE(field->text().size(), 25);
    QVERIFY(!field->text().contains('/') && !field->text().contains('*'));
    QCOMPARE(dialog.getConfigurationName(), field->text());
    const QString typed = field->text();
    // With the field empty, accept() falls back to the last usable name, which is now the typed
    // one and no longer "New Configuration".
    field->clear();
    dialog.accept();
    QCOMPARE(dialog.getConfigurationName(), typed);
    QVERIFY(QFileInfo(m_root + "/" + typed).isDir());
}

void TestNewConfiguration::refusedNamesCreateNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rootWritable");
    QTest::addColumn<QString>("box");
    // An expected box is written as its title and its text with a bar between them.
    const QString writeError = QStringLiteral("Write error|Can't write a new folder.");
    const QString reserved = QStringLiteral("Warning|\"%1\" can't be the name of a configuration: the Pravik keeps its "
                                            "working copy under that name.");
    QTest::newRow("existing") << "Existing" << true << writeError;
    QTest::newRow(".") << "." << true << writeError;
    QTest::newRow("..") << ".." << true << writeError;
    QTest::newRow("a/b") << "a/b" << true << writeError;
    QTest::newRow(".x") << ".x" << true << writeError;
    QTest::newRow("pasted x:y") << "x:y" << true << writeError;
    // "Fine" is an acceptable name, so only the root can be the reason for the refusal.
    QTest::newRow("no root") << "Fine" << false << writeError;
    QTest::newRow("the working folder's name") << "QOR-TMP" << true << reserved.arg("QOR-TMP");
    // The reserved name is matched without regard to case, but the message repeats it as entered.
    QTest::newRow("the working folder's name in other case") << "qor-Tmp" << true << reserved.arg("qor-Tmp");
}

void TestNewConfiguration::refusedNamesCreateNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, rootWritable);
    QFETCH(QString, box);

    // A root that is a file: no folder can be made in it, even by root.
    if (!rootWritable) {
        QVERIFY(TestSupport::writeFile(m_root + "/plain file", "x"));
        g_Settings->setConfigRootPath(m_root + "/plain file");
    }
    // Taken after the plain file is written, so that the setup does not count as a change. It
    // covers the directory above the root too, where a name such as ".." would lead.
    const QByteArray before = OvConfTest::treeHash(m_dir->path());
    NewConfiguration dialog(nullptr);
    // Set from code, so that characters which typing would filter out still reach the check in
    // accept().
    nameField(dialog)->setText(name);
    // Has to exist before accept() opens its box, as nobody is there to press OK.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    dialog.accept();

    QCOMPARE(answers.boxes(), QStringList{box});
    // An empty name tells the caller that no configuration was made.
    QVERIFY(dialog.getConfigurationName().isEmpty());
    QCOMPARE(OvConfTest::treeHash(m_dir->path()), before);
}

void TestNewConfiguration::missingTemplateLeavesTheFolderWithoutSettings()
{
    // The model selection is left untouched below, so this has to be the template of the model
    // chosen by default.
    QVERIFY(QFile::remove(defaultPath + "Res/Templates/globalSix.xml"));
    NewConfiguration dialog(nullptr);
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    dialog.accept();

    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY(answers.boxes().first().startsWith("Warning|Could not find template."));
    QVERIFY(QFileInfo(m_root + "/New Configuration").isDir());
    QVERIFY(OvConfTest::treeEntries(m_root + "/New Configuration").isEmpty());
}

void TestNewConfiguration::createdFolderIsRemovedOnlyAsItWasMade_data()
{
    QTest::addColumn<QString>("name");
    // Empty leaves the folder alone, a leading "-" deletes the file named after it, and any other
    // value is a file to write.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("removed");
    QTest::newRow("as made") << "Morning" << "" << true;
    QTest::newRow("settings edited") << "Morning" << "global.xml" << false;
    QTest::newRow("a preset added") << "Morning" << "ov5h/preset/P-01.XML" << false;
    QTest::newRow("a hidden file added") << "Morning" << ".notes" << false;
    // The file names stay the same here and in the row with edited settings, so a comparison of
    // names alone would wrongly remove the folder.
    QTest::newRow("the logo replaced") << "Morning" << "logo.png" << false;
    QTest::newRow("the logo removed") << "Morning" << "-logo.png" << false;
    // accept() refuses this name, so the dialog has made no folder and must leave the one of that
    // name alone.
    QTest::newRow("an existing configuration's name") << "Existing" << "" << false;
}

// Only the folder the dialog made goes, and only while it holds just what the dialog
// put there.
void TestNewConfiguration::createdFolderIsRemovedOnlyAsItWasMade()
{
    QFETCH(QString, name);
    QFETCH(QString, change);
    QFETCH(bool, removed);
    const QString picture = m_dir->path() + "/picture.png";
    QVERIFY(saveImage(picture, QSize(320, 180)));
    NewConfiguration dialog(nullptr);
    QVERIFY(dialog.addLogoFolder(picture));
    nameField(dialog)->setText(name);
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    dialog.accept();
    const QString folder = m_root + "/" + name;
    // Checked for the new folder only, since "Existing" was made by init() and has no logo.
    if (name == QLatin1String("Morning"))
        QCOMPARE(OvConfTest::treeEntries(folder), (QStringList{"global.xml", "logo.png"}));
    if (change.startsWith('-')) {
        // Drops the marker, so "-logo.png" deletes "logo.png".
        QVERIFY(QFile::remove(folder + "/" + change.mid(1)));
    } else if (!change.isEmpty()) {
        // Needed for "ov5h/preset/P-01.XML", whose folders do not exist yet. For a file directly
        // in the configuration folder this changes nothing.
        QVERIFY(QDir().mkpath(QFileInfo(folder + "/" + change).absolutePath()));
        QVERIFY(TestSupport::writeFile(folder + "/" + change, "changed"));
    }
    // Taken after the change, so it holds the state that a refused removal must leave behind.
    const QByteArray before = OvConfTest::treeHash(folder);
    const QByteArray existingBefore = OvConfTest::treeHash(m_root + "/Existing");

    QCOMPARE(dialog.removeCreatedConfiguration(), removed);
    QCOMPARE(QFileInfo::exists(folder), !removed);
    if (!removed)
        QCOMPARE(OvConfTest::treeHash(folder), before);
    QCOMPARE(OvConfTest::treeHash(m_root + "/Existing"), existingBefore);
}

void TestNewConfiguration::allowedFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain") << "Studio A" << true;
    QTest::newRow("inner dot") << "v1.2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("leading dot") << ".hidden" << false;
    QTest::newRow("colon") << "x:y" << false;
    QTest::newRow("tab") << "a\tb" << false;
    // Each character sits between two letters, as in "a*b", so it alone can be the reason for the
    // refusal. It also names its row.
    for (const char* character : {"\"", "*", "/", "<", ">", "?", "\\", "|"})
        QTest::newRow(character) << QStringLiteral("a%1b").arg(QLatin1String(character)) << false;
}

void TestNewConfiguration::allowedFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    QCOMPARE(isAllowedFileName(name), allowed);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
QUILLON_TEST(TestNewConfiguration)
#include "tst_newconfiguration.moc"
