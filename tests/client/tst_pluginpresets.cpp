/*
 * Drives the preset calls of two loaded plug-in objects through IInstruments, with the raster view
 * in slot 0 and the menu view in slot 1 of a PluginPair. Results are checked through return values
 * and out parameters, through the calls each RecordingHost noted, and through the files left on
 * disk. Each test that needs plug-ins builds its own pair. Recorded calls pile up until a test
 * clears them, so the exact comparisons depend on what ran earlier in the same test.
 */
#include "pluginpair.h"
#include "testregistry.h"
#include "testsupport.h"

#include "client/interface/IInstruments"
#include "utility/storedfile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace PluginPresetsTest {

using namespace NSInstruments;

// The preset operations through the built plug-in files, as the configurator calls
// them: lists and summaries from the menu view, loads into both, renames in the menu
// view with the raster view reloading, previews from the raster view.
class TestPluginPresets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsAndSummariesFromMenuView();
    void loadsAndPreviewsInRasterView();
    void renameHasOtherViewReload();
    void changedFilesReachTheHostWithWhatTheyLeft();
};

void TestPluginPresets::initTestCase()
{
    // Redirects QStandardPaths to its test locations before a pair is built, so the user's own
    // settings folders stay out of play.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPluginPresets::listsAndSummariesFromMenuView()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    IInstruments* menu = pair.plugins[1];
    PresetListItem* items = nullptr;
    int count = 0;
    QVERIFY(menu->QueryPresetList(&items, &count, true));
    QCOMPARE(count, 4);
    QCOMPARE(items[0].name, QStringLiteral("TALL"));
    QVERIFY(!items[0].horizontal);
    QCOMPARE(items[1].presetFileName, pair.preset(QStringLiteral("ALPHA")));
    QCOMPARE(items[1].presetPreviewFileName, pair.preset(QStringLiteral("ALPHA")) + QStringLiteral(".png"));
    QVERIFY(items[1].horizontal);
    // The entries must be read before this call: it takes the address of the pointer and leaves it
    // null.
    menu->FreePresetList(&items);
    QCOMPARE(items, nullptr);
    QVERIFY(!menu->QueryPresetList(nullptr, &count, true));

    TPresetQuickInfo info;
    QVERIFY(menu->QueryPresetQuickInfo(PresetFolders::fixture(QStringLiteral("mixed_groups.xml")), &info));
    QCOMPARE(info.domainName, QStringLiteral("Analog"));
    // The expected colour is built without an alpha, which QColor takes as 255, so the summary's
    // alpha must be 255 as well.
    QCOMPARE(QColor(info.red, info.green, info.blue, info.alpha), QColor(0x95, 0x69, 0x39));
    QVERIFY(info.horizontal);
    QVERIFY(!menu->QueryPresetQuickInfo(pair.preset(QStringLiteral("MISSING")), &info));
    QVERIFY(!menu->QueryPresetQuickInfo(pair.preset(QStringLiteral("ALPHA")), nullptr));

    // The configurator points both views at its working folder.
    for (IInstruments* plugin : pair.plugins) {
        // The loop never sets PathInternalPreset, yet it must read back as the horizontal preset
        // folder under this root.
        QVERIFY(plugin->SetPath(PathInternalPresetRoot, pair.root() + QStringLiteral("/"), false));
        QVERIFY(plugin->SetPath(PathGlobalConfig, pair.root(), true));
        QString path;
        QVERIFY(plugin->GetPath(PathInternalPreset, &path));
        QCOMPARE(path, PresetFolders::folder(pair.root(), true));
        QCOMPARE(plugin->GetGlobalConfigInfo(InfoOv5Sdi), QStringLiteral("0"));
        QVERIFY(plugin->IsStartPresetHorizontal());
    }
}

void TestPluginPresets::loadsAndPreviewsInRasterView()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    IInstruments* raster = pair.plugins[0];
    RecordingHost& host = pair.hosts[0];
    QString tall = pair.preset(QStringLiteral("TALL"), false);
    // An upright preset on a horizontal view is not loaded at once: the call returns false and
    // asks the host to turn the screen, without reporting an error.
    QVERIFY(!raster->LoadPreset(&tall));
    QCOMPARE(host.callsOf(QStringLiteral("SetScreenRotation")), QStringList{"SetScreenRotation(false)"});
    QVERIFY(host.callsOf(QStringLiteral("SetPresetErrorMessage")).isEmpty());
    QString old = pair.preset(QStringLiteral("OLD"));
    // This refusal is a real error, so the host receives the full file path together with the
    // reason.
    QVERIFY(!raster->LoadPreset(&old));
    QCOMPARE(host.callsOf(QStringLiteral("SetPresetErrorMessage")),
             QStringList{QStringLiteral("SetPresetErrorMessage(%1, Version conflict)").arg(old)});

    QString beta = pair.preset(QStringLiteral("BETA"));
    // Taking the picture also loads the preset, which is why BETA is the current name afterwards.
    // The picture lands beside the preset under its full file name plus ".png".
    QVERIFY(raster->MakeScreenShotFromPreset(&beta));
    QCOMPARE(raster->GetCurrentPresetName(false), QStringLiteral("BETA"));
    QCOMPARE(QImage(beta + QStringLiteral(".png")).size(), QSize(480, 272));
    // The calls were not cleared since TALL, so a count of 1 shows that neither OLD nor BETA asked
    // for another rotation.
    QCOMPARE(host.callsOf(QStringLiteral("SetScreenRotation")).size(), 1);
}

