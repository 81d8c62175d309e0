#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/coverlistitempreset.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include "client/interface/IInstruments"

#include <QPluginLoader>
#include <QTest>
#include <QThreadPool>
#include <QTransform>

#include <memory>

namespace {

const int s_barAlpha = 180;
const int s_logoBottomMargin = 10;

struct CoverPlaces
{
    int barTop;
    int nameTop;
};

CoverPlaces placesFor(bool horizontal)
{
    return horizontal ? CoverPlaces{20, 45} : CoverPlaces{85, 110};
}

bool coloursMatch(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// The colour over a pixel of the preview at an opacity of 0 to 255.
QColor blended(const QColor& over, const QColor& under, int alpha)
{
    const auto channel = [alpha](int top, int bottom) { return qRound((top * alpha + bottom * (255 - alpha)) / 255.0); };
    return QColor(channel(over.red(), under.red()), channel(over.green(), under.green()),
                  channel(over.blue(), under.blue()));
}

bool isWhiteText(const QColor& colour)
{
    return colour.red() > 200 && colour.green() > 200 && colour.blue() > 200;
}

// How many pixels of a band are white text.
int whitePixels(const QImage& image, const QRect& band)
{
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x)
            count += isWhiteText(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// The share, in per cent, of the opaque pixels of a picture that the cover shows
// unchanged at the given place.
int opaquePixelsShown(const QImage& cover, const QImage& picture, const QPoint& at)
{
    int opaque = 0;
    int shown = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.alpha() < 255)
                continue;
            ++opaque;
            shown += coloursMatch(cover.pixelColor(at + QPoint(x, y)), colour) ? 1 : 0;
        }
    }
    return opaque ? shown * 100 / opaque : 0;
}

} // namespace

// The preset covers of a copy of the shipped default configuration, composed over the
// meter's own plug-ins in both slots: the previews, colours, standards and orientations
// all come from the plug-in.
class TestPresetImagesWithPlugin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyPresetGetsItsCover();
    void missingPreviewIsDrawnByThePluginFirst();
    void missingPreviewOfTheOtherOrientationSkipsOnlyItsCover();

private:
    bool loadPlugin(const QString& file, IOVHost::enParentWidgetId slot);
    QVector<CoverListItemPreset> presets() const;
    // Checks one written cover against its preview, frame, logos and quick information.
    void checkCover(const CoverListItemPreset& preset, const QString& artifactName);

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestSupport::ScopedCurrentDir> m_currentDir;
    std::vector<std::unique_ptr<QPluginLoader>> m_loaders;
    QWidget m_hostWidgets[2];
    QString m_working;
};

void TestPresetImagesWithPlugin::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    OvConfTest::startSettings();
    g_Settings->setHorizontalScreen(true);
    m_folder = std::make_unique<QTemporaryDir>();
    m_working = m_folder->path() + QStringLiteral("/QOR-TMP");
    QVERIFY(OvConfTest::copyTree(OvConfTest::shippedConfigurations() + QStringLiteral("/QOR-Default"), m_working));
    g_App->setTempConfigPath(m_working);
    m_currentDir =
        std::make_unique<TestSupport::ScopedCurrentDir>(OvConfTest::builtFile("Resources/vantrelfs/instruments"));
    for (QWidget& host : m_hostWidgets) {
        host.resize(480, 272);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    QVERIFY(g_Host.SetParentWidget(&m_hostWidgets[0], IOVHost::ParentInstrumentWidget));
    QVERIFY(g_Host.SetParentWidget(&m_hostWidgets[1], IOVHost::ParentMenuWidget));
    QVERIFY(loadPlugin(OvConfTest::builtFile("PlugIns/libsorvane.so"), IOVHost::ParentInstrumentWidget));
    QVERIFY(loadPlugin(OvConfTest::builtQuillonFile(), IOVHost::ParentMenuWidget));
    InstrumentsWrappers::ReloadGlobalConfigAndDefaultPreset();
}

void TestPresetImagesWithPlugin::cleanup()
{
    OvConfTest::emptyPluginSlots();
    for (const std::unique_ptr<QPluginLoader>& loader : m_loaders)
        loader->unload();
    m_loaders.clear();
    QThreadPool::globalInstance()->waitForDone();
    m_currentDir.reset();
    g_App->setTempConfigPath(QString());
    m_folder.reset();
    m_home.reset();
}

