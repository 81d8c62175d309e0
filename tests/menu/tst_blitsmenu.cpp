#include "audiogroupfixture.h"
#include "germanmisses.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/introfolder.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/blitsinstrument.h"
#include "menu/blitsmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/radiobuttonlist.h"
#include "simulatedstick.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace BlitsMenuTest {

using Harness = TestSupport::MenuTestHarness;

const char* const SoxProgram = "/usr/bin/sox";

QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A mono 16-bit 48 kHz sine of that length, made by sox.
bool soxWav(const QString& path, const QString& seconds)
{
    const QStringList arguments{"-D", "-n", "-r", "48000", "-c", "1", "-b", "16", path, "synth", seconds, "sine", "1000"};
    return QProcess::execute(QString::fromLatin1(SoxProgram), arguments) == 0;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page's own lines of what was printed, without the frame loop's.
QString pageLines(const QString& printed)
{
    static const QRegularExpression own(QStringLiteral(
        "^(found |onUpload$|showAvailableIntros |COULD NOT COPY |Delete: |Could not delete |Setting intro to )"));
    QStringList kept;
    for (const QString& line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (own.match(line).hasMatch())
            kept << line;
    }
    return kept.isEmpty() ? QString() : kept.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString stickPath(const QString& name)
{
    return QDir(getUsbStickMountPath()).filePath(name);
}

QString introPath(const QString& name)
{
    return QDir(IntroFolder::path()).filePath(name);
}

// Every entry under the folder, as paths relative to it.
QStringList tree(const QString& folder)
{
    QStringList entries;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << root.relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// The page as text: the analyser rows when given, then both generators with the intro
// cells and choices as given.
QString pageText(const QStringList& analyzerRows, const QString& introCells)
{
    QStringList rows{"BLITS", "tabs: Load Intro | Delete Intro"};
    rows << analyzerRows;
    rows << QStringList{"# BLITS Generator", "Mode = off | " + introCells, "Level Offset = 0 dB | (empty) | (empty)",
                        "# Stereo Ident Generator", "Mode = off | " + introCells,
                        "Level Offset = 0 dB | (empty) | (empty)", "buttons: Save | Back | Cancel | Help"};
    return lines(rows);
}

const QStringList AnalyzerRows = {"# BLITS Analyzer", "Mode = off | Signal Quality = on | Report = on",
                                  "Level Limit = +/- 0.5 dB | Delay Limit = 0.000 ms | (empty)"};
const QString NoIntroCells = QStringLiteral("(empty) | Intro File =  (disabled)");

// The fixture preset "keys" with a line-up analyser in a group "BLITS" of its own, which
// the preset saves; the stick and the intro folder lie in the harness's work folder.
struct Scene
{
    explicit Scene(const QString& mode = QStringLiteral("5.1"), const QString& domain = QStringLiteral("digital"),
                   Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
    {
        menu.frame()->init();
        fixture = std::make_unique<TestSupport::MenuPageFixture>(menu, QStringLiteral("keys"));
        AudioGroup* group = AudioGroupFixture::addListedGroup(
            {{QStringLiteral("BlitsInstrument")}, mode, domain, "EBU", -1, QStringLiteral("BLITS")});
        blits = new BlitsInstrument(group);
        group->addInstrument(blits);
        QDir().mkpath(getUsbStickMountPath());
        QDir().mkpath(IntroFolder::path());
    }
    ~Scene() { menu.frame()->removeMenuScreens(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The page, opened as the configurator opens it; what it printed meanwhile.
    QString open()
    {
        TestSupport::StdoutCapture out;
        menu.frame()->showMenuScreenAndAddToHistory(blits->createMenu());
        menu.step(3);
        return pageLines(out.text());
    }
    BlitsMenu* page() const { return dynamic_cast<BlitsMenu*>(menu.frame()->getActiveMenuScreen()); }
    bool tap(const QString& caption)
    {
        const bool found = menu.tap(caption);
        menu.step(3);
        return found;
    }
    // Taps the captions in turn; what was printed meanwhile, or which was missing.
    QString walk(const QStringList& captions)
    {
        TestSupport::StdoutCapture out;
        for (const QString& caption : captions) {
            if (!tap(caption))
                return "no " + caption;
        }
        return pageLines(out.text());
    }
    // Taps the index-th visible button of the main content with that caption.
    bool tapField(const QString& caption, int index)
    {
        QList<MenuButton*> found;
        collect(page()->getMainContent(), caption, &found);
        if (index >= found.size())
            return false;
        const QPoint centre = Harness::centreOf(found.at(index));
        menu.tap(centre.x(), centre.y());
        menu.step(3);
        return true;
    }
    static void collect(Widget* widget, const QString& caption, QList<MenuButton*>* found)
    {
        if (!widget || !widget->isVisible())
            return;
        if (auto* button = dynamic_cast<MenuButton*>(widget); button && button->getText() == caption)
            found->append(button);
        for (int i = 0; i < widget->getChildCount(); ++i)
            collect(widget->getChild(i), caption, found);
    }
    QString title() const { return menu.frame()->getActiveMenuScreen()->getTitle(); }
    QString savedText(const QString& key) const
    {
        const QRegularExpression setting(QStringLiteral("<BlitsInstrument>.*<%1>([^<]*)</%1>").arg(key),
                                         QRegularExpression::DotMatchesEverythingOption);
        return setting.match(fixture->presetText()).captured(1);
    }
    QString blitsIntro() const { return blits->getActiveBlitsIntroAttribute()->getValue(); }
    QString stereoIntro() const { return blits->getActiveStereoIntroAttribute()->getValue(); }
    void setIntros(const QString& name)
    {
        blits->getActiveBlitsIntroAttribute()->setValue(name);
        blits->getActiveStereoIntroAttribute()->setValue(name);
    }
    void enableIntros(bool on)
    {
        blits->getBlitsIntroEnabledAttribute()->setValue(on);
        blits->getStereoIntroEnabledAttribute()->setValue(on);
    }
    bool introsEnabled() const
    {
        return blits->getBlitsIntroEnabledAttribute()->isValue() || blits->getStereoIntroEnabledAttribute()->isValue();
    }

    Harness menu;
    std::unique_ptr<TestSupport::MenuPageFixture> fixture;
    BlitsInstrument* blits = nullptr;
};

// The stick with the files, each of those bytes; a null array makes a folder.
bool fillFolder(const QString& folder, const QList<QPair<QString, QByteArray>>& entries)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const auto& entry : entries) {
        const QString path = QDir(folder).filePath(entry.first);
        if (entry.second.isNull() ? !QDir().mkpath(path) : !writeFile(path, entry.second))
            return false;
    }
    return true;
}

} // namespace BlitsMenuTest

using Harness = TestSupport::MenuTestHarness;
using BlitsMenuTest::Scene;
using Entries = QList<QPair<QString, QByteArray>>;

// The line-up analyser's settings page, opened through the instrument as the
// configurator opens it, with the stick and the intro folder in the work folder.
class TestBlitsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void analyzerOnlyOnDigitalSurround_data();
    void analyzerOnlyOnDigitalSurround();
    void introSwitchesNeedInternalIntros();
    void modeFieldsOfferTheirValues();
    void listsOfferSmallWavsAndEveryInternalEntry();
    void loadingMakesTheFirstIntroActive_data();
    void loadingMakesTheFirstIntroActive();
    void loadingReplacesAnIntroOfTheSameName();
    void failedLoadKeepsTheOldFileAndTheList_data();
    void failedLoadKeepsTheOldFileAndTheList();
    void deleteAnswers_data();
    void deleteAnswers();
    void failedDeleteKeepsTheName();
    void badStickNamesStayInTheIntroFolder();
    void walkSavesTheIntroSettings();
    void everyTextIsInTheGermanCatalogue();
    void blitsPageLaysOutCleanly_data();
    void blitsPageLaysOutCleanly();
};

void TestBlitsMenu::analyzerOnlyOnDigitalSurround_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("analyzer");
    QTest::newRow("digital 5.1") << "5.1" << "digital" << true;
    QTest::newRow("analog 5.1") << "5.1" << "analog" << false;
    QTest::newRow("digital stereo") << "stereo" << "digital" << false;
}

// The analyser's three switches and two limits show on a digital 5.1 group only;
// elsewhere the analyser and both view panels are switched off.
void TestBlitsMenu::analyzerOnlyOnDigitalSurround()
{
    QFETCH(QString, mode);
    QFETCH(QString, domain);
    QFETCH(bool, analyzer);
    Scene scene(mode, domain);
    scene.blits->getBlitsAnalyzerEnabledAttribute()->setValue(true);
    scene.open();
    QUILLON_COMPARE_TEXT(Harness::pageText(), BlitsMenuTest::pageText(analyzer ? BlitsMenuTest::AnalyzerRows.mid(0, 1)
                                                                             + QStringList{"Mode = on | Signal Quality = on | Report = on",
                                                                                           BlitsMenuTest::AnalyzerRows.at(2)}
                                                                                   : QStringList(),
                                                                      BlitsMenuTest::NoIntroCells));
    QCOMPARE(scene.blits->getBlitsAnalyzerEnabledAttribute()->isValue(), analyzer);
    QCOMPARE(scene.blits->getOverviewEnabledAttribute()->isValue(), analyzer);
    QCOMPARE(scene.blits->getDetailedEnabledAttribute()->isValue(), analyzer);
    QCOMPARE(scene.title(), QStringLiteral("BLITS"));
    QCOMPARE(scene.page()->getHelpName(), QStringLiteral("BLITS"));
}

// Without internal intros both intro switches are forced off and stand as empty cells;
// with intros they show, and the file choices offer the intros.
void TestBlitsMenu::introSwitchesNeedInternalIntros()
{
    {
        Scene scene;
        scene.enableIntros(true);
        scene.setIntros("gone.wav");
        scene.open();
        QUILLON_COMPARE_TEXT(Harness::pageText(), BlitsMenuTest::pageText(BlitsMenuTest::AnalyzerRows,
                                                                          BlitsMenuTest::NoIntroCells));
        QVERIFY(!scene.introsEnabled());
    }
    Scene scene;
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(), {{"a.wav", "A"}, {"b.wav", "B"}}));
    scene.enableIntros(true);
    scene.setIntros("b.wav");
    scene.open();
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         BlitsMenuTest::pageText(BlitsMenuTest::AnalyzerRows, "Intro = on | Intro File = b.wav"));
    QVERIFY(scene.tapField("Intro File\nb.wav", 1));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Selection: Intro File\na.wav | [b.wav]\n"));
    QVERIFY(scene.tap("a.wav"));
    QCOMPARE(scene.stereoIntro(), QStringLiteral("a.wav"));
    QCOMPARE(scene.blitsIntro(), QStringLiteral("b.wav"));
}

