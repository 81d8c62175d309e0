/*
 * Tests when a screen rebuild adds the info element, where it puts it and which logo it shows. The
 * screen tests build a Screen, place a meter with addMeter, call initInstrumentView and then look
 * at two results: the application's info instrument and the view found under g_mainWidget. The
 * others use a bare group without a screen. The tests share global state: a setting is changed
 * before the rebuild that should show it, and KxSettings and Font10Scope swap a global pointer and
 * put the old one back when they go. The picture test also checks the drawn frame, first by colour
 * counts and then against a stored picture.
 */
#include "goldenpicture.h"
#include "screenfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "instrument/infoinstrument.h"
#include "instrumentview/infoview.h"
#include "menu/infoinstrumentmenu.h"
#include "menubase/image.h"
#include "view/fastfont.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace InfoInstrumentTest {

using namespace ScreenTest;

namespace {

const QString ShippedIcons = TestSupport::buildPath("Resources/vantrelfs/icons/");

// The work folder's icons folder holds the shipped logos, as the meter keeps them beside
// its program's folder; the image cache forgets what it read under their names.
bool shippedLogosInPlace(const TestSupport::TemporaryWorkFolder& folder)
{
    // The names removed from the image cache below have to match what InfoView::logoFile()
    // returns, "../icons/" included, or a picture cached by an earlier test would stay in use.
    const QString icons = folder.path() + QStringLiteral("/fs/icons/");
    bool present = true;
    for (const QString& name : {QStringLiteral("qor-logo.png"), QStringLiteral("kx-logo.png")}) {
        // One missing logo keeps the result false for the rest of the loop, but both names are
        // still removed from the cache.
        present = present && QFileInfo::exists(icons + name);
        g_menuImages.remove(QStringLiteral("../icons/") + name);
    }
    return present;
}

// Global settings whose OEM mapping gives the model the id "kx", in place of the current
// ones while the object lives, with the screen tests' settings.
class KxSettings
{
public:
    // By the time this body runs, the member initialiser has already stored the current settings
    // in saved, so overwriting g_globalConfig loses nothing.
    KxSettings()
    {
        const QDir root(folder.path());
        root.mkpath(QStringLiteral("oem"));
        // The left side is the model number set further down, the right side the id it maps to.
        // The file is written before the GlobalConfig is made, so it is there whichever step reads
        // it.
        TestSupport::writeFile(root.filePath(QStringLiteral("oem/mapping.txt")), "47300 = kx\n");
        {
            // The block limits the changed current folder to the construction of the GlobalConfig;
            // init runs after the scope object has gone.
            const TestSupport::ScopedCurrentDir inWork(root.filePath(QStringLiteral("work")));
            config = std::make_unique<GlobalConfig>();
        }
        config->init(false);
        config->getModelNumberAttribute()->setValue(QStringLiteral("47300"));
        // The switch comes before prepareOnce so that whatever that call sets through
        // g_globalConfig lands in the new object and not in the saved one.
        g_globalConfig = config.get();
        prepareOnce();
    }
    // A destructor's body runs before its members are destroyed, so the global pointer is back on
    // the old settings before config deletes the new ones.
    ~KxSettings() { g_globalConfig = saved; }
    KxSettings(const KxSettings&) = delete;
    KxSettings& operator=(const KxSettings&) = delete;

private:
    QTemporaryDir folder;
    std::unique_ptr<GlobalConfig> config;
    GlobalConfig* saved = g_globalConfig;
};

// The 10-pixel font, which the preset name is drawn with, while the object lives.
class Font10Scope
{
public:
    Font10Scope() { g_font10 = &font; }
    ~Font10Scope() { g_font10 = previous; }
    Font10Scope(const Font10Scope&) = delete;
    Font10Scope& operator=(const Font10Scope&) = delete;

private:
    // Both members are initialised before the constructor's body, so previous holds the old font
    // and font is complete when g_font10 starts to point at it.
    FastFont font{10};
    FastFont* previous = g_font10;
};

// The info element's view among the root's children; null when there is none.
InfoView* infoView()
{
    // Without a root widget the loop never starts and the result is null, so callers can use this
    // before or after a rebuild.
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        if (auto* view = dynamic_cast<InfoView*>(g_mainWidget->getChild(i)))
            return view;
    }
    return nullptr;
}

// The last instrument view among the root's children.
InstrumentView* lastInstrumentView()
{
    // Each match replaces the one before, so the view added last wins. This is how
    // placedByTheSetting proves that the element's view comes after the meter's.
    InstrumentView* last = nullptr;
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        if (auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i)))
            last = view;
    }
    return last;
}