bool TestPresetImagesWithPlugin::loadPlugin(const QString& file, IOVHost::enParentWidgetId slot)
{
    m_loaders.push_back(std::make_unique<QPluginLoader>(file));
    return LoadPluginInstance(m_loaders.back()->instance(), slot);
}

QVector<CoverListItemPreset> TestPresetImagesWithPlugin::presets() const
{
    QVector<CoverListItemPreset> list;
    InstrumentsWrappers::QueryPresetListVector(list);
    return list;
}

void TestPresetImagesWithPlugin::checkCover(const CoverListItemPreset& preset, const QString& artifactName)
{
    const QString presetFile = preset.getPresetFileName();
    const QString coverFile = presetFile.chopped(4) + QStringLiteral(".png");
    const bool horizontal = preset.isHorizontal();
    QCOMPARE(horizontal, presetFile.contains(QLatin1String("/ov5h/preset/")));
    QCOMPARE(isHorizontalPreset(presetFile), horizontal);

    const QImage stored(coverFile);
    QVERIFY2(!stored.isNull(), qPrintable(coverFile));
    QVERIFY(stored.width() > stored.height());
    const QImage cover = horizontal ? stored : stored.transformed(QTransform().rotate(-90));
    const QImage preview(preset.getPresetPreviewFileName());
    QCOMPARE(cover.size(), horizontal ? QSize(480, 272) : QSize(272, 480));
    QCOMPARE(preview.size(), cover.size());
    QVERIFY(cover.save(OvConfTest::artifactFolder("coversWithPlugin") + QLatin1Char('/') + artifactName
                       + QStringLiteral(".png")));

    const QImage frame = g_App->loadRessourceImage(horizontal ? QStringLiteral("/Res/OverlayHorz.png")
                                                              : QStringLiteral("/Res/OverlayVert.png"));
    QCOMPARE(frame.size(), cover.size());
    const int width = cover.width();
    const int height = cover.height();
    const CoverPlaces places = placesFor(horizontal);

    // The preview shows through the frame's open middle, below the name and above the logos.
    const QRect middle(20, places.nameTop + 45, width - 40, height - places.nameTop - 45 - 90);
    int open = 0;
    int unchanged = 0;
    for (int y = middle.top(); y <= middle.bottom(); y += 3) {
        for (int x = middle.left(); x <= middle.right(); x += 3) {
            if (frame.pixelColor(x, y).alpha() != 0)
                continue;
            ++open;
            unchanged += cover.pixel(x, y) == preview.pixel(x, y) ? 1 : 0;
        }
    }
    QVERIFY2(open > 1000 && unchanged == open, qPrintable(QStringLiteral("%1 of %2").arg(unchanged).arg(open)));

    // The bar in the group's colour over the preview, with the domain and the standard.
    NSInstruments::TPresetQuickInfo info;
    QVERIFY(InstrumentsWrappers::QueryPresetQuickInfo(presetFile, &info));
    QVERIFY(!info.domainName.isEmpty());
    // The shipped presets are named after their standard's logo; the SPL sum is no
    // loudness instrument, so its preset names no standard.
    const QString standardPicture = preset.getName().section(QLatin1Char(' '), 0, 0);
    const bool namesStandard = standardPicture != QLatin1String("SPL");
    QCOMPARE(info.loudnessLogo, namesStandard);
    QCOMPARE(info.loudnessType.isEmpty(), !namesStandard);
    const QPoint barEnd(6, places.barTop + 10);
    QVERIFY(frame.pixelColor(barEnd).alpha() == 0);
    const QColor expectedBar = blended(QColor(info.red, info.green, info.blue), preview.pixelColor(barEnd), s_barAlpha);
    QVERIFY2(coloursMatch(cover.pixelColor(barEnd), expectedBar),
             qPrintable(cover.pixelColor(barEnd).name() + QLatin1Char(' ') + expectedBar.name()));
    QVERIFY(whitePixels(cover, QRect(0, places.barTop, width / 2, 20)) > 10);
    QCOMPARE(whitePixels(cover, QRect(width / 2, places.barTop, width / 2, 20)) > 10, namesStandard);
    QVERIFY(whitePixels(cover, QRect(0, places.nameTop, width, 38)) > 20);

    // The working folder's logo flush right, 10 above the bottom.
    const QImage logo(GetLogoFileForConfiguration(m_working));
    QVERIFY(!logo.isNull());
    const QPoint logoAt(width - logo.width(), height - logo.height() - s_logoBottomMargin);
    // The standard's logo, for a predefined standard, 10 from the left and 10 above the bottom.
    const QImage standardFile(defaultPath + QStringLiteral("Res/") + standardPicture + QStringLiteral(".png"));
    QVERIFY(!standardFile.isNull());
    // At most 100 wide, never enlarged.
    const QImage standard = standardFile.scaled(QSize(100, standardFile.height()), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation);
    const QPoint standardAt(10, height - standard.height() - s_logoBottomMargin);
    const QRect standardPlace(standardAt, standard.size());
    // Where the standard's logo lies over the other one, it is on top.
    QImage logoUncovered = logo.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            if (namesStandard && standardPlace.contains(logoAt + QPoint(x, y)))
                logoUncovered.setPixelColor(x, y, Qt::transparent);
        }
    }
    QCOMPARE(opaquePixelsShown(cover, logoUncovered, logoAt), 100);
    QCOMPARE(opaquePixelsShown(cover, standard, standardAt) == 100, namesStandard);
}