// The BLITS mode offers "on" and "off", the stereo mode "3304", "GLITS" and "off".
void TestBlitsMenu::modeFieldsOfferTheirValues()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tapField("Mode\noff", 1));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Selection: Mode\non | [off]\n"));
    QVERIFY(scene.tap("on"));
    QCOMPARE(scene.blits->getBlitsGeneratorModeAttribute()->getValue(), BlitsRepeat);
    QVERIFY(scene.tapField("Mode\noff", 1));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Selection: Mode\n3304 | GLITS\n[off] | (empty)\n"));
    QVERIFY(scene.tap("GLITS"));
    QCOMPARE(scene.blits->getStereoGeneratorModeAttribute()->getValue(), GlitsRepeat);
}

// "Load Intro" offers the stick's "*.wav" files (any case) of at most 96054 bytes: a 1 s
// mono 16-bit 48 kHz WAV but not a 2 s one, nor a folder or another file. "Delete Intro"
// offers every "*.wav" entry of the intro folder, a folder too. The counts are printed.
void TestBlitsMenu::listsOfferSmallWavsAndEveryInternalEntry()
{
    Scene scene;
    const QString stick = getUsbStickMountPath();
    QVERIFY(BlitsMenuTest::fillFolder(stick, {{"empty.wav", ""}, {"notes.txt", "x"}, {"folder.wav", QByteArray()},
                                              {"limit.wav", QByteArray(96054, 'x')},
                                              {"over.wav", QByteArray(96055, 'x')}}));
    QVERIFY(BlitsMenuTest::soxWav(QDir(stick).filePath("One.wav"), "1"));
    QVERIFY(BlitsMenuTest::soxWav(QDir(stick).filePath("two.wav"), "2"));
    QVERIFY(BlitsMenuTest::soxWav(QDir(stick).filePath("UPPER.WAV"), "0.5"));
    QCOMPARE(QFileInfo(QDir(stick).filePath("One.wav")).size(), 96044);
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(),
                                      {{"b.wav", "B"}, {"a.WAV", "A"}, {"dir.wav", QByteArray()}, {"c.mp3", "C"}}));
    QCOMPARE(scene.open(), QStringLiteral("found 4 intros on USB stick\nfound 3 intros in configfs\n"));
    QCOMPARE(scene.page()->getUsbIntros(), (QStringList{"empty.wav", "limit.wav", "One.wav", "UPPER.WAV"}));
    QCOMPARE(scene.page()->getInternalIntros(), (QStringList{"a.WAV", "b.wav", "dir.wav"}));
    QCOMPARE(scene.walk({"Load Intro"}), QStringLiteral("onUpload\nshowAvailableIntros 1\n"));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral(" = empty.wav |  = limit.wav |  = One.wav |  = UPPER.WAV\n"));
    QCOMPARE(scene.page()->getPendingIntroAction(), BlitsMenu::IntroActionLoad);
    QCOMPARE(scene.walk({"Delete Intro"}), QStringLiteral("showAvailableIntros 0\n"));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral(" = a.WAV |  = b.wav |  = dir.wav\n"));
    QCOMPARE(scene.page()->getPendingIntroAction(), BlitsMenu::IntroActionDelete);
}