// The pixels taken up by the first count cells. The sizes are summed, not multiplied, because
// cells may differ in size: with sizes 15, 16, 15 a count of 2 gives 31 and a count of 0 gives 0.
// The array must hold at least count entries.
int cellsBefore(const int* sizes, int count)
{
    int pixels = 0;
    for (int i = 0; i < count; ++i)
        pixels += sizes[i];
    return pixels;
}

// Only changes the setting; the tests call initInstrumentView afterwards to see its effect.
void setInfoEnabled(bool on)
{
    setGlobalSetting(QStringLiteral("InfoInstrumentEnabled"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

// A status group with a meter on the cells.
void addMeter(int x0, int y0, int width, int height)
{
    // Position and size are in raster cells, not pixels.
    auto* status = new ListedGroup<NonAudioGroup>({"Meter"});
    status->setObjectName(QStringLiteral("Status"));
    g_configManager.addInstrumentGroup(status);
    status->addInstrument(new LoggedInstrument(QStringLiteral("Meter"), status, x0, y0, width, height));
}

// The points of the rectangle of the picture within 40 of the colour in every channel.
int pointsNear(const QImage& picture, const QRect& rect, const QColor& colour)
{
    // QRect's right() and bottom() are the last points inside, hence the <= in both loops. The
    // rectangle must lie within the picture. The limit is strict: for a red of 100, values from 61
    // to 139 count.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40
                     && std::abs(pixel.blue() - colour.blue()) < 40;
        }
    return count;
}

} // namespace

// The info element the screen rebuild places by itself: by the setting, in the raster's
// corner, apart from the preset's instruments, with the maker's or the partner's logo.
class TestInfoInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareOnce(); }
    // Switches the element back on after every test, since a check that fails while it is off
    // leaves the test function at once.
    void cleanup() { setInfoEnabled(true); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void placedByTheSetting_data();
    void placedByTheSetting();
    void noneWithoutAPreset();
    void hiddenWhereAPresetInstrumentLies_data();
    void hiddenWhereAPresetInstrumentLies();
    void modelAndIconsByOem();
    void presetGroupNamingItGetsOne();
    void pictures_data();
    void pictures();
};

// Supplies the width, height and tall columns that the test fetches.
void TestInfoInstrument::placedByTheSetting_data()
{
    addOrientationRows();
}

// Permanent group titles, which the element never gets; a meter in the top-left corner,
// whose view the element's follows.
void TestInfoInstrument::placedByTheSetting()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    Screen screen(width, height, tall);
    setGlobalSetting(QStringLiteral("GroupTitleMode"), QStringLiteral("GroupTitleModePermanent"));
    addMeter(0, 0, 4, 3);

    // The element is switched off first and then on within the same screen, so the second rebuild
    // has to add what the first left out.
    setInfoEnabled(false);
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(screen.app->getInfoInstrument(), nullptr);
    QCOMPARE(infoView(), nullptr);

    setInfoEnabled(true);
    screen.app->initInstrumentView(false, false, false);
    Instrument* info = screen.app->getInfoInstrument();
    QVERIFY(info);
    QCOMPARE(info->className(), QStringLiteral("InfoInstrument"));
    // The element belongs to no group, which keeps it apart from the preset's instruments.
    QCOMPARE(info->getInstrumentGroup(), nullptr);
    const QRect cells(info->getRasterX0(), info->getRasterY0(), info->getRasterWidth(), info->getRasterHeight());
    QCOMPARE(cells.size(), QSize(info->getDefaultRasterWidth(), info->getDefaultRasterHeight()));
    // QRect::right() is x + width - 1, so on a raster of 32 columns an element 7 wide starting at
    // 25 ends at 31, the last column.
    QCOMPARE(cells.right(), g_rasterXCount - 1);
    QCOMPARE(cells.bottom(), g_rasterYCount - 1);
    QVERIFY(info->isVisible());

    InfoView* view = infoView();
    QVERIFY(view);
    QCOMPARE(view->getInstrument(), info);
    QCOMPARE(lastInstrumentView(), view);
    // The expected corner is the sum of the cells to the left and above, moved inward by the
    // instrument border.
    QCOMPARE(QPoint(view->getX0(), view->getY0()),
             QPoint(cellsBefore(g_rasterPixelWidth, cells.x()) + g_instrumentBorderWidth,
                    cellsBefore(g_rasterPixelHeight, cells.y()) + g_instrumentBorderWidth));
    // Even when its view is given the focus directly, the application reports no focused
    // instrument view.
    view->setFocus(true, false);
    QCOMPARE(screen.app->getFocusInstrumentView(), nullptr);
    screen.frames(3);
}

