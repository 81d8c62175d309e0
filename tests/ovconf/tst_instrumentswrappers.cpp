/*
 * Calls the wrapper functions with two fake plug-ins in the slots of g_pInstruments and compares
 * both the results and the calls the fakes recorded. Before a test the fakes are loaded afresh,
 * their slot pointers are kept aside and their records cleared; the test then sets answers on a
 * fake, calls a wrapper and reads the record back. Tests empty and refill the slots by writing to
 * g_pInstruments, which the wrappers read as well. That array and g_App are global state, so the
 * end of a test has to leave both without pointers to objects that are going away.
 */
#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/coverlistiteminstrument.h"
#include "ovconf/coverlistitempreset.h"
#include "ovconf/grouplist.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Results pass through the table as text, so that wrappers answering with a bool, a text, a
// pointer or nothing can share the same result columns.
QString resultText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Runs one wrapper with fixed arguments and gives its result as text ("none" for a
// wrapper without one).
QString runWrapper(const QString& wrapper)
{
    // The table is built on the first call and kept; the functions capture nothing, so rows can
    // share them. A key with an addition, such as "CloseCurrentMenu discard", marks one choice of
    // arguments for a wrapper that is run in several ways. Keys are matched by the wrapper column,
    // not by the row's name: the row "MakeScreenShot of the current preset" runs "MakeScreenShot
    // null".
    static const QHash<QString, std::function<QString()>> wrappers = {
        {"isNewAudioGroupAllowed", [] { return resultText(InstrumentsWrappers::isNewAudioGroupAllowed()); }},
        {"PrepareScreenRotation", [] { InstrumentsWrappers::PrepareScreenRotation(true); return QStringLiteral("none"); }},
        {"ScreenRotation", [] { InstrumentsWrappers::ScreenRotation(false); return QStringLiteral("none"); }},
        {"MakeScreenShot", [] { QString file("/w/ov5h/preset/P-01.XML"); InstrumentsWrappers::MakeScreenShot(&file); return QStringLiteral("none"); }},
        {"MakeScreenShot null", [] { InstrumentsWrappers::MakeScreenShot(nullptr); return QStringLiteral("none"); }},
        {"UpdateInstruments 0", [] { InstrumentsWrappers::UpdateInstruments(IOVHost::ParentInstrumentWidget); return QStringLiteral("none"); }},
        {"UpdateInstruments 1", [] { InstrumentsWrappers::UpdateInstruments(IOVHost::ParentMenuWidget); return QStringLiteral("none"); }},
        {"AddInstrument", [] { return resultText(InstrumentsWrappers::AddInstrument("PeakMeter", "Group 1", true, 1, 2, 3, 4)); }},
        {"UpdateInstrumentSize", [] { return resultText(InstrumentsWrappers::UpdateInstrumentSize("PeakMeter#Button", "Group 1", 5, 6, 7, 8)); }},
        {"RemoveInstrument", [] { return resultText(InstrumentsWrappers::RemoveInstrument("PeakMeter", "Group 2")); }},
        {"QueryPresetQuickInfo", [] {
             // A fresh record, so that a field differing from its default afterwards must have
             // been written during the call.
             NSInstruments::TPresetQuickInfo info;
             const bool answer = InstrumentsWrappers::QueryPresetQuickInfo("/w/missing.XML", &info);
             // A record that was written to adds " changed" to the result, giving for example
             // "true changed". No row expects that text, so the comparison in the test fails and
             // shows it.
             const bool defaults = info.domainName.isEmpty() && info.loudnessType.isEmpty() && !info.horizontal
                 && !info.loudnessLogo && info.red == 0 && info.green == 0 && info.blue == 0 && info.alpha == 0;
             return resultText(answer) + (defaults ? QString() : QStringLiteral(" changed"));
         }},
        {"SetLoudnessType", [] { return resultText(InstrumentsWrappers::SetLoudnessType("Group 1", "EBU R128")); }},
        {"isDefaultPreset", [] { return resultText(InstrumentsWrappers::isDefaultPreset()); }},
        {"MakeScreenShotFromCurrentScreen", [] { InstrumentsWrappers::MakeScreenShotFromCurrentScreen(); return QStringLiteral("none"); }},
        {"MakeScreenShotFromInstrument", [] { InstrumentsWrappers::MakeScreenShotFromInstrument(); return QStringLiteral("none"); }},
        {"RemoveAudioGroup", [] { return resultText(InstrumentsWrappers::RemoveAudioGroup("Group 3")); }},
        {"IsSmartDevice", [] { return resultText(InstrumentsWrappers::IsSmartDevice()); }},
        {"IsOv5Sdi", [] { return resultText(InstrumentsWrappers::IsOv5Sdi()); }},
        {"AddNewAudioGroup", [] { return QStringLiteral("text ") + InstrumentsWrappers::AddNewAudioGroup("EBU R128", "second"); }},
        {"CloseCurrentMenu keep", [] { InstrumentsWrappers::CloseCurrentMenu(false); return QStringLiteral("none"); }},
        {"CloseCurrentMenu discard", [] { InstrumentsWrappers::CloseCurrentMenu(true); return QStringLiteral("none"); }},
        {"ShowSystemSettingsMenuGlobal 0", [] { InstrumentsWrappers::ShowSystemSettingsMenuGlobal(0); return QStringLiteral("none"); }},
        {"ShowSystemSettingsMenuGlobal 1", [] { InstrumentsWrappers::ShowSystemSettingsMenuGlobal(1); return QStringLiteral("none"); }},
        {"ShowSystemSettingsMenuGlobal 2", [] { InstrumentsWrappers::ShowSystemSettingsMenuGlobal(2); return QStringLiteral("none"); }},
        {"ShowSystemSettingsMenuGlobal 3", [] { InstrumentsWrappers::ShowSystemSettingsMenuGlobal(3); return QStringLiteral("none"); }},
        {"ShowSystemSettingsMenuGlobal 4", [] { InstrumentsWrappers::ShowSystemSettingsMenuGlobal(4); return QStringLiteral("none"); }},
        {"ShowSystemSettingsMenuGlobal 7", [] { InstrumentsWrappers::ShowSystemSettingsMenuGlobal(7); return QStringLiteral("none"); }},
        {"ShowSystemSettingsMenuGlobal -1", [] { InstrumentsWrappers::ShowSystemSettingsMenuGlobal(-1); return QStringLiteral("none"); }},
        {"BackButtonPressed", [] { InstrumentsWrappers::BackButtonPressed(NSInstruments::MenuAudioGroup); return QStringLiteral("none"); }},
        {"ShowAudioGroupMenuGlobal", [] {
             QString group("Group 1");
             // An address cannot stand in a table, so the result is reduced to whether a widget
             // came back. The dialog is null here; moving the view into a real one has a test of
             // its own.
             return InstrumentsWrappers::ShowAudioGroupMenuGlobal(nullptr, &group) ? QStringLiteral("widget") : QStringLiteral("null");
         }},
        {"HideAudioGroupMenuGlobal", [] { InstrumentsWrappers::HideAudioGroupMenuGlobal(nullptr); return QStringLiteral("none"); }},
        {"GetCurrentHelpPage", [] { return QStringLiteral("text ") + InstrumentsWrappers::GetCurrentHelpPage(true); }},
        {"RenamePreset", [] { return resultText(InstrumentsWrappers::RenamePreset("/w/ov5h/preset/P-01.XML", "Live")); }},
        {"GetCurrentPresetName", [] { return QStringLiteral("text ") + InstrumentsWrappers::GetCurrentPresetName(true); }},
        {"QueryLoudnessListVector", [] { QVector<QString> out; return resultText(InstrumentsWrappers::QueryLoudnessListVector(out)); }},
        {"QueryGroupListVector", [] { QVector<GroupList> out; return resultText(InstrumentsWrappers::QueryGroupListVector(out)); }},
        {"QueryInstrumentListVector", [] {
             // The filled list is dropped here, since the table checks the answer and the calls.
             // What the records turn into is checked in listsConvertRecords.
             QVector<CoverListItemInstrument> out;
             QString group("Group 1");
             return resultText(InstrumentsWrappers::QueryInstrumentListVector(out, &group));
         }},
        {"QueryPresetListVector", [] { QVector<CoverListItemPreset> out; return resultText(InstrumentsWrappers::QueryPresetListVector(out)); }},
    };
    // For an unknown name value() gives an empty function, and calling that would throw. The text
    // returned instead matches no expected result, so a misspelt wrapper column fails in the
    // comparison with a readable message.
    const auto run = wrappers.value(wrapper);
    return run ? run() : QStringLiteral("unknown wrapper");
}

// Gives one record for the fake's answer, with the file names derived from the name and the
// orientation. "Live" and true give /w/ov5h/preset/LIVE.XML, "News" and false give
// /w/ov5v/preset/NEWS.XML; the preview is the same path with .png added.
QVariantMap presetRecord(const QString& name, bool horizontal)
{
    const QString folder = horizontal ? QStringLiteral("/w/ov5h/preset/") : QStringLiteral("/w/ov5v/preset/");
    return {{"name", name}, {"presetFileName", folder + name.toUpper() + ".XML"},
            {"presetPreviewFileName", folder + name.toUpper() + ".XML.png"}, {"horizontal", horizontal}};
}

} // namespace