void TestBlitsMenu::loadingMakesTheFirstIntroActive_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none active") << "" << "one.wav";
    QTest::newRow("one active") << "old.wav" << "old.wav";
}

// The stick's file is copied whole; with no active BLITS intro it becomes the active
// intro of both generators, with one both stay. The page is rebuilt with the intro
// switches and the toolbar deselected.
void TestBlitsMenu::loadingMakesTheFirstIntroActive()
{
    QFETCH(QString, active);
    QFETCH(QString, expected);
    Scene scene;
    QVERIFY(BlitsMenuTest::soxWav(BlitsMenuTest::stickPath("one.wav"), "1"));
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(), {{"old.wav", "OLD"}}));
    scene.blits->getActiveBlitsIntroAttribute()->setValue(active);
    scene.blits->getActiveStereoIntroAttribute()->setValue("stereo.wav");
    scene.open();
    QCOMPARE(scene.walk({"Load Intro", "one.wav"}), QStringLiteral("onUpload\nshowAvailableIntros 1\n"));
    QCOMPARE(BlitsMenuTest::readFile(BlitsMenuTest::introPath("one.wav")),
             BlitsMenuTest::readFile(BlitsMenuTest::stickPath("one.wav")));
    QCOMPARE(scene.page()->getInternalIntros(), (QStringList{"old.wav", "one.wav"}));
    QCOMPARE(scene.blitsIntro(), expected);
    QCOMPARE(scene.stereoIntro(), active.isEmpty() ? expected : QStringLiteral("stereo.wav"));
    QCOMPARE(scene.page()->getPendingIntroAction(), BlitsMenu::IntroActionNone);
    QVERIFY(!scene.page()->getLocalToolbarList() || !scene.page()->getLocalToolbarList()->getSelectedButton());
    QVERIFY(Harness::pageText().contains("tabs: Load Intro | Delete Intro\n"));
    QVERIFY(Harness::pageText().contains("Mode = off | Intro = off | Intro File = " + expected + "\n"));
}

