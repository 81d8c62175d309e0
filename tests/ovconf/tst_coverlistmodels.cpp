/*
 * Checks the cover-list records and the two models built on CoverListModel, one for presets and
 * one for instruments. What a model answers is turned into a short text by describe(), so that one
 * table can hold expectations of any type. Renaming and removing run against real files in a
 * temporary directory, while a fake plug-in in slot 1 gives prepared answers and records the calls
 * made to it. The tests share global state, namely the plug-in slots, the settings, the logo
 * blocker and the flag for a loaded preset list, which init() and cleanup() set up and clear
 * around each data row.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/coverlistiteminstrument.h"
#include "ovconf/coverlistitempreset.h"
#include "ovconf/instrumentlistmodel.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/presetlistmodel.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Pseudo roles of the role table: the row's flags and the header text.
constexpr int s_flagsQuery = -1;
// Item roles in Qt start at 0, so negative numbers can share the table's role column without
// clashing with one.
constexpr int s_headerQuery = -2;

// The two colours differ from each other and are opaque and uniform, so a single pixel tells a
// logo from an instrument icon even after scaling.
const QColor s_logoColour(200, 0, 0);
const QColor s_instrumentIconColour(0, 0, 200);

QImage filledImage(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

bool writeImage(const QString& path, const QSize& size, const QColor& colour)
{
    // The format is named outright and lossless, so the colours read back later are exactly those
    // written.
    return filledImage(size, colour).save(path, "PNG");
}

QImage iconImage(const QIcon& icon)
{
    // All icons are brought to one format because QImage equality takes the format into account.
    // An icon's pixmap keeps its proportions and may be smaller than asked for: the 20 x 10 logo
    // comes back as 16 x 8 at a device pixel ratio of 1.
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A decoration as the table names it: by the picture it shows.
QString describeIcon(const QIcon& icon)
{
    // A null icon yields an empty image with no centre pixel to read, so it is answered first.
    if (icon.isNull())
        return QStringLiteral("icon none");
    const QImage image = iconImage(icon);
    if (image == iconImage(g_App->loadRessourceIcon(QStringLiteral("Res/Slider_horz.png"))))
        return QStringLiteral("icon horizontal");
    if (image == iconImage(g_App->loadRessourceIcon(QStringLiteral("Res/Slider_vert.png"))))
        return QStringLiteral("icon vertical");
    // Taken from the image's real size and not from 16 x 16; for a logo of 16 x 8 that is the
    // pixel (8, 4).
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    if (centre == s_logoColour)
        return QStringLiteral("icon logo");
    if (centre == s_instrumentIconColour)
        return QStringLiteral("icon instrument");
    return QStringLiteral("icon other");
}

// The type is part of the text, so a model that answers with the right value in the wrong type
// still fails: 0 as a number reads "int 0" and as a truth value "bool false".
QString describe(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("invalid");
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return QStringLiteral("int %1").arg(value.toInt());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("bool true") : QStringLiteral("bool false");
    case QMetaType::QString:
        return QStringLiteral("text ") + value.toString();
    case QMetaType::QSize:
        return QStringLiteral("size %1x%2").arg(value.toSize().width()).arg(value.toSize().height());
    case QMetaType::QImage: {
        // A null image differs from an invalid answer: a preset without a cover still answers with
        // a QImage, only an empty one.
        const QImage image = value.value<QImage>();
        return image.isNull() ? QStringLiteral("image null")
                              : QStringLiteral("image %1x%2").arg(image.width()).arg(image.height());
    }
    case QMetaType::QIcon:
        return describeIcon(value.value<QIcon>());
    default:
        // Names the type of an answer the table does not expect, so that the failure message says
        // what came back.
        return QStringLiteral("other ") + QString::fromLatin1(value.typeName());
    }
}

QString flagsText(Qt::ItemFlags flags)
{
    return QStringLiteral("flags %1").arg(int(flags));
}

} // namespace

// The cover-list records and the preset and instrument models over them.
class TestCoverListModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roles_data();
    void roles();
    void addItemLoadsCoverAndIcon_data();
    void addItemLoadsCoverAndIcon();
    void rename_data();
    void rename();
    void renameMovesTheLogo_data();
    void renameMovesTheLogo();
    void removeRowsDeletesThePresetFiles();
    void removeRowsBeyondTheEndDeletesNothing();
    void recordsCopyTheirFields();

private:
    // Usable from init() on, as the directory exists only between init() and cleanup(). Data
    // functions run before init() and write {dir} instead.
    QString path(const QString& name) const { return m_dir->path() + QLatin1Char('/') + name; }
    // Three presets (a horizontal one with preview and logo, a vertical one without a
    // preview, one without a preset file) and one instrument.
    void fillModels();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<PresetListModel> m_presets;
    std::unique_ptr<InstrumentListModel> m_instruments;
    // Belong to the test object and so last over all its tests, while the plug-ins they are passed
    // to are loaded afresh in each init().
    QWidget m_hostWidgets[2];
    // Looked up again in each init() once the plug-ins are loaded, and not deleted by this class.
    FakeInstrumentsControl* m_menuView = nullptr;
};

// The order matters: the temporary home and settings come first, the fake plug-ins have to be in
// the bundle before they can be loaded, and the fake in slot 1 can be fetched only after that. The
// models are made last, with all of this in place.
void TestCoverListModels::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_home->newSettings();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    QVERIFY(OvConfTest::loadFakePlugins(m_hostWidgets));
    m_menuView = OvConfTest::fakeInSlot(1);
    QVERIFY(m_menuView);
    // rename() compares the complete list of calls, so calls recorded while the plug-in was loaded
    // must not remain in it.
    m_menuView->clearCalls();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_presets = std::make_unique<PresetListModel>();
    m_instruments = std::make_unique<InstrumentListModel>();
}

void TestCoverListModels::cleanup()
{
    m_presets.reset();
    m_instruments.reset();
    // Both flags are globals that tests change, and a failing check leaves a test early. Resetting
    // them here keeps one row from influencing the next.
    g_dirtyLogoBlocker = false;
    g_bPresetListLoaded = false;
    OvConfTest::emptyPluginSlots();
    m_dir.reset();
    m_bundle.reset();
    m_home.reset();
}

void TestCoverListModels::fillModels()
{
    // Both sides are odd on purpose: half the size is rounded up, 481 x 273 to 241 x 137, which
    // even numbers could not show.
    QVERIFY(writeImage(path("ABC.XML.png"), QSize(481, 273), Qt::darkGreen));
    QVERIFY(m_presets->AddItem(CoverListItemPreset("abc", path("ABC.XML"), path("ABC.XML.png"), true,
                                                   filledImage(QSize(20, 10), s_logoColour))));
    // No picture was written for this preset and the next has no path at all, so AddItem() returns
    // false. The rows are added nevertheless, and the table queries them as rows 1 and 2.
    QVERIFY(!m_presets->AddItem(CoverListItemPreset("Live", path("LIVE.XML"), path("LIVE.XML.png"), false, QImage())));
    QVERIFY(!m_presets->AddItem(CoverListItemPreset("bare", QString(), QString(), false, QImage())));
    QVERIFY(writeImage(path("peak.png"), QSize(16, 16), s_instrumentIconColour));
    QVERIFY(writeImage(path("peak_preview.png"), QSize(100, 50), Qt::gray));
    // The minimum size comes before the default size. The two differ, so that roles 40 and 37
    // would show a mix-up.
    QVERIFY(m_instruments->AddItem(CoverListItemInstrument("Peak meter", "PeakMeter", path("peak.png"),
                                                           path("peak_preview.png"), QSize(40, 20), QSize(120, 60),
                                                           true)));
}

// One number can mean different things in the two models: role 41 is the orientation of a preset
// but the internal name of an instrument, and role 42 a preset's logo but an instrument's
// orientation. Code that holds a CoverListModel has to ask for the kind, role 38, before it reads
// these.
void TestCoverListModels::roles_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("blocker");
    QTest::addColumn<QString>("expected");

    const Qt::ItemFlags presetFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
        | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    const Qt::ItemFlags instrumentFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;

    // Row -1 stands for an invalid index, row 3 for one beyond the rows.
    QTest::newRow("preset kind, invalid index") << "preset" << -1 << 38 << false << "int 0";
    QTest::newRow("instrument kind, invalid index") << "instrument" << -1 << 38 << false << "int 1";
    QTest::newRow("preset kind") << "preset" << 1 << 38 << false << "int 0";
    QTest::newRow("instrument kind") << "instrument" << 0 << 38 << false << "int 1";
    // Role 38 is left out because it answers even without a valid index, as the rows above show;
    // the other roles must give an invalid answer there.
    for (int role : {0, 1, 2, 34, 37, 39, 40, 41, 42}) {
        QTest::addRow("preset role %d, invalid index", role) << "preset" << -1 << role << false << "invalid";
        QTest::addRow("instrument role %d, invalid index", role) << "instrument" << -1 << role << false << "invalid";
    }
    QTest::newRow("preset beyond the rows") << "preset" << 3 << 0 << false << "invalid";
    // The number is the row counted from 1, put before the name for presets that have a preset
    // file. The third row has none and shows its bare name, and the edit role leaves the number
    // out so that it can't end up in a new name.
    QTest::newRow("preset display 1") << "preset" << 0 << 0 << false << "text 1. abc";
    QTest::newRow("preset display 2") << "preset" << 1 << 0 << false << "text 2. Live";
    QTest::newRow("preset display, no preset file") << "preset" << 2 << 0 << false << "text bare";
    QTest::newRow("preset edit") << "preset" << 0 << 2 << false << "text abc";
    QTest::newRow("preset cover") << "preset" << 0 << 34 << false << "image 481x273";
    QTest::newRow("preset half cover, rounded up") << "preset" << 0 << 37 << false << "size 241x137";
    QTest::newRow("preset missing cover") << "preset" << 1 << 34 << false << "image null";
    QTest::newRow("preset half of missing cover") << "preset" << 1 << 37 << false << "size 0x0";
    QTest::newRow("preset file") << "preset" << 0 << 39 << false << "text {dir}/ABC.XML";
    QTest::newRow("preset role 40") << "preset" << 0 << 40 << false << "invalid";
    QTest::newRow("preset horizontal") << "preset" << 0 << 41 << false << "bool true";
    QTest::newRow("preset vertical") << "preset" << 1 << 41 << false << "bool false";
    QTest::newRow("preset logo") << "preset" << 0 << 42 << false << "image 20x10";
    QTest::newRow("preset no logo") << "preset" << 1 << 42 << false << "image null";
    QTest::newRow("preset role 43") << "preset" << 0 << 43 << false << "invalid";
    // This preset has a logo, yet its icon shows the orientation until the blocker is set. With
    // the blocker set, a preset without a logo still falls back to the orientation.
    QTest::newRow("preset icon, no blocker") << "preset" << 0 << 1 << false << "icon horizontal";
    QTest::newRow("preset icon, blocker, logo") << "preset" << 0 << 1 << true << "icon logo";
    QTest::newRow("preset icon, blocker, no logo") << "preset" << 1 << 1 << true << "icon vertical";
    QTest::newRow("instrument display") << "instrument" << 0 << 0 << false << "text Peak meter";
    // Asked with the blocker set, to show that it has no effect on instruments.
    QTest::newRow("instrument icon") << "instrument" << 0 << 1 << true << "icon instrument";
    QTest::newRow("instrument edit") << "instrument" << 0 << 2 << false << "invalid";
    QTest::newRow("instrument cover") << "instrument" << 0 << 34 << false << "image 100x50";
    QTest::newRow("instrument default size") << "instrument" << 0 << 37 << false << "size 120x60";
    QTest::newRow("instrument icon file") << "instrument" << 0 << 39 << false << "text {dir}/peak.png";
    QTest::newRow("instrument minimum size") << "instrument" << 0 << 40 << false << "size 40x20";
    QTest::newRow("instrument internal name") << "instrument" << 0 << 41 << false << "text PeakMeter";
    QTest::newRow("instrument horizontal") << "instrument" << 0 << 42 << false << "bool true";
    QTest::newRow("instrument beyond the rows") << "instrument" << 1 << 0 << false << "invalid";
    QTest::newRow("preset flags") << "preset" << 0 << s_flagsQuery << false << flagsText(presetFlags);
    QTest::newRow("preset flags, invalid index") << "preset" << -1 << s_flagsQuery << false << flagsText({});
    QTest::newRow("instrument flags") << "instrument" << 0 << s_flagsQuery << false << flagsText(instrumentFlags);
    QTest::newRow("instrument flags, invalid index") << "instrument" << -1 << s_flagsQuery << false << flagsText({});
    QTest::newRow("preset header") << "preset" << 0 << s_headerQuery << false << "text Presetname";
    // The row doubles as section and role of the header query, and an odd one asks for the
    // vertical header. Section 5, role 5, vertical thus gives the same text as section 0, role 0,
    // horizontal: the header ignores its arguments.
    QTest::newRow("instrument header") << "instrument" << 5 << s_headerQuery << false << "text Presetname";
}

void TestCoverListModels::roles()
{
    QFETCH(QString, model);
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(bool, blocker);
    QFETCH(QString, expected);
    fillModels();

    // The cast gives both branches of the condition one type, the common base class, through which
    // everything below is queried.
    CoverListModel* list = model == QLatin1String("preset") ? static_cast<CoverListModel*>(m_presets.get())
                                                             : m_instruments.get();
    const QModelIndex index = row < 0 ? QModelIndex() : list->index(row, 0);
    // Set after the models are filled and cleared again before the comparison, since a failing
    // QCOMPARE returns at once.
    g_dirtyLogoBlocker = blocker;
    QString actual;
    if (role == s_flagsQuery)
        actual = flagsText(list->flags(index));
    else if (role == s_headerQuery)
        actual = describe(list->headerData(row, row % 2 ? Qt::Vertical : Qt::Horizontal, row));
    else
        actual = describe(list->data(index, role));
    g_dirtyLogoBlocker = false;
    // The table was filled before init() made the directory, so its real path is put in here.
    QCOMPARE(actual, QString(expected).replace(QLatin1String("{dir}"), m_dir->path()));
}

// Bad preview files list their preset with a null cover; records with empty texts are
// listed as they are.
void TestCoverListModels::addItemLoadsCoverAndIcon_data()
{
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("cover");
    QTest::newRow("good preview") << "preview_ok.png" << true << "image 8x6";
    QTest::newRow("corrupt preview") << "preview_corrupt.png" << false << "image null";
    QTest::newRow("empty preview") << "preview_empty.png" << false << "image null";
    QTest::newRow("no preview") << "" << false << "image null";
}

void TestCoverListModels::addItemLoadsCoverAndIcon()
{
    QFETCH(QString, preview);
    QFETCH(bool, loaded);
    QFETCH(QString, cover);
    // An empty name has to stay empty; with the folder put in front it would name a directory
    // instead of standing for a missing preview.
    const QString previewFile = preview.isEmpty() ? QString() : TestSupport::testData("ovconf/") + preview;

    TestSupport::MessageCapture capture;
    // The result says whether the cover was loaded, not whether the row was added: the row count
    // is 1 in all four cases.
    QCOMPARE(m_presets->AddItem(CoverListItemPreset(QString(), QString(), previewFile, false, QImage())), loaded);
    QCOMPARE(m_presets->rowCount(), 1);
    QCOMPARE(describe(m_presets->data(m_presets->index(0), CoverListModel::CoverRole)), cover);
    QCOMPARE(describe(m_presets->data(m_presets->index(0), Qt::DecorationRole)), QStringLiteral("icon vertical"));
    // The message must appear exactly when loading failed, so a good preview has to stay silent
    // too.
    QCOMPARE(capture.lines().contains(QStringLiteral("Couldn't get Cover")), !loaded);
    // Unlike the preset model, the instrument model reports success even when the preview can't be
    // loaded; the null cover is the sole sign of it.
    QVERIFY(m_instruments->AddItem(CoverListItemInstrument(QString(), QString(), QString(), previewFile, QSize(),
                                                           QSize(), false)));
    QCOMPARE(describe(m_instruments->data(m_instruments->index(0), CoverListModel::CoverRole)), cover);
    // Presets fall back to an orientation icon, whereas an instrument without an icon file has
    // none at all.
    QCOMPARE(describe(m_instruments->data(m_instruments->index(0), Qt::DecorationRole)), QStringLiteral("icon none"));
}

// Calls and boxes together tell the outcomes apart: an accepted name has a call and no box, a
// rejected one a box and no call, and an unchanged or empty one neither. A refusal by the plug-in
// also shows a call without a box, but the name stays as it was.
void TestCoverListModels::rename_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("pluginAnswer");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("name");

    const QString duplicate = QStringLiteral("Name error|Can't use duplicate names for multiple presets.");
    // Names are compared without regard to case, within one orientation, and the row itself is
    // left out. "ABC" is therefore allowed for "abc" and "studio" for a horizontal preset, but
    // "live" collides with the horizontal "Live".
    QTest::newRow("other case of its own name") << 0 << "ABC" << true << QStringList{"RenamePreset({dir}/ABC.XML, ABC)"}
                                                << QStringList() << "ABC";
    QTest::newRow("name of the other orientation")
        << 0 << "studio" << true << QStringList{"RenamePreset({dir}/ABC.XML, studio)"} << QStringList() << "studio";
    QTest::newRow("name of the same orientation") << 0 << "live" << true << QStringList() << QStringList{duplicate}
                                                  << "abc";
    QTest::newRow("name of the same orientation, vertical")
        << 2 << "STUDIO" << true << QStringList() << QStringList{duplicate} << "Studio 2";
    QTest::newRow("unchanged name") << 0 << "abc" << true << QStringList() << QStringList() << "abc";
    QTest::newRow("empty name") << 0 << "" << true << QStringList() << QStringList() << "abc";
    QTest::newRow("plug-in refuses") << 1 << "Show" << false << QStringList{"RenamePreset({dir}/LIVE.XML, Show)"}
                                     << QStringList() << "Live";
    const QString unusable = QStringLiteral(
        "Name error|A preset name can't begin with a dot or hold any of the characters \\ / : * ? \" < > |.");
    // Such names are turned away before the plug-in is asked, as the name becomes part of a file
    // name and "../x" would lead out of the folder.
    QTest::newRow("pasted path") << 0 << "../x" << true << QStringList() << QStringList{unusable} << "abc";
    QTest::newRow("slash") << 0 << "a/b" << true << QStringList() << QStringList{unusable} << "abc";
    QTest::newRow("leading dot") << 0 << ".hidden" << true << QStringList() << QStringList{unusable} << "abc";
}

// An accepted rename changes the record's name and has the list rebuilt 500 ms later.
void TestCoverListModels::rename()
{
    QFETCH(int, row);
    QFETCH(QString, newName);
    QFETCH(bool, pluginAnswer);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, boxes);
    QFETCH(QString, name);
    for (const char* file : {"ABC.XML", "LIVE.XML", "STUDIO 2.XML", "STUDIO.XML"})
        QVERIFY(TestSupport::writeFile(path(file), "<Config></Config>"));
    // Rows 0 and 1 are horizontal, rows 2 and 3 vertical; the table's cases about orientation
    // depend on this order.
    m_presets->AddItem(CoverListItemPreset("abc", path("ABC.XML"), path("ABC.XML.png"), true, QImage()));
    m_presets->AddItem(CoverListItemPreset("Live", path("LIVE.XML"), path("LIVE.XML.png"), true, QImage()));
    m_presets->AddItem(CoverListItemPreset("Studio 2", path("STUDIO 2.XML"), QString(), false, QImage()));
    m_presets->AddItem(CoverListItemPreset("Studio", path("STUDIO.XML"), QString(), false, QImage()));
    m_menuView->setAnswers(QStringLiteral("RenamePreset"), {pluginAnswer});
    // The path given here has to come back as the first argument of updatePresetList, checked at
    // the end.
    m_menuView->setAnswers(QStringLiteral("GetCurrentPresetName"), {path("ABC.XML")});
    QSignalSpy lists(g_App, &OvConfApp::updatePresetList);

    // Has to be in place before setData(), because a message box would otherwise wait for a user.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    // setData() returns false even for an accepted rename, so the outcome is read from the record,
    // the calls and the timer.
    QVERIFY(!m_presets->setData(m_presets->index(row), newName, Qt::EditRole));
    QCOMPARE(answers.boxes(), boxes);
    QStringList expectedCalls;
    for (const QString& call : calls)
        expectedCalls.append(QString(call).replace(QLatin1String("{dir}"), m_dir->path()));
    QCOMPARE(m_menuView->calls(), expectedCalls);
    QCOMPARE(m_presets->data(m_presets->index(row), Qt::EditRole).toString(), name);

    // Accepted means that the plug-in was asked and agreed. Its prepared answer is true in the
    // rejected cases as well, so the answer alone would not do.
    const bool accepted = pluginAnswer && !calls.isEmpty();
    QCOMPARE(g_App->presetListTimer().isActive(), accepted);
    if (!accepted)
        return;
    QCOMPARE(g_App->presetListTimer().interval(), 500);
    // Set before the event loop gets to run, so that it holds when the timer fires; cleanup()
    // takes it back.
    g_bPresetListLoaded = true;
    // Returns as soon as the signal arrives, normally after about 500 ms. The long limit matters
    // only on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(lists.size(), 1, 20000);
    QCOMPARE(lists.first(), (QVariantList{path("ABC.XML"), true}));
}

// The preset's own logo takes the new name with the preset, and its cover, which shows
// the old name, goes; a logo the move cannot take stays, and so does the file that holds
// the new name. An accepted rename marks the configuration unsaved.
void TestCoverListModels::renameMovesTheLogo_data()
{
    QTest::addColumn<bool>("pluginAnswer");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("reported");
    // The fake plug-in leaves the preset file itself where it is.
    QTest::newRow("logo and cover") << true << QStringList{"ROAD.XML", "ROAD.logo.png", "ROAD.png"}
                                    << QStringList{"ROAD.XML:ROAD", "STAGE.logo.png:ROAD"} << false;
    QTest::newRow("no logo") << true << QStringList{"ROAD.XML"} << QStringList{"ROAD.XML:ROAD"} << false;
    QTest::newRow("plug-in refuses") << false << QStringList{"ROAD.XML", "ROAD.logo.png", "ROAD.png"}
                                     << QStringList{"ROAD.XML:ROAD", "ROAD.logo.png:ROAD", "ROAD.png:ROAD"} << false;
    // The target name is taken, so both logos keep their names and contents and a message is
    // logged. The preset is renamed all the same.
    QTest::newRow("new name's logo there already")
        << true << QStringList{"ROAD.XML", "ROAD.logo.png", "STAGE.logo.png"}
        << QStringList{"ROAD.XML:ROAD", "ROAD.logo.png:ROAD", "STAGE.logo.png:STAGE"} << true;
}

void TestCoverListModels::renameMovesTheLogo()
{
    QFETCH(bool, pluginAnswer);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, reported);
    // The content is the name up to the first dot: "ROAD.logo.png" holds "ROAD".
    for (const QString& logo : before)
        QVERIFY(TestSupport::writeFile(path(logo), logo.section(QLatin1Char('.'), 0, 0).toLatin1()));
    m_presets->AddItem(CoverListItemPreset("Road", path("ROAD.XML"), path("ROAD.XML.png"), false, QImage()));
    m_menuView->setAnswers(QStringLiteral("RenamePreset"), {pluginAnswer});

    TestSupport::MessageCapture capture;
    QVERIFY(!m_presets->setData(m_presets->index(0), QStringLiteral("Stage"), Qt::EditRole));
    QStringList files;
    // Sorted by name with capitals before small letters, so ROAD.XML comes before ROAD.logo.png.
    // The lists in the table have to follow this order.
    for (const QString& file : QDir(m_dir->path()).entryList(QDir::Files, QDir::Name))
        files.append(file + QLatin1Char(':') + QString::fromLatin1(TestSupport::readFile(path(file))));
    QCOMPARE(files, after);
    const bool logged = capture.lines().filter(QStringLiteral("Couldn't move the preset logo")).size() == 1;
    QCOMPARE(logged, reported);
    // Follows the plug-in's answer alone: a logo that could not be moved does not stop the
    // configuration from counting as changed.
    QCOMPARE(g_Settings->getSaveState(), pluginAnswer);
}

void TestCoverListModels::removeRowsDeletesThePresetFiles()
{
    for (const QString& base : {QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE")}) {
        // The four files that belong to a preset: the preset itself, its preview, its cover and
        // its logo. All four have to go with the row.
        for (const char* suffix : {".XML", ".XML.png", ".png", ".logo.png"})
            QVERIFY(TestSupport::writeFile(path(base + suffix), QByteArrayLiteral("x")));
        m_presets->AddItem(CoverListItemPreset(base.toLower(), path(base + ".XML"), path(base + ".XML.png"), true,
                                               QImage()));
    }
    QSignalSpy removals(m_presets.get(), &QAbstractItemModel::rowsRemoved);

    // Removing the first row and not the last shows that the right files are deleted and that the
    // rows behind it move up.
    QVERIFY(m_presets->removeRows(0, 1));
    QCOMPARE(removals.size(), 1);
    QCOMPARE(m_presets->rowCount(), 2);
    QVERIFY(!QFile::exists(path("ONE.XML")));
    QVERIFY(!QFile::exists(path("ONE.XML.png")));
    QVERIFY(!QFile::exists(path("ONE.png")));
    QVERIFY(!QFile::exists(path("ONE.logo.png")));
    QVERIFY(QFile::exists(path("TWO.XML")) && QFile::exists(path("TWO.png")));
    // The number is worked out from the present row, so "two" turns from 2 into 1 without its
    // record being changed.
    QCOMPARE(m_presets->data(m_presets->index(0)).toString(), QStringLiteral("1. two"));
    QCOMPARE(m_presets->data(m_presets->index(1)).toString(), QStringLiteral("2. three"));
}

void TestCoverListModels::removeRowsBeyondTheEndDeletesNothing()
{
    for (const char* suffix : {".XML", ".XML.png", ".png", ".logo.png"})
        QVERIFY(TestSupport::writeFile(path("ONE" + QString(suffix)), QByteArrayLiteral("x")));
    m_presets->AddItem(CoverListItemPreset("one", path("ONE.XML"), path("ONE.XML.png"), true, QImage()));
    // One hash over the whole directory notices any file that was deleted or altered, not just the
    // four written here.
    const QByteArray before = OvConfTest::treeHash(m_dir->path());
    // Row 1 is the first one past the end of a single-row list and -1 lies before its start. Both
    // must be refused before a file is touched, as deletion can't be undone.
    QVERIFY(!m_presets->removeRows(1, 1));
    QVERIFY(!m_presets->removeRows(-1, 1));
    QCOMPARE(OvConfTest::treeHash(m_dir->path()), before);
    QCOMPARE(m_presets->rowCount(), 1);
}

// Copies keep every field, and a stored cover does not follow later changes of the
// caller's image.
void TestCoverListModels::recordsCopyTheirFields()
{
    QImage cover = filledImage(QSize(4, 4), Qt::red);
    CoverListItemPreset preset("abc", "/w/ABC.XML", "/w/ABC.XML.png", true, filledImage(QSize(2, 2), Qt::blue));
    // QImage shares its pixels until one side writes. The fill below detaches the caller's image,
    // so the record and its copy must stay red.
    preset.setCover(cover);
    cover.fill(Qt::green);
    const CoverListItemPreset copy = preset;
    QCOMPARE(copy.getName(), QStringLiteral("abc"));
    QCOMPARE(copy.getPresetFileName(), QStringLiteral("/w/ABC.XML"));
    QCOMPARE(copy.getPresetPreviewFileName(), QStringLiteral("/w/ABC.XML.png"));
    QVERIFY(copy.isHorizontal());
    QCOMPARE(copy.getPresetLogo().size(), QSize(2, 2));
    QCOMPARE(copy.getCover().pixelColor(0, 0), QColor(Qt::red));
    // A preset record has no default size of its own and gives an invalid one; its size in the
    // model comes from the cover instead.
    QVERIFY(!copy.getDefaultSize().isValid());

    // Neighbouring arguments of the same type all have different values here, so that two swapped
    // fields would be noticed. The files need not exist, as a record merely stores their names.
    const CoverListItemInstrument instrument("Peak", "PeakMeter", "i.png", "p.png", QSize(1, 2), QSize(3, 4), false);
    QCOMPARE(instrument.getDefaultSize(), QSize(3, 4));
    QCOMPARE(instrument.getInstrumentMinSize(), QSize(1, 2));
    QCOMPARE(instrument.getInstrumentInternalName(), QStringLiteral("PeakMeter"));
    QCOMPARE(instrument.getInstrumentIconFileName(), QStringLiteral("i.png"));
    QCOMPARE(instrument.getInstrumentPreviewFileName(), QStringLiteral("p.png"));
    QVERIFY(!instrument.getInstrumentHorizontal());
}

QUILLON_TEST(TestCoverListModels)
#include "tst_coverlistmodels.moc"
