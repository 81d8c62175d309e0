/*
 * Builds the screen for one orientation row, registers two groups holding a keyboard and a meter
 * with its button block, and lets the application create the views from them. After three frames
 * it counts the views among the main widget's children and saves a screenshot. Groups, instruments
 * and placements are all set up before initInstrumentView runs. The picture is checked for its
 * size, not for its content.
 */
#include "screenfixture.h"
#include "stubinstrument.h"
#include "testregistry.h"

#include "instrument/buttonsconfig.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/globalkeyboardview.h"
#include "menubase/action.h"
#include "view/fastfont.h"

#include <QImage>
#include <QTest>

namespace ButtonViewsOnScreenTest {

using namespace ScreenTest;

// A meter whose Start, Stop and Reset have buttons in its block.
class BlockMeter : public LoggedInstrument
{
public:
    BlockMeter(InstrumentGroup* group, int x0, int y0, int width, int height)
        : LoggedInstrument(QStringLiteral("Meter"), group, x0, y0, width, height)
    {
        // Every name is handed over twice, as written and in upper case: "Start" and "START".
        for (const char* name : {"Start", "Stop", "Reset"})
            addTestAction(QString::fromLatin1(name), QString::fromLatin1(name).toUpper())->setButtonEnabled(true);
    }
};

template <class V>
int countViews()
{
    int count = 0;
    // Without a main widget the loop does not run and the count is 0. The look goes to direct
    // children, not to their descendants.
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i)
        count += dynamic_cast<V*>(g_mainWidget->getChild(i)) != nullptr;
    return count;
}

// The place (x0, y0, width, height) in cells of the raster, which is 32 x 18 wide and
// 18 x 32 tall.
void place(InstrumentBase* element, int x0, int y0, int width, int height)
{
    element->setVisible(true);
    element->setRasterX0(x0);
    element->setRasterY0(y0);
    element->setRasterWidth(width);
    element->setRasterHeight(height);
}

// The rebuilt screen with a global keyboard and a meter's button block: both are views
// of their own, each in the orientation it is set to.
class TestButtonViewsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { prepareOnce(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void keyboardAndBlockAreDrawn_data() { addOrientationRows(); }
    void keyboardAndBlockAreDrawn();
};

void TestButtonViewsOnScreen::keyboardAndBlockAreDrawn()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    Screen screen(width, height, tall);
    auto* keys = new ListedGroup<NonAudioGroup>({"GlobalKeyboardInstrument"});
    keys->setObjectName(QStringLiteral("Keys"));
    g_configManager.addInstrumentGroup(keys);
    auto* keyboard = new GlobalKeyboardInstrument(keys);
    place(keyboard, 0, 0, 4, tall ? 8 : 10);
    keys->addInstrument(keyboard);
    auto* main = new ListedGroup<AudioGroup>({"Meter"});
    main->setObjectName(QStringLiteral("Main"));
    g_configManager.addInstrumentGroup(main);
    auto* meter = new BlockMeter(main, 4, 0, tall ? 14 : 20, 10);
    ButtonsConfig* block = meter->getButtonsConfig();
    // The block touches the meter and ends at the raster's edge. Tall: columns 4 to 17, rows 10 to
    // 12, right below the meter's ten rows. Wide: columns 24 to 31, as the meter ends at 4 + 20 =
    // 24.
    place(block, tall ? 4 : 24, tall ? 10 : 0, tall ? 14 : 8, tall ? 3 : 10);
    block->setButtonsOrientation(tall ? ButtonsOrientationHorizontal : ButtonsOrientationVertical);
    main->addInstrument(meter);
    FastFont font(10);
    FastFont* const previousFont = g_font10;
    g_font10 = &font;
    screen.app->initInstrumentView(false, false, false);
    screen.frames(3);
    // The global must stop pointing at the local font before the first check, because a failing
    // QCOMPARE returns from the function at once.
    g_font10 = previousFont;
    QCOMPARE(countViews<GlobalKeyboardView>(), 1);
    QCOMPARE(countViews<ButtonsView>(), 1);
    const QString path = screen.saveScreenshot(QStringLiteral("buttonviews-") + QTest::currentDataTag());
    QVERIFY(!path.isEmpty());
    QCOMPARE(QImage(path).size(), QSize(width, height));
}

QUILLON_TEST(TestButtonViewsOnScreen)

} // namespace ButtonViewsOnScreenTest

#include "tst_buttonviewsonscreen.moc"