// A name that exists already is replaced and listed once.
void TestBlitsMenu::loadingReplacesAnIntroOfTheSameName()
{
    Scene scene;
    QVERIFY(BlitsMenuTest::fillFolder(getUsbStickMountPath(), {{"a.wav", "NEW"}}));
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(), {{"a.wav", "OLD BYTES"}}));
    scene.open();
    QCOMPARE(scene.walk({"Load Intro", "a.wav"}), QStringLiteral("onUpload\nshowAvailableIntros 1\n"));
    QCOMPARE(BlitsMenuTest::readFile(BlitsMenuTest::introPath("a.wav")), QByteArray("NEW"));
    QCOMPARE(scene.page()->getInternalIntros(), QStringList{"a.wav"});
}

void TestBlitsMenu::failedLoadKeepsTheOldFileAndTheList_data()
{
    QTest::addColumn<bool>("folderTarget");
    QTest::newRow("target is a folder") << true;
    QTest::newRow("stick file gone") << false;
}

// A copy that fails keeps what the intro folder held, the list and the active intros,
// and says so; the page is rebuilt all the same.
void TestBlitsMenu::failedLoadKeepsTheOldFileAndTheList()
{
    QFETCH(bool, folderTarget);
    Scene scene;
    QVERIFY(BlitsMenuTest::fillFolder(getUsbStickMountPath(), {{"x.wav", "NEW"}}));
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(),
                                      {{"x.wav", folderTarget ? QByteArray() : QByteArray("OLD")}}));
    if (folderTarget)
        QVERIFY(BlitsMenuTest::fillFolder(BlitsMenuTest::introPath("x.wav"), {{"inner", "IN"}}));
    scene.open();
    QVERIFY(scene.tap("Load Intro"));
    if (!folderTarget)
        QVERIFY(QFile::remove(BlitsMenuTest::stickPath("x.wav")));
    const QString printed = scene.walk({"x.wav"});
    QVERIFY2(printed.contains(QStringLiteral("COULD NOT COPY intro from %1 to %2\n")
                                  .arg(BlitsMenuTest::stickPath("x.wav"), BlitsMenuTest::introPath("x.wav"))),
             qPrintable(printed));
    if (folderTarget)
        QCOMPARE(BlitsMenuTest::tree(IntroFolder::path()).filter("x.wav"), (QStringList{"x.wav", "x.wav/inner"}));
    else
        QCOMPARE(BlitsMenuTest::readFile(BlitsMenuTest::introPath("x.wav")), QByteArray("OLD"));
    QCOMPARE(scene.page()->getInternalIntros(), QStringList{"x.wav"});
    QCOMPARE(scene.blitsIntro(), QString());
    QCOMPARE(scene.stereoIntro(), QString());
    QCOMPARE(scene.page()->getPendingIntroAction(), BlitsMenu::IntroActionNone);
    QVERIFY(Harness::pageText().contains("tabs: Load Intro | Delete Intro\n"));
}