// A screen without groups and without a preset behind it (the start-up load of a
// folder without presets) names no preset: no element. A new preset gets one.
void TestInfoInstrument::noneWithoutAPreset()
{
    Screen screen(480, 272);
    addMeter(0, 0, 4, 3);
    // With the name cleared, the load leaves no groups, so the meter added above is gone as well.
    g_configManager.setPresetName(QString());
    g_configManager.load(false);
    QCOMPARE(g_configManager.getPresetState(), 0);
    QVERIFY(g_configManager.getInstrumentGroups().isEmpty());
    screen.app->initInstrumentView(false, false, false);
    QCOMPARE(screen.app->getInfoInstrument(), nullptr);
    QCOMPARE(infoView(), nullptr);
    // A new preset name is enough to bring the element back; no group is added for it.
    g_configManager.createNewPresetName();
    screen.app->initInstrumentView(false, false, false);
    QVERIFY(screen.app->getInfoInstrument());
    QVERIFY(infoView());
    screen.frames(3);
}

void TestInfoInstrument::hiddenWhereAPresetInstrumentLies_data()
{
    QTest::addColumn<QRect>("meter");
    QTest::addColumn<bool>("shown");
    QTest::newRow("apart") << QRect(0, 0, 4, 3) << true;
    // The raster here has 32 by 18 cells, so (31, 17) is the bottom-right one, which the element
    // always covers. Sharing a single cell is enough to hide it.
    QTest::newRow("on the last cell") << QRect(31, 17, 1, 1) << false;
    QTest::newRow("the whole raster") << QRect(0, 0, 32, 18) << false;
}

void TestInfoInstrument::hiddenWhereAPresetInstrumentLies()
{
    QFETCH(QRect, meter);
    QFETCH(bool, shown);
    Screen screen(480, 272);
    addMeter(meter.x(), meter.y(), meter.width(), meter.height());
    screen.app->initInstrumentView(false, false, false);
    Instrument* info = screen.app->getInfoInstrument();
    QVERIFY(info);
    // A hidden element still exists as an instrument, but it is not visible and gets no view.
    QCOMPARE(info->isVisible(), shown);
    QCOMPARE(infoView() != nullptr, shown);
    screen.frames(3);
}

void TestInfoInstrument::modelAndIconsByOem()
{
    NonAudioGroup group;
    // A group neither allows nor lists the element, yet createInstrument still makes one by its
    // class name. Loading a preset that names it depends on this.
    QVERIFY(!InfoInstrument::isAllowed(&group));
    QVERIFY(!InfoInstrument::isAllowed(nullptr));
    QVERIFY(!group.getInstrumentClassNames().contains(QStringLiteral("InfoInstrument")));
    const std::unique_ptr<Instrument> info(group.createInstrument(QStringLiteral("InfoInstrument")));
    QVERIFY(dynamic_cast<InfoInstrument*>(info.get()));
    QVERIFY(info->isInfoInstrument());
    QCOMPARE(info->getLabel(), QStringLiteral("Info"));
    QCOMPARE(QSize(info->getMinPixelWidth(), info->getMinPixelHeight()), QSize(100, 50));
    QCOMPARE(QSize(info->getDefaultPixelWidth(), info->getDefaultPixelHeight()), QSize(100, 50));
    QVERIFY(info->getAllActions().empty());
    const std::unique_ptr<MenuScreen> page(info->createMenu());
    QVERIFY(dynamic_cast<InfoInstrumentMenu*>(page.get()));

    QCOMPARE(info->getIconFilename(), QStringLiteral("../icons/InfoInstrument.png"));
    QCOMPARE(InfoView::logoFile(), QStringLiteral("../icons/qor-logo.png"));
    {
        const KxSettings kx;
        // The same instrument object gives a different name here, so the file names follow the
        // settings in force at the call and are not fixed at construction.
        QCOMPARE(info->getIconFilename(), QStringLiteral("../icons/kx-InfoInstrument.png"));
        QCOMPARE(InfoView::logoFile(), QStringLiteral("../icons/kx-logo.png"));
    }
    // The pictures ship, each with its drag picture.
    for (const char* icon : {"InfoInstrument.png", "kx-InfoInstrument.png"}) {
        QVERIFY2(!QImage(ShippedIcons + QLatin1String(icon)).isNull(), icon);
        QVERIFY2(!QImage(ShippedIcons + QStringLiteral("preview/") + QLatin1String(icon)).isNull(), icon);
    }
}