// The other view reloads its own preset: the raster view shows ALPHA while the menu
// view renames BETA.
void TestPluginPresets::renameHasOtherViewReload()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    QString alpha = pair.preset(QStringLiteral("ALPHA"));
    QVERIFY(pair.plugins[0]->LoadPreset(&alpha));
    const QString beta = pair.preset(QStringLiteral("BETA"));
    // The content is plain text rather than an image, so finding the same bytes under the new name
    // shows that the picture was moved along and not drawn again.
    QVERIFY(TestSupport::writeFile(beta + QStringLiteral(".png"), "picture"));
    // Drops what loading ALPHA recorded, leaving only the calls that the rename causes in the
    // raster view's host.
    pair.hosts[0].calls.clear();

    QVERIFY(pair.plugins[1]->RenamePreset(beta, QStringLiteral("GAMMA")));
    const QString gamma = pair.preset(QStringLiteral("GAMMA"));
    QVERIFY(QFile::exists(gamma));
    QVERIFY(!QFile::exists(beta));
    QCOMPARE(TestSupport::readFile(gamma + QStringLiteral(".png")), QByteArray("picture"));
    QCOMPARE(pair.plugins[1]->GetCurrentPresetName(false), QStringLiteral("GAMMA"));
    QCOMPARE(pair.hosts[1].callsOf(QStringLiteral("ForceInstrumentRefresh")), QStringList{"ForceInstrumentRefresh(1)"});
    QCOMPARE(pair.hosts[0].callsOf(QStringLiteral("SetCurrentPresetName")),
             QStringList{QStringLiteral("SetCurrentPresetName(ALPHA, %1)").arg(alpha)});

    // An empty new name is refused and the preset file stays where it is.
    QVERIFY(!pair.plugins[1]->RenamePreset(gamma, QString()));
    QVERIFY(QFile::exists(gamma));
}

// Every file a rename and a preview change is handed to the host, in order across both
// views, with the fingerprint it has now; a file moved away with none.
void TestPluginPresets::changedFilesReachTheHostWithWhatTheyLeft()
{
    PluginPair pair;
    QVERIFY(pair.isLoaded());
    struct Change
    {
        QString file;
        QByteArray fingerprint;
        qint64 changedAtNs = 0;
    };
    // Empties both plug-ins' change lists: each TakeChangedFile call yields one entry until it
    // returns false. A second run therefore returns only what changed in between.
    const auto takeChanges = [&pair]() {
        QList<Change> changes;
        for (IInstruments* plugin : pair.plugins) {
            Change change;
            while (plugin->TakeChangedFile(&change.file, &change.fingerprint, &change.changedAtNs))
                changes.append(change);
        }
        // The lists are read one plug-in after the other, so sorting by time restores the common
        // order. With times 5, 9 from the first and 5, 7 from the second, the result is 5, 5, 7,
        // 9, and the stable sort keeps the first plug-in's 5 in front.
        std::stable_sort(changes.begin(), changes.end(),
                         [](const Change& a, const Change& b) { return a.changedAtNs < b.changedAtNs; });
        return changes;
    };
    // Discards whatever was reported while the pair was being set up.
    takeChanges();
    const QString beta = pair.preset(QStringLiteral("BETA"));
    QVERIFY(TestSupport::writeFile(beta + QStringLiteral(".png"), "picture"));
    QVERIFY(pair.plugins[1]->RenamePreset(beta, QStringLiteral("GAMMA")));
    QString alpha = pair.preset(QStringLiteral("ALPHA"));
    QVERIFY(pair.plugins[0]->MakeScreenShotFromPreset(&alpha));

    // A later insert replaces an earlier one, so a file changed twice keeps its last fingerprint,
    // the one that can match the disk now. Cleaning the paths lets different spellings, such as a
    // doubled slash, share one key.
    QMap<QString, QByteArray> last;
    for (const Change& change : takeChanges())
        last.insert(QDir::cleanPath(change.file), change.fingerprint);
    const QString gamma = pair.preset(QStringLiteral("GAMMA"));
    for (const QString& file : {beta, beta + QStringLiteral(".png"), gamma, gamma + QStringLiteral(".png"),
                                alpha + QStringLiteral(".png")})
        QVERIFY2(last.contains(QDir::cleanPath(file)), qPrintable(file));
    // Covers every reported file, including those not listed above, against a fingerprint taken
    // from the disk at this moment.
    for (auto change = last.cbegin(); change != last.cend(); ++change)
        QCOMPARE(change.value(), storedFileFingerprint(change.key()));
    // Two empty fingerprints would also compare equal above, so these checks pin down which side
    // must be empty: the old name has none, the new one has some.
    QVERIFY(last.value(QDir::cleanPath(beta)).isEmpty());
    QVERIFY(!last.value(QDir::cleanPath(gamma)).isEmpty());
}

QUILLON_TEST(TestPluginPresets)

} // namespace PluginPresetsTest

#include "tst_pluginpresets.moc"