void TestBlitsMenu::deleteAnswers_data()
{
    QTest::addColumn<QStringList>("intros");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("printed");
    QTest::newRow("yes") << QStringList{"a.wav", "b.wav"} << "a.wav" << true << QStringList{"b.wav"} << "b.wav"
                         << true << "Setting intro to b.wav\n";
    QTest::newRow("yes, the last") << QStringList{"a.wav"} << "a.wav" << true << QStringList() << "" << false << "";
    QTest::newRow("no") << QStringList{"a.wav", "b.wav"} << "b.wav" << false << QStringList{"a.wav", "b.wav"}
                        << "b.wav" << true << "";
}

// "Yes" deletes the file and its entry and makes the first intro left active, or clears
// both intros and switches them off when none is left; "No" changes nothing. Either
// answer shows the line-up page again.
void TestBlitsMenu::deleteAnswers()
{
    QFETCH(QStringList, intros);
    QFETCH(QString, deleted);
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    QFETCH(QString, active);
    QFETCH(bool, enabled);
    QFETCH(QString, printed);
    Scene scene;
    Entries entries;
    for (const QString& name : intros)
        entries.append({name, name.toLatin1()});
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(), entries));
    scene.setIntros("b.wav");
    scene.enableIntros(true);
    scene.open();
    const int pages = scene.menu.frame()->getHistoryCount();
    QVERIFY(scene.tap("Delete Intro"));
    QVERIFY(scene.tap(deleted));
    QVERIFY(Harness::pageText().contains("buttons: Yes | No"));
    const QString output = scene.walk({yes ? "Yes" : "No"});
    QCOMPARE(output, (yes ? "Delete: " + BlitsMenuTest::introPath(deleted) + "\n" : QString()) + printed);
    QCOMPARE(scene.title(), QStringLiteral("BLITS"));
    QCOMPARE(scene.menu.frame()->getHistoryCount(), pages);
    QCOMPARE(QFileInfo::exists(BlitsMenuTest::introPath(deleted)), !yes);
    QCOMPARE(scene.page()->getInternalIntros(), left);
    QCOMPARE(scene.blitsIntro(), active);
    QCOMPARE(scene.stereoIntro(), active);
    QCOMPARE(scene.introsEnabled(), enabled);
    QVERIFY(Harness::pageText().startsWith("BLITS\ntabs: Load Intro | Delete Intro\n"));
}

