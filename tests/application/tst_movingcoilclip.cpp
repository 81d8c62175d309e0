/*
 * Puts one moving coil dial across the top edge of the instrument bar and checks that its needles
 * are clipped above it. The bar has to be laid out first, since the view is placed relative to its
 * position. The group lives in the global configuration manager, so it is removed again after the
 * test.
 */
#include "audiogroupfixture.h"
#include "cachedmovingcoilfaces.h"
#include "screenfixture.h"
#include "testregistry.h"

#include "menubase/controlbar.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoilneedle.h"
#include "instrumentview/movingcoilview.h"

#include <QTest>

namespace MovingCoilClipTest {

using namespace ScreenTest;

// The needles of a dial that reaches under the instrument bar stop above it.
class TestMovingCoilClip : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { g_configManager.deleteInstrumentGroups(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void needlesStopAboveTheInstrumentBar();
};

void TestMovingCoilClip::needlesStopAboveTheInstrumentBar()
{
    CachedMovingCoilFaces faces;
    Screen screen(800, 480);
    AudioGroup* group = AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU")).release();
    g_configManager.addInstrumentGroup(group);
    auto* coil = new MovingCoilInstrument(group);
    group->addInstrument(coil);
    screen.app->barsPossible = true;
    screen.app->initInstrumentView(false, false, false);
    screen.frames(2);
    Controlbar* bar = screen.app->getInstrumentControlbar();
    QVERIFY(bar->isVisible());
    // The view starts 150 pixels above this line and is 300 high, so its lower half reaches below
    // the bar's top edge.
    const int line = bar->getY0();
    // The screen's root widget owns the view.
    auto* view = static_cast<MovingCoilView*>(coil->createView(0, line - 150, 400, 300));
    view->buildDials();
    for (MovingCoilNeedle* needle : view->getNeedles()) {
        // A needle that ended above the line would make the clip check meaningless.
        QVERIFY(needle->getY0() + needle->getHeight() > line);
        needle->setClipping();
        // With the bar's top at 440, the clip has to end at 438.
        QCOMPARE(needle->clipRect().bottom(), qreal(line - 2));
    }
}

QUILLON_TEST(TestMovingCoilClip)

} // namespace MovingCoilClipTest

#include "tst_movingcoilclip.moc"