// The free functions through which the configurator reaches its two plug-ins.
class TestInstrumentsWrappers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each data row, so a row starts with both slots
    // filled even when the one before it left them empty. Tables and tests are paired by name:
    // wrappers_data supplies the rows of wrappers.
    void init();
    void cleanup();
    void wrappers_data();
    void wrappers();
    void selectedInstrumentAndsLoadedSlots_data();
    void selectedInstrumentAndsLoadedSlots();
    void listsConvertRecords();
    void listsAppendOnEveryCall();
    void listsSurviveBadAnswers_data();
    void listsSurviveBadAnswers();
    void reloadGlobalConfigAsksEachLoadedSlot();
    void startPresetIsLoaded_data();
    void startPresetIsLoaded();
    void audioGroupMenuReturnsToThePreviousWidget();
    void unstoredChangeIsNamedOnceAndReloaded_data();
    void unstoredChangeIsNamedOnceAndReloaded();

private:
    // For the two slot numbers 0 and 1, fake(1 - slot) is the plug-in in the other slot, which is
    // how a test checks that the wrong one was left alone.
    FakeInstrumentsControl* fake(int slot) const { return slot == 0 ? m_rasterView : m_menuView; }

    // Has to exist for as long as the plug-ins loaded from it are in use, so it is released after
    // the slots are emptied.
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    // The widgets the plug-ins are loaded into. As plain members they outlive the plug-ins of a
    // single row; after loading, the menu view is a child of the second one.
    QWidget m_hostWidgets[2];
    // Not owned. The pointers stay usable while a test has set the slot to null, so the record of
    // a plug-in can still be read when the wrappers no longer see it. The next init replaces them.
    FakeInstrumentsControl* m_rasterView = nullptr;
    FakeInstrumentsControl* m_menuView = nullptr;
    // The slot pointers as loading left them. A test that sets a slot to null puts the plug-in
    // back from here instead of loading it again.
    IInstruments* m_loaded[2] = {nullptr, nullptr};
};