// A delete whose file stays (a folder of that name) keeps the name listed and says so.
void TestBlitsMenu::failedDeleteKeepsTheName()
{
    Scene scene;
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(), {{"dir.wav", QByteArray()}, {"e.wav", "E"}}));
    scene.setIntros("e.wav");
    scene.open();
    const QString output = scene.walk({"Delete Intro", "dir.wav", "Yes"});
    QCOMPARE(output, "showAvailableIntros 0\nDelete: " + BlitsMenuTest::introPath("dir.wav")
                         + "\nCould not delete intro dir.wav\n");
    QVERIFY(QFileInfo(BlitsMenuTest::introPath("dir.wav")).isDir());
    QCOMPARE(scene.page()->getInternalIntros(), (QStringList{"dir.wav", "e.wav"}));
    QCOMPARE(scene.blitsIntro(), QStringLiteral("e.wav"));
    QCOMPARE(scene.title(), QStringLiteral("BLITS"));
}

// Names with quotes, blanks and other scripts, names the file system cannot decode,
// empty and cut WAVs: each loads into the intro folder or fails there, nothing is
// written beside it, and an index outside the lists does nothing.
void TestBlitsMenu::badStickNamesStayInTheIntroFolder()
{
    Scene scene;
    QTemporaryDir made;
    QVERIFY(BlitsMenuTest::soxWav(made.filePath("full.wav"), "0.1"));
    const QByteArray wav = BlitsMenuTest::readFile(made.filePath("full.wav"));
    const QStringList names{"it's \"quoted\".wav", " blank name .wav", "Überspielung – 音.wav", "empty.wav", "cut.wav"};
    Entries entries;
    for (const QString& name : names)
        entries.append({name, name == "empty.wav" ? QByteArray("") : name == "cut.wav" ? wav.left(30) : wav});
    QVERIFY(BlitsMenuTest::fillFolder(getUsbStickMountPath(), entries));
    const QByteArray rawName = QFile::encodeName(getUsbStickMountPath()) + "/raw-\xff\xfe.wav";
    QVERIFY(SimulatedStick::addRawFile("raw-\xff\xfe.wav"));
    const auto removeRaw = qScopeGuard([&rawName] { ::unlink(rawName.constData()); });
    QDir().mkpath(IntroFolder::path());
    const QString parent = QFileInfo(IntroFolder::path()).absolutePath();
    const QStringList before = BlitsMenuTest::tree(parent).filter(QRegularExpression("^(?!configfs/)"));
    scene.open();
    BlitsMenu* page = scene.page();
    for (const QString& name : names)
        QVERIFY2(page->getUsbIntros().contains(name), qPrintable(name));
    for (int i = -1; i <= page->getUsbIntros().size(); ++i) {
        TestSupport::StdoutCapture out;
        scene.page()->onUploadIntro(i);
        scene.menu.step(3);
    }
    page->onDeleteIntro(99);
    scene.menu.step(3);
    QVERIFY(scene.tap("Yes"));
    QCOMPARE(scene.title(), QStringLiteral("BLITS"));
    QCOMPARE(BlitsMenuTest::tree(parent).filter(QRegularExpression("^(?!configfs/)")), before);
    for (const QString& name : names)
        QVERIFY2(scene.page()->getInternalIntros().contains(name), qPrintable(name));
    QCOMPARE(BlitsMenuTest::readFile(BlitsMenuTest::introPath("cut.wav")), wav.left(30));
    QCOMPARE(BlitsMenuTest::readFile(BlitsMenuTest::introPath(names.at(2))), wav);
}