// Every preset of both orientations gets its cover: landscape on disk, the plug-in's
// preview inside the orientation's frame, the bar, the name and both logos in their places.
void TestPresetImagesWithPlugin::everyPresetGetsItsCover()
{
    const QVector<CoverListItemPreset> list = presets();
    QSet<bool> orientations;
    for (const CoverListItemPreset& preset : list)
        orientations.insert(preset.isHorizontal());
    QCOMPARE(orientations.size(), 2);
    // The seven shipped presets of each orientation.
    QCOMPARE(list.size(), 14);

    QVERIFY(SetAllOverlays(m_working));
    for (const CoverListItemPreset& preset : list) {
        const QString name =
            (preset.isHorizontal() ? QStringLiteral("horizontal ") : QStringLiteral("vertical ")) + preset.getName();
        checkCover(preset, name);
        if (QTest::currentTestFailed())
            return;
    }
}

// A preset of the screen's orientation without preview: the raster view's plug-in draws
// the preview first, and the cover is made of it.
void TestPresetImagesWithPlugin::missingPreviewIsDrawnByThePluginFirst()
{
    const QVector<CoverListItemPreset> list = presets();
    const auto bare = std::find_if(list.begin(), list.end(), [](const CoverListItemPreset& preset) {
        return preset.isHorizontal() && preset.getName() == QLatin1String("EBU STEREO");
    });
    QVERIFY(bare != list.end());
    QVERIFY(QFile::remove(bare->getPresetPreviewFileName()));

    QVERIFY(SetAllOverlays(m_working));
    QVERIFY(g_App->isPreviewRepaintPending());
    const QImage preview(bare->getPresetPreviewFileName());
    QVERIFY2(!preview.isNull(), qPrintable(bare->getPresetPreviewFileName()));
    QVERIFY(OvConfTest::colourCount(preview) > 20);
    checkCover(*bare, QStringLiteral("redrawn horizontal ") + bare->getName());
}

// The plug-in draws only presets of the screen's orientation: a vertical preset without
// preview on the horizontal screen gets no cover, and every other preset gets its own.
void TestPresetImagesWithPlugin::missingPreviewOfTheOtherOrientationSkipsOnlyItsCover()
{
    const QVector<CoverListItemPreset> list = presets();
    const auto bare = std::find_if(list.begin(), list.end(), [](const CoverListItemPreset& preset) {
        return !preset.isHorizontal() && preset.getName() == QLatin1String("EBU STEREO");
    });
    QVERIFY(bare != list.end());
    QVERIFY(QFile::remove(bare->getPresetPreviewFileName()));

    QTest::ignoreMessage(QtDebugMsg, "preview Image failed");
    QVERIFY(SetAllOverlays(m_working));
    QVERIFY(!QFileInfo::exists(bare->getPresetPreviewFileName()));
    QVERIFY(!QFileInfo::exists(bare->getPresetFileName().chopped(4) + QStringLiteral(".png")));
    for (const CoverListItemPreset& preset : list) {
        if (preset.getPresetFileName() != bare->getPresetFileName())
            QVERIFY(QFileInfo::exists(preset.getPresetFileName().chopped(4) + QStringLiteral(".png")));
    }
}

QUILLON_TEST(TestPresetImagesWithPlugin)
#include "tst_presetimageswithplugin.moc"