// The order matters: the bundle must hold the fake plug-ins before they are loaded, and the
// records are cleared last, so that calls made during loading do not count in a test.
void TestInstrumentsWrappers::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_home->newSettings();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    QVERIFY(OvConfTest::loadFakePlugins(m_hostWidgets));
    m_rasterView = OvConfTest::fakeInSlot(0);
    m_menuView = OvConfTest::fakeInSlot(1);
    // A failed check returns from init, and Qt Test then does not run the row, so the tests use
    // both pointers without checking them again.
    QVERIFY(m_rasterView && m_menuView);
    m_loaded[0] = g_pInstruments[0];
    m_loaded[1] = g_pInstruments[1];
    m_rasterView->clearCalls();
    m_menuView->clearCalls();
}

// A failed QCOMPARE leaves a test function at once, past its own closing lines. The main window is
// therefore taken from g_App here too: in the test that sets one it is a local object and is
// already destroyed by now.
void TestInstrumentsWrappers::cleanup()
{
    g_App->setMainWindow(nullptr);
    // The slots are emptied while the bundle still exists; the folders go afterwards, in the
    // reverse order of their making.
    OvConfTest::emptyPluginSlots();
    m_bundle.reset();
    m_home.reset();
}

// A row names the wrapper, the slot it must reach, the plug-in operation to prepare with its
// answer, the results with the slot empty and filled, and the exact calls of one filled run. An
// empty operation means that no answer is prepared. For a wrapper without a result both texts are
// "none", so the list of calls alone tells filled from empty.
void TestInstrumentsWrappers::wrappers_data()
{
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("emptyResult");
    QTest::addColumn<QString>("filledResult");
    QTest::addColumn<QStringList>("calls");

    // Fills the answer column of rows with an empty operation; the test does not hand it to the
    // fake.
    const QVariant none;
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    // The operation is spelt as the plug-in spells it, here with a small g in "group", because
    // answers are prepared under that name. The wrapper's own spelling differs.
    row("isNewAudioGroupAllowed") << "isNewAudioGroupAllowed" << 1 << "isNewAudiogroupAllowed" << QVariant(true)
                                  << "false" << "true" << QStringList{"isNewAudiogroupAllowed()"};
    row("PrepareScreenRotation") << "PrepareScreenRotation" << 0 << "" << none << "none" << "none"
                                 << QStringList{"PrepareScreenRotation(true)"};
    row("ScreenRotation") << "ScreenRotation" << 0 << "" << none << "none" << "none"
                          << QStringList{"ScreenRotation(false)"};
    row("MakeScreenShot") << "MakeScreenShot" << 0 << "" << none << "none" << "none"
                          << QStringList{"MakeScreenShotFromPreset(/w/ov5h/preset/P-01.XML)"};
    // A null file name is passed on as null and not replaced by a name or turned into no call.
    row("MakeScreenShot of the current preset") << "MakeScreenShot null" << 0 << "" << none << "none" << "none"
                                                << QStringList{"MakeScreenShotFromPreset(null)"};
    row("UpdateInstruments 0") << "UpdateInstruments 0" << 0 << "" << none << "none" << "none"
                               << QStringList{"UpdateInstruments()"};
    // For this wrapper the argument picks the slot: ParentInstrumentWidget reaches slot 0 in the
    // row above, ParentMenuWidget slot 1 here.
    row("UpdateInstruments 1") << "UpdateInstruments 1" << 1 << "" << none << "none" << "none"
                               << QStringList{"UpdateInstruments()"};
    row("AddInstrument") << "AddInstrument" << 0 << "AddInstrument" << QVariant(true) << "false" << "true"
                         << QStringList{"AddInstrument(PeakMeter, Group 1, true, 1, 2, 3, 4)"};
    row("UpdateInstrumentSize") << "UpdateInstrumentSize" << 0 << "UpdateInstrumentSize" << QVariant(true) << "false"
                                << "true" << QStringList{"UpdateInstrumentSize(PeakMeter#Button, Group 1, 5, 6, 7, 8)"};
    row("RemoveInstrument") << "RemoveInstrument" << 0 << "RemoveInstrument" << QVariant(true) << "false" << "true"
                            << QStringList{"RemoveInstrument(PeakMeter, Group 2)"};
    // The plug-in answers false here and the wrapper is still expected to give true: its result
    // tells that a plug-in was there to ask, not that the file could be read. The record must keep
    // its defaults, or " changed" would follow.
    row("QueryPresetQuickInfo of a missing file") << "QueryPresetQuickInfo" << 1 << "QueryPresetQuickInfo"
                                                  << QVariant(false) << "false" << "true"
                                                  << QStringList{"QueryPresetQuickInfo(/w/missing.XML, ptr)"};
    row("SetLoudnessType") << "SetLoudnessType" << 0 << "SetLoudnessType" << QVariant(true) << "false" << "true"
                           << QStringList{"SetLoudnessType(Group 1, EBU R128)"};
    row("isDefaultPreset") << "isDefaultPreset" << 0 << "IsDefaultPreset" << QVariant(true) << "false" << "true"
                           << QStringList{"IsDefaultPreset()"};
    // This wrapper and the next end in the same plug-in operation and differ in the first text
    // alone: NoSpecialDspValues here, an empty text there.
    row("MakeScreenShotFromCurrentScreen") << "MakeScreenShotFromCurrentScreen" << 0 << "" << none << "none" << "none"
                                           << QStringList{"MakeScreenShotFromInstrument(NoSpecialDspValues, )"};
    row("MakeScreenShotFromInstrument") << "MakeScreenShotFromInstrument" << 0 << "" << none << "none" << "none"
                                        << QStringList{"MakeScreenShotFromInstrument(, )"};
    row("RemoveAudioGroup") << "RemoveAudioGroup" << 1 << "RemoveAudioGroup" << QVariant(true) << "false" << "true"
                            << QStringList{"RemoveAudioGroup(Group 3)"};
    row("IsSmartDevice") << "IsSmartDevice" << 0 << "GetGlobalConfigInfo" << QVariant("1") << "false" << "true"
                         << QStringList{"GetGlobalConfigInfo(3)"};
    // The configuration value arrives as text and is compared as text: "1" counts as yes, while
    // "true" does not, and neither does "0" in the rows of IsOv5Sdi. The two wrappers differ in
    // the number they ask for, 3 and 2.
    row("IsSmartDevice, not one") << "IsSmartDevice" << 0 << "GetGlobalConfigInfo" << QVariant("true") << "false"
                                  << "false" << QStringList{"GetGlobalConfigInfo(3)"};
    row("IsOv5Sdi") << "IsOv5Sdi" << 0 << "GetGlobalConfigInfo" << QVariant("1") << "false" << "true"
                    << QStringList{"GetGlobalConfigInfo(2)"};
    row("IsOv5Sdi, zero") << "IsOv5Sdi" << 0 << "GetGlobalConfigInfo" << QVariant("0") << "false" << "false"
                          << QStringList{"GetGlobalConfigInfo(2)"};
    // Wrappers that give a text have "text " put before it, so that an empty text from an empty
    // slot shows as "text " and differs from a missing result.
    row("AddNewAudioGroup") << "AddNewAudioGroup" << 1 << "AddNewAudioGroup" << QVariant("Group 4") << "text "
                            << "text Group 4" << QStringList{"AddNewAudioGroup(EBU R128, second)"};
    // The second argument of ShowMenu tells the ways of leaving apart: 0 for keeping and 1 for
    // discarding, while BackButtonPressed below passes 2. The first is -1 in both closing rows;
    // the back button passes the number of its menu there.
    row("CloseCurrentMenu keeping") << "CloseCurrentMenu keep" << 1 << "" << none << "none" << "none"
                                    << QStringList{"ShowMenu(-1, 0, null)"};
    row("CloseCurrentMenu discarding") << "CloseCurrentMenu discard" << 1 << "" << none << "none" << "none"
                                       << QStringList{"ShowMenu(-1, 1, null)"};
    // The menu number ShowMenu must receive for the pages 0 to 4. It is not a fixed offset: page 3
    // gives 6, but page 4 gives 8, so a new page needs its own entry here and in runWrapper.
    const char* systemPages[] = {"3", "4", "5", "6", "8"};
    for (int page = 0; page < 5; ++page)
        QTest::addRow("ShowSystemSettingsMenuGlobal %d", page)
            << QStringLiteral("ShowSystemSettingsMenuGlobal %1").arg(page) << 1 << "" << none << "none" << "none"
            << QStringList{QStringLiteral("ShowMenu(%1, -1, null)").arg(systemPages[page])};
    // A page outside 0 to 4 must be ignored even with the slot filled, so the expected list of
    // calls is empty. The row for -1 covers the lower end.
    row("ShowSystemSettingsMenuGlobal 7") << "ShowSystemSettingsMenuGlobal 7" << 1 << "" << none << "none" << "none"
                                          << QStringList();
    row("ShowSystemSettingsMenuGlobal -1") << "ShowSystemSettingsMenuGlobal -1" << 1 << "" << none << "none"
                                           << "none" << QStringList();
    row("BackButtonPressed") << "BackButtonPressed" << 1 << "" << none << "none" << "none"
                             << QStringList{"ShowMenu(2, 2, null)"};
    // Without a dialog there is nothing to move the view into, so the menu is shown where it is:
    // ShowMenu is the sole call, with no change of parent or size, and no previous widget is
    // returned.
    row("ShowAudioGroupMenuGlobal without host") << "ShowAudioGroupMenuGlobal" << 1 << "" << none << "null" << "null"
                                                 << QStringList{"ShowMenu(2, -1, Group 1)"};
    row("HideAudioGroupMenuGlobal without host") << "HideAudioGroupMenuGlobal" << 1 << "" << none << "none" << "none"
                                                 << QStringList{"ShowMenu(2, 1, null)"};
    row("GetCurrentHelpPage") << "GetCurrentHelpPage" << 1 << "GetCurrentHelpPage" << QVariant("audio/gain.html")
                              << "text " << "text audio/gain.html" << QStringList{"GetCurrentHelpPage(true)"};
    row("RenamePreset") << "RenamePreset" << 1 << "RenamePreset" << QVariant(true) << "false" << "true"
                        << QStringList{"RenamePreset(/w/ov5h/preset/P-01.XML, Live)"};
    row("GetCurrentPresetName") << "GetCurrentPresetName" << 1 << "GetCurrentPresetName"
                                << QVariant("/w/ov5h/preset/P-01.XML") << "text " << "text /w/ov5h/preset/P-01.XML"
                                << QStringList{"GetCurrentPresetName(true)"};
    // With no answer prepared the fake hands out no array. The query still counts as answered, and
    // the null array is still given back through the matching free call, as in the three rows that
    // follow.
    row("QueryLoudnessListVector") << "QueryLoudnessListVector" << 1 << "" << none << "false" << "true"
                                   << QStringList{"QueryLoudnessList(ptr, ptr)", "FreeLoudnessList(null)"};
    row("QueryGroupListVector") << "QueryGroupListVector" << 1 << "" << none << "false" << "true"
                                << QStringList{"QueryGroupList(ptr, ptr)", "FreeGroupList(null)"};
    row("QueryInstrumentListVector") << "QueryInstrumentListVector" << 1 << "" << none << "false" << "true"
                                     << QStringList{"QueryInstrumentList(ptr, ptr, Group 1)",
                                                    "FreeInstrumentList(null)"};
    // The last argument, true, does not come from the caller; the wrapper supplies it itself.
    row("QueryPresetListVector") << "QueryPresetListVector" << 1 << "" << none << "false" << "true"
                                 << QStringList{"QueryPresetList(ptr, ptr, true)", "FreePresetList(null)"};
}