void TestInfoInstrument::presetGroupNamingItGetsOne()
{
    NonAudioGroup group;
    TestSupport::loadFromText(group, QStringLiteral("<NonAudioGroup><ObjectName>NON AUDIO</ObjectName><Instruments>"
                                                    "<InfoInstrument><Visible>1</Visible></InfoInstrument>"
                                                    "</Instruments></NonAudioGroup>"));
    // The element loaded from the text is an ordinary member of its group, unlike the one the
    // rebuild places, whose group is null.
    QCOMPARE(group.getInstrumentsCount(), 1);
    auto* info = dynamic_cast<InfoInstrument*>(group.getInstrumentList().value(0));
    QVERIFY(info);
    QCOMPARE(info->getInstrumentGroup(), &group);
    QVERIFY(info->isVisible());
}

void TestInfoInstrument::pictures_data()
{
    QTest::addColumn<bool>("tall");
    QTest::addColumn<bool>("kx");
    QTest::addColumn<QColor>("logoColour");
    for (bool tall : {false, true}) {
        // The row's name also names the files: "wide kx" becomes "wide-kx" for the screenshot and
        // the stored picture, so renaming a row means renaming its picture.
        QTest::addRow("%s qor", tall ? "tall" : "wide") << tall << false << QColor(0x1f, 0x4e, 0x8c);
        QTest::addRow("%s kx", tall ? "tall" : "wide") << tall << true << QColor(0xd9, 0x70, 0x2a);
    }
}

// A preset with a meter in the top-left corner, saved as "LIVE 1"; the element in the
// bottom-right corner shows the logo of the settings' OEM above the name.
void TestInfoInstrument::pictures()
{
    QFETCH(bool, tall);
    QFETCH(bool, kx);
    QFETCH(QColor, logoColour);
    Screen screen(tall ? 272 : 480, tall ? 480 : 272, tall);
    QVERIFY(shippedLogosInPlace(screen.folder));
    // Made after the screen and so destroyed before it; the old settings are back when the screen
    // goes. The rebuild must come later than this line to pick the partner's logo.
    std::unique_ptr<KxSettings> partner(kx ? new KxSettings : nullptr);
    const Font10Scope font;
    addMeter(0, 0, 6, 4);
    g_configManager.createNewPresetName();
    g_configManager.setPresetName(QStringLiteral("LIVE 1"));
    QVERIFY(g_configManager.save());
    QCOMPARE(g_configManager.getPresetLoadName(), QStringLiteral("LIVE 1"));
    screen.app->initInstrumentView(false, false, false);
    screen.frames(3);
    const QImage picture = screen.lastFrame();
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString artifact = screen.saveScreenshot(QStringLiteral("info-") + name);
    QVERIFY(!artifact.isEmpty());

    InfoView* view = infoView();
    QVERIFY(view);
    const QRect logoBox(view->getX0() + view->getLogoMargin(), view->getY0(), view->getWidth() - 2 * view->getLogoMargin(),
                        view->getLogoHeight());
    // More than an eighth of the box must be near the logo's colour: for a box of 80 by 40 points,
    // more than 400 of 3200.
    QVERIFY2(pointsNear(picture, logoBox, logoColour) > logoBox.width() * logoBox.height() / 8, qPrintable(name));
    const QRect strip(view->getX0(), view->getY0() + view->getLogoHeight(), view->getWidth(),
                      view->getHeight() - view->getLogoHeight());
    // The strip is what remains of the view below the logo, where the name is drawn; a few points
    // in the text colour are enough, as letters cover little of it.
    QVERIFY2(pointsNear(picture, strip, getQColorSchemeColor(SchemeColor21)) > 20, qPrintable(name));
    QUILLON_VERIFY_GOLDEN(TestSupport::goldenMismatch(
        picture, TestSupport::testData("application/infoinstrument/") + name + QStringLiteral(".png"), artifact));
    g_configManager.setPresetName(QString());
}

} // namespace InfoInstrumentTest

using InfoInstrumentTest::TestInfoInstrument;
// The class sits in a namespace, so the using line above brings its name out for the macro. The
// moc file is included at the end because a Q_OBJECT class defined in a .cpp needs its generated
// code in the same unit.
QUILLON_TEST(TestInfoInstrument)
#include "tst_infoinstrument.moc"
