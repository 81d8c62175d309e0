/*
 * Presses the Gain key while a measurement runs and reads the control bar message back from the
 * application. Normally the key is refused with a text; with sum/diff gain on, no text appears. In
 * both cases the gain has to stay off. Each test builds its screen, instrument, bars and view in
 * that order before it starts the group.
 */
#include "audiogroupfixture.h"
#include "screenfixture.h"
#include "testregistry.h"

#include "instrument/movingcoilinstrument.h"

#include <QTest>

namespace MovingCoilMessagesTest {

using namespace ScreenTest;

// What the moving coil's Gain key tells the operator in the instrument bar.
class TestMovingCoilMessages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { g_configManager.deleteInstrumentGroups(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void gainRefusedWhileMeasuring();
    void gainWithSumDiffGainSaysNothing();
};

namespace {

// The caller only borrows the returned pointer: the group is handed to the configuration manager,
// whose groups cleanup() deletes after each test.
MovingCoilInstrument* addAnalogMovingCoil()
{
    AudioGroup* group = AudioGroupFixture::makeGroup(QStringLiteral("stereo"), false, QStringLiteral("EBU")).release();
    g_configManager.addInstrumentGroup(group);
    auto* coil = new MovingCoilInstrument(group);
    group->addInstrument(coil);
    return coil;
}

// The bars show two frames after the rebuild.
void showBars(Screen& screen)
{
    screen.app->barsPossible = true;
    screen.app->initInstrumentView(false, false, false);
    screen.frames(2);
    QVERIFY(screen.app->getInstrumentControlbar()->isVisible());
}

} // namespace

void TestMovingCoilMessages::gainRefusedWhileMeasuring()
{
    Screen screen(800, 480);
    MovingCoilInstrument* coil = addAnalogMovingCoil();
    showBars(screen);
    // The screen's root widget owns the view.
    QVERIFY(coil->createView(0, 0, 200, 120));
    coil->getAudioGroup()->start(true);
    coil->onMovingCoilGainPressed();
    QCOMPARE(screen.app->getControlbarMessage(),
             QStringLiteral("Gain not allowed while\nintegrated measure is running"));
    // The text alone would not prove the refusal, so the state is checked too.
    QVERIFY(!coil->isGain());
    coil->getAudioGroup()->stop();
}

void TestMovingCoilMessages::gainWithSumDiffGainSaysNothing()
{
    Screen screen(800, 480);
    MovingCoilInstrument* coil = addAnalogMovingCoil();
    showBars(screen);
    // The screen's root widget owns the view.
    QVERIFY(coil->createView(0, 0, 200, 120));
    coil->getAudioGroup()->start(true);
    // The setup otherwise matches the test above, so this flag alone accounts for the missing
    // message.
    coil->setSumDiffGain(true);
    coil->onMovingCoilGainPressed();
    // QString() equals an empty string as well as a null one.
    QCOMPARE(screen.app->getControlbarMessage(), QString());
    QVERIFY(!coil->isGain());
    coil->getAudioGroup()->stop();
}

QUILLON_TEST(TestMovingCoilMessages)

} // namespace MovingCoilMessagesTest

#include "tst_movingcoilmessages.moc"