// Filled, a wrapper calls its slot's plug-in alone with the arguments unchanged and hands
// the answer back; empty, it calls nothing and gives its empty result.
void TestInstrumentsWrappers::wrappers()
{
    QFETCH(QString, wrapper);
    QFETCH(int, slot);
    QFETCH(QString, operation);
    QFETCH(QVariant, answer);
    QFETCH(QString, emptyResult);
    QFETCH(QString, filledResult);
    QFETCH(QStringList, calls);

    // One prepared answer has to serve both filled runs below.
    if (!operation.isEmpty())
        fake(slot)->setAnswers(operation, {answer});
    QCOMPARE(runWrapper(wrapper), filledResult);
    QCOMPARE(fake(slot)->calls(), calls);
    QVERIFY(fake(1 - slot)->calls().isEmpty());

    // The record starts anew, so that the comparison of calls at the end covers the later runs
    // alone.
    fake(slot)->clearCalls();
    // First the wrapper's own slot is empty while the other is filled: a wrapper that fell back on
    // the other plug-in would give it a call.
    g_pInstruments[slot] = nullptr;
    QCOMPARE(runWrapper(wrapper), emptyResult);
    g_pInstruments[slot] = m_loaded[slot];
    // Now the other way round: the wrapper must work with its own slot filled and the other one
    // empty.
    g_pInstruments[1 - slot] = nullptr;
    QCOMPARE(runWrapper(wrapper), filledResult);
    // Last, both slots are empty.
    g_pInstruments[slot] = nullptr;
    QCOMPARE(runWrapper(wrapper), emptyResult);
    // Of the three runs since the record was cleared one had the slot filled, so the calls must
    // appear exactly once. The other plug-in's record has not been cleared since init, so its
    // emptiness covers all four runs.
    QCOMPARE(fake(slot)->calls(), calls);
    QVERIFY(fake(1 - slot)->calls().isEmpty());
}