// The sandbox's walk: "Load Intro" and the first WAV, the intro switched on, "Delete
// Intro", the WAV and "No", then again with "Yes"; the saved preset holds what the walk
// left. A save reloads the preset, which holds no analyser then, so it comes last.
void TestBlitsMenu::walkSavesTheIntroSettings()
{
    Scene scene;
    for (const char* name : {"first.wav", "second.wav"})
        QVERIFY(BlitsMenuTest::soxWav(BlitsMenuTest::stickPath(name), "0.2"));
    scene.open();
    QCOMPARE(scene.walk({"Load Intro", "first.wav"}), QStringLiteral("onUpload\nshowAvailableIntros 1\n"));
    QVERIFY(Harness::pageText().contains("Mode = off | Intro = off | Intro File = first.wav (disabled)\n"));
    QVERIFY(scene.tapField("Intro\noff", 0));
    QVERIFY(scene.tap("on"));
    QVERIFY(scene.blits->getBlitsIntroEnabledAttribute()->isValue());
    QCOMPARE(scene.walk({"Delete Intro", "first.wav", "No"}), QStringLiteral("showAvailableIntros 0\n"));
    QCOMPARE(scene.page()->getInternalIntros(), QStringList{"first.wav"});
    QCOMPARE(scene.blitsIntro(), QStringLiteral("first.wav"));
    QVERIFY(scene.blits->getBlitsIntroEnabledAttribute()->isValue());
    QCOMPARE(scene.walk({"Delete Intro", "first.wav", "Yes"}),
             "showAvailableIntros 0\nDelete: " + BlitsMenuTest::introPath("first.wav") + "\n");
    QUILLON_COMPARE_TEXT(Harness::pageText(), BlitsMenuTest::pageText(BlitsMenuTest::AnalyzerRows, BlitsMenuTest::NoIntroCells));
    QVERIFY(scene.fixture->save());
    QCOMPARE(scene.savedText("selectBlitsIntro"), QString());
    QCOMPARE(scene.savedText("selectStereoIntro"), QString());
    QCOMPARE(scene.savedText("enableBlitsIntro"), QStringLiteral("0"));
    QCOMPARE(scene.savedText("enableStereoIntro"), QStringLiteral("0"));
    QCOMPARE(scene.savedText("enableBlitsStatusAnalyzer"), QStringLiteral("0"));
}

// The page with intros, its intro list and its question with the German catalogue
// installed: none of their texts is missing from it.
void TestBlitsMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(), {{"a.wav", "A"}}));
    QVERIFY(QCoreApplication::installTranslator(&german));
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    scene.open();
    QVERIFY(scene.tap("Intro laden"));
    QVERIFY(scene.tap("Intro löschen"));
    QVERIFY(scene.tap("a.wav"));
    QVERIFY(Harness::pageText().contains("Ja"));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestBlitsMenu::blitsPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// The page with two intros, the first active, and the stick's list open: nothing
// overlaps, every caption fits, and the screens are the committed pictures.
void TestBlitsMenu::blitsPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene("5.1", "digital", Harness::Orientation(orientation), Harness::Scheme(scheme));
    QVERIFY(BlitsMenuTest::fillFolder(IntroFolder::path(), {{"ident-a.wav", "A"}, {"ident-b.wav", "B"}}));
    QVERIFY(BlitsMenuTest::fillFolder(getUsbStickMountPath(), {{"stick-1.wav", "1"}, {"stick-2.wav", "2"}}));
    scene.setIntros("ident-a.wav");
    scene.open();
    scene.menu.step(2);
    QString wrong = scene.menu.checkPicture(QStringLiteral("blits"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(scene.tap("Load Intro"));
    scene.menu.step(2);
    wrong = scene.menu.checkPicture(QStringLiteral("load"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QUILLON_TEST(TestBlitsMenu)

#include "tst_blitsmenu.moc"