// The result is true unless a loaded plug-in answers false. An empty slot does not count against
// it: in "menu view empty" the prepared false of the menu view is not heard and the result is
// true, and with both slots empty it is true as well.
void TestInstrumentsWrappers::selectedInstrumentAndsLoadedSlots_data()
{
    QTest::addColumn<bool>("rasterLoaded");
    QTest::addColumn<bool>("menuLoaded");
    QTest::addColumn<bool>("rasterAnswer");
    QTest::addColumn<bool>("menuAnswer");
    QTest::addColumn<bool>("result");
    QTest::newRow("both true") << true << true << true << true << true;
    QTest::newRow("raster view false") << true << true << false << true << false;
    QTest::newRow("menu view false") << true << true << true << false << false;
    QTest::newRow("menu view empty") << true << false << true << false << true;
    QTest::newRow("raster view empty, menu view false") << false << true << true << false << false;
    QTest::newRow("both empty") << false << false << false << false << true;
}

// Every loaded slot is asked, slot 0 first, and the group goes to the main window even
// with both slots empty.
void TestInstrumentsWrappers::selectedInstrumentAndsLoadedSlots()
{
    QFETCH(bool, rasterLoaded);
    QFETCH(bool, menuLoaded);
    QFETCH(bool, rasterAnswer);
    QFETCH(bool, menuAnswer);
    QFETCH(bool, result);
    m_rasterView->setAnswers(QStringLiteral("SetSelectedInstrument"), {rasterAnswer});
    m_menuView->setAnswers(QStringLiteral("SetSelectedInstrument"), {menuAnswer});
    // The window's construction hands the plug-ins the working folder; only what follows counts.
    MainOvConfWindow window;
    m_rasterView->clearCalls();
    m_menuView->clearCalls();
    // The window is built with the slots filled; they are emptied here and refilled as the row
    // asks. Both fakes remain alive, so their records can be compared whether or not they have a
    // slot.
    OvConfTest::emptyPluginSlots();
    g_pInstruments[0] = rasterLoaded ? m_loaded[0] : nullptr;
    g_pInstruments[1] = menuLoaded ? m_loaded[1] : nullptr;
    g_App->setMainWindow(&window);
    // The spy is connected before the wrapper runs, as a signal sent earlier would not be counted.
    QSignalSpy groups(&window, &MainOvConfWindow::signalSetActiveGroupName);

    QString name("PeakMeter");
    QString group("Group 2");
    QCOMPARE(InstrumentsWrappers::SetSelectedInstrument(&name, &group), result);
    const QStringList call{"SetSelectedInstrument(PeakMeter, Group 2)"};
    QCOMPARE(m_rasterView->calls(), rasterLoaded ? call : QStringList());
    // The menu view is asked even when the raster view has already answered false, as in the row
    // "raster view false"; stopping at the first false would break this.
    QCOMPARE(m_menuView->calls(), menuLoaded ? call : QStringList());
    QCOMPARE(groups.size(), 1);
    // The group must be stored in the window as well as announced by the signal.
    QCOMPARE(window.getActiveGroupName(), QStringLiteral("Group 2"));

    // Without a group the main window is left alone.
    InstrumentsWrappers::SetSelectedInstrument(&name, nullptr);
    QCOMPARE(groups.size(), 1);
    // The window is a local object, so g_App must let go of it before the function ends.
    g_App->setMainWindow(nullptr);
}

// Each kind of list is prepared on the menu view, fetched through its wrapper and compared field
// by field. The numbers in a record differ from one another, so that two exchanged fields, such as
// width and height, would show.
void TestInstrumentsWrappers::listsConvertRecords()
{
    m_menuView->setAnswers(QStringLiteral("QueryPresetList"),
                           {QVariantMap{{"records", QVariantList{presetRecord("Live", true), presetRecord("News", false)}}}});
    m_menuView->setAnswers(QStringLiteral("QueryLoudnessList"),
                           {QVariantMap{{"records", QVariantList{QVariantMap{{"name", "EBU R128"}},
                                                                 QVariantMap{{"name", "ATSC A/85"}}}}}});
    // The second group has a name and nothing else, to show what the fields left out become: no
    // loudness type and both flags false.
    m_menuView->setAnswers(QStringLiteral("QueryGroupList"),
                           {QVariantMap{{"records", QVariantList{QVariantMap{{"name", "Group 1"}, {"red", 10},
                                                                             {"green", 20}, {"blue", 30}, {"alpha", 40},
                                                                             {"loudnessType", "EBU R128"},
                                                                             {"empty", true},
                                                                             {"domainNotAllowed", true}},
                                                                 QVariantMap{{"name", "Clock"}}}}}});
    // Four kinds that differ in the rotation code and the label, so that the codes 0 to 3 are each
    // converted once.
    QVariantList instruments;
    for (int rotation = 0; rotation < 4; ++rotation)
        instruments.append(QVariantMap{{"label", QStringLiteral("Peak %1").arg(rotation)}, {"internalName", "PeakMeter"},
                                       {"iconFileName", "peak.png"}, {"previewFileName", "peak_preview.png"},
                                       {"defaultPixelWidth", 120}, {"defaultPixelHeight", 60},
                                       {"minPixelWidth", 40}, {"minPixelHeight", 20}, {"rotation", rotation}});
    m_menuView->setAnswers(QStringLiteral("QueryInstrumentList"), {QVariantMap{{"records", instruments}}});

    QVector<CoverListItemPreset> presets;
    QVERIFY(InstrumentsWrappers::QueryPresetListVector(presets));
    QCOMPARE(presets.size(), 2);
    QCOMPARE(presets[0].getName(), QStringLiteral("Live"));
    QCOMPARE(presets[0].getPresetFileName(), QStringLiteral("/w/ov5h/preset/LIVE.XML"));
    QCOMPARE(presets[0].getPresetPreviewFileName(), QStringLiteral("/w/ov5h/preset/LIVE.XML.png"));
    QVERIFY(presets[0].isHorizontal());
    QVERIFY(!presets[1].isHorizontal());
    // The conversion carries the name of the preview file over and leaves the logo null.
    QVERIFY(presets[0].getPresetLogo().isNull());

    QVector<QString> loudness;
    QVERIFY(InstrumentsWrappers::QueryLoudnessListVector(loudness));
    QCOMPARE(loudness, (QVector<QString>{"EBU R128", "ATSC A/85"}));

    QVector<GroupList> groups;
    QVERIFY(InstrumentsWrappers::QueryGroupListVector(groups));
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].getName(), QStringLiteral("Group 1"));
    QCOMPARE(groups[0].getColor(), QColor(10, 20, 30, 40));
    QCOMPARE(groups[0].getLoudnessType(), QStringLiteral("EBU R128"));
    QVERIFY(groups[0].isEmpty() && groups[0].isDomainNotAllowed());
    QVERIFY(groups[1].getLoudnessType().isEmpty() && !groups[1].isEmpty() && !groups[1].isDomainNotAllowed());

    QVector<CoverListItemInstrument> kinds;
    // No group is given here, which must reach the plug-in as null; the table of wrappers has the
    // call with a group.
    QVERIFY(InstrumentsWrappers::QueryInstrumentListVector(kinds, nullptr));
    QCOMPARE(kinds.size(), 4);
    QCOMPARE(kinds[0].getName(), QStringLiteral("Peak 0"));
    QCOMPARE(kinds[0].getInstrumentInternalName(), QStringLiteral("PeakMeter"));
    QCOMPARE(kinds[0].getInstrumentIconFileName(), QStringLiteral("peak.png"));
    QCOMPARE(kinds[0].getInstrumentPreviewFileName(), QStringLiteral("peak_preview.png"));
    QCOMPARE(kinds[0].getInstrumentMinSize(), QSize(40, 20));
    QCOMPARE(kinds[0].getDefaultSize(), QSize(120, 60));
    // Bit value 2 of the rotation code means horizontal.
    const bool horizontal[] = {false, false, true, true};
    for (int rotation = 0; rotation < 4; ++rotation)
        QCOMPARE(kinds[rotation].getInstrumentHorizontal(), horizontal[rotation]);

    // Each query is followed directly by the free call of its own kind with a pointer that is not
    // null. The plug-in owns the array, so the wrapper must have copied the records into the
    // caller's list before that call.
    QCOMPARE(m_menuView->calls(),
             (QStringList{"QueryPresetList(ptr, ptr, true)", "FreePresetList(ptr)", "QueryLoudnessList(ptr, ptr)",
                          "FreeLoudnessList(ptr)", "QueryGroupList(ptr, ptr)", "FreeGroupList(ptr)",
                          "QueryInstrumentList(ptr, ptr, null)", "FreeInstrumentList(ptr)"}));
}

// The wrapper adds to the list it is given and does not clear it: one record fetched twice gives
// two entries. A caller that wants a fresh list has to clear it first.
void TestInstrumentsWrappers::listsAppendOnEveryCall()
{
    m_menuView->setAnswers(QStringLiteral("QueryPresetList"),
                           {QVariantMap{{"records", QVariantList{presetRecord("Live", true)}}}});
    QVector<CoverListItemPreset> presets;
    QVERIFY(InstrumentsWrappers::QueryPresetListVector(presets));
    QVERIFY(InstrumentsWrappers::QueryPresetListVector(presets));
    QCOMPARE(presets.size(), 2);
    QCOMPARE(presets[1].getName(), QStringLiteral("Live"));
}

// The first row claims 5 records without an array, the second has an array of two but a count of
// -1. The third is well formed, with one record that lacks its texts, and must give an entry.
void TestInstrumentsWrappers::listsSurviveBadAnswers_data()
{
    QTest::addColumn<QVariantMap>("answer");
    QTest::addColumn<QString>("freeCall");
    const QVariantList records{presetRecord("Live", true), presetRecord("News", true)};
    QTest::newRow("count with a null array") << QVariantMap{{"records", records}, {"nullArray", true}, {"count", 5}}
                                             << "FreePresetList(null)";
    QTest::newRow("negative count") << QVariantMap{{"records", records}, {"count", -1}} << "FreePresetList(ptr)";
    QTest::newRow("records with empty texts") << QVariantMap{{"records", QVariantList{QVariantMap{}}}, {"count", 1}}
                                              << "FreePresetList(ptr)";
}

// A count that does not fit the array adds nothing, and the array still goes back.
void TestInstrumentsWrappers::listsSurviveBadAnswers()
{
    QFETCH(QVariantMap, answer);
    QFETCH(QString, freeCall);
    m_menuView->setAnswers(QStringLiteral("QueryPresetList"), {answer});
    QVector<CoverListItemPreset> presets;
    // The answer stays true even for a count that cannot be used; it tells that the plug-in was
    // asked, so callers have to look at the list itself.
    QVERIFY(InstrumentsWrappers::QueryPresetListVector(presets));
    // Picks out the row whose record is valid. The counts 5 and -1 do not match, which leaves the
    // row with count 1, where one entry with empty texts is expected.
    const bool emptyTexts = freeCall == QLatin1String("FreePresetList(ptr)") && answer.value("count").toInt() == 1;
    QCOMPARE(presets.size(), emptyTexts ? 1 : 0);
    if (emptyTexts)
        QVERIFY(presets[0].getName().isEmpty() && presets[0].getPresetFileName().isEmpty());
    QCOMPARE(m_menuView->calls(), (QStringList{"QueryPresetList(ptr, ptr, true)", freeCall}));
}

// Both plug-ins must be given the working folder twice, and the preset list is announced once
// after a reload, whether or not a plug-in is loaded.
void TestInstrumentsWrappers::reloadGlobalConfigAsksEachLoadedSlot()
{
    const QString workingFolder = QStringLiteral("/tmp/QOR-TMP");
    g_App->setTempConfigPath(workingFolder);
    QSignalSpy lists(g_App, &OvConfApp::updatePresetList);
    InstrumentsWrappers::ReloadGlobalConfigAndDefaultPreset();
    // The same folder goes out in two forms: with a closing slash in the first call and without
    // one in the second. The order is checked too.
    const QStringList calls{"SetPath(2, /tmp/QOR-TMP/, false)", "SetPath(3, /tmp/QOR-TMP, true)"};
    QCOMPARE(m_rasterView->calls(), calls);
    QCOMPARE(m_menuView->calls(), calls);
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first(), (QVariantList{QString(), true}));

    m_rasterView->clearCalls();
    m_menuView->clearCalls();
    OvConfTest::emptyPluginSlots();
    InstrumentsWrappers::ReloadGlobalConfigAndDefaultPreset();
    QVERIFY(m_rasterView->calls().isEmpty() && m_menuView->calls().isEmpty());
    // The count goes from 1 to 2: the signal is sent with both slots empty as well.
    QCOMPARE(lists.size(), 2);
    // g_App outlives this test, so the folder is taken out again for the tests that follow.
    g_App->setTempConfigPath(QString());
}

void TestInstrumentsWrappers::startPresetIsLoaded_data()
{
    QTest::addColumn<QString>("startPreset");
    QTest::addColumn<bool>("loaded");
    // The temporary folder does not exist yet when the rows are made, so {folder} stands for it
    // and is replaced in the test.
    QTest::newRow("start preset") << "{folder}/START.XML" << true;
    QTest::newRow("start preset missing") << "{folder}/P-01.XML" << false;
    QTest::newRow("no start preset") << "" << false;
}

// A start-up preset that the configuration does not hold loads nothing: the plug-ins
// take their own start-up preset, and the window names none until one is loaded.
void TestInstrumentsWrappers::startPresetIsLoaded()
{
    QFETCH(QString, startPreset);
    QFETCH(bool, loaded);
    QTemporaryDir folder;
    // START.XML is the one file made, so the row with P-01.XML names a preset in an existing
    // folder that is not there itself.
    QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("START.XML")), "<Config/>"));
    startPreset.replace(QLatin1String("{folder}"), folder.path());
    // A name from before is needed to tell a name that was cleared from one that was empty all
    // along.
    g_App->SetCurrentPresetName(QStringLiteral("OLD"), QStringLiteral("/elsewhere/OLD.XML"));
    m_rasterView->setAnswers(QStringLiteral("IsStartPresetHorizontal"), {true});
    m_rasterView->setAnswers(QStringLiteral("GetGlobalConfigInfo"), {startPreset});
    m_rasterView->setAnswers(QStringLiteral("LoadPreset"), {true});
    m_menuView->setAnswers(QStringLiteral("LoadPreset"), {true});
    InstrumentsWrappers::LoadStartPreset();
    // Slot 0 alone is asked for the orientation and for the start preset's file name; the loading
    // step after that goes to both slots.
    QStringList rasterCalls{"IsStartPresetHorizontal()", "GetGlobalConfigInfo(0)"};
    // With START.XML present both plug-ins get LoadPreset with its full path. In the other two
    // rows LoadPreset must not appear, and SetPath with the number 4 and an empty path takes its
    // place.
    const QString load = loaded ? QStringLiteral("LoadPreset(%1)").arg(startPreset) : QStringLiteral("SetPath(4, , true)");
    rasterCalls.append(load);
    QCOMPARE(m_rasterView->calls(), rasterCalls);
    QCOMPARE(m_menuView->calls(), QStringList{load});
    // Loading leaves the earlier path standing, so the wrapper does not set the new name itself;
    // in the rows without a load the path must be empty.
    QCOMPARE(g_App->getLastLoadedPreset(), loaded ? QStringLiteral("/elsewhere/OLD.XML") : QString());
    g_App->SetCurrentPresetName(QString(), QString());
}

// The menu view moves into the dialog's widget for the audio-group page and back into
// the widget it came from afterwards.
void TestInstrumentsWrappers::audioGroupMenuReturnsToThePreviousWidget()
{
    IInstruments* menu = g_pInstruments[1];
    QWidget* view = menu->GetWidget();
    QVERIFY(view);
    QCOMPARE(view->parentWidget(), &m_hostWidgets[1]);
    QWidget dialog;
    // The position 10, 20 is there to show that it is not used: the size passed on later must be
    // 640 by 360.
    dialog.setGeometry(10, 20, 640, 360);
    // Cleared after GetWidget, so that the list compared below starts with the move into the
    // dialog.
    m_menuView->clearCalls();

    QString group("Group 2");
    // The caller gets the former parent back and has to keep it, as it is what
    // HideAudioGroupMenuGlobal needs to undo the move.
    QWidget* previous = InstrumentsWrappers::ShowAudioGroupMenuGlobal(&dialog, &group);
    QCOMPARE(previous, &m_hostWidgets[1]);
    QCOMPARE(view->parentWidget(), &dialog);
    // The view has to leave the dialog before the dialog is destroyed, because a Qt widget deletes
    // its children along with itself.
    InstrumentsWrappers::HideAudioGroupMenuGlobal(previous);
    QCOMPARE(view->parentWidget(), &m_hostWidgets[1]);
    // Both directions keep the same order: new parent, then the size of that parent, then the
    // stretch setting, and the menu call last. Going back uses the size of the host widget, not
    // that of the dialog.
    QCOMPARE(m_menuView->calls(),
             (QStringList{"ChangeParentWidget(ptr)", "ChangeDestinationWidgetSize(640, 360)", "SetStretchProperty(1)",
                          "ShowMenu(2, -1, Group 2)", "ChangeParentWidget(ptr)",
                          QStringLiteral("ChangeDestinationWidgetSize(%1, %2)")
                              .arg(m_hostWidgets[1].width())
                              .arg(m_hostWidgets[1].height()),
                          "SetStretchProperty(1)", "ShowMenu(2, 1, null)"}));
    QVERIFY(m_rasterView->calls().isEmpty());
}

// The number says how many of the two plug-ins fail to write: with 1 it is the raster view with
// the preset file, with 2 the menu view with the settings file as well.
void TestInstrumentsWrappers::unstoredChangeIsNamedOnceAndReloaded_data()
{
    QTest::addColumn<int>("failures");
    QTest::newRow("stored") << 0;
    QTest::newRow("one file not written") << 1;
    QTest::newRow("preset and settings not written") << 2;
}

// A removal the plug-in could not write is named in one box, with each file and reason,
// and both views load what is stored again: the instrument is back and the answer false.
void TestInstrumentsWrappers::unstoredChangeIsNamedOnceAndReloaded()
{
    QFETCH(int, failures);
    const QStringList files{QStringLiteral("/w/ov5h/preset/LIVE.XML"), QStringLiteral("/w/global.xml")};
    QStringList lines;
    // Slot number and file index run together, and the expected lines are gathered in that order,
    // so the box must name the file of slot 0 first.
    for (int i = 0; i < failures; ++i) {
        fake(i)->failWrite(files.at(i), QStringLiteral("No space left on device"));
        lines.append(QStringLiteral("Could not write %1: No space left on device").arg(files.at(i)));
    }
    // The plug-in itself reports success; the false expected with a failed write comes from the
    // wrapper, which looks at the writes as well.
    m_rasterView->setAnswers(QStringLiteral("RemoveInstrument"), {true});
    // Must be in place before the wrapper is called, since a modal box holds the call until it is
    // answered. One answer is enough because two failed files still share one box.
    OvConfTest::ModalScript script({OvConfTest::ModalScript::answer(QMessageBox::Ok)});
    QCOMPARE(InstrumentsWrappers::RemoveInstrument(QStringLiteral("PPM"), QStringLiteral("Main")), failures == 0);
    // An entry in seen() is the title, a bar and the text, here with one line for each file. With
    // nothing failed no box may have appeared.
    QCOMPARE(script.seen(), failures == 0 ? QStringList()
                                          : QStringList{QStringLiteral("Change not stored|") + lines.join(QLatin1Char('\n'))});
    // Both views reload even if one write failed, so that they show the same stored state; without
    // a failure neither does.
    const QStringList reload = failures == 0 ? QStringList() : QStringList{QStringLiteral("UpdateInstruments()")};
    QCOMPARE(m_rasterView->calls(), QStringList{QStringLiteral("RemoveInstrument(PPM, Main)")} + reload);
    QCOMPARE(m_menuView->calls(), reload);
    // The wrapper has already taken the failed writes to name them, so none may be left over to be
    // named again by a later call.
    QVERIFY(InstrumentsWrappers::TakeFailedWrites().isEmpty());
}

QUILLON_TEST(TestInstrumentsWrappers)
#include "tst_instrumentswrappers.moc"
