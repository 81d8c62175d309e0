#include "listedgroup.h"
#include "metertables.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/hardwarestatusinstrument.h"
#include "menu/hardwarestatusmenu.h"
#include "menubase/action.h"
#include "utility/fastxml.h"

#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <memory>

namespace HardwareStatusInstrumentTest {

using StatusGroup = ListedGroup<NonAudioGroup>;

QStringList labels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList list;
    for (const std::shared_ptr<Action>& action : actions)
        list << action->getLabel();
    return list;
}

// The SDI variant for the lifetime of the object; set it before the instrument's
// callbacks are bound.
class SdiVariantScope
{
public:
    explicit SdiVariantScope(bool sdi) { g_globalConfig->setOv5Sdi(sdi); }
    ~SdiVariantScope() { g_globalConfig->setOv5Sdi(false); }
    SdiVariantScope(const SdiVariantScope&) = delete;
    SdiVariantScope& operator=(const SdiVariantScope&) = delete;
};

// A hardware status instrument of a non-audio group, its callbacks bound, with the frame
// loop's queue that runs them.
struct Scene
{
    Scene()
    {
        group.addInstrument(instrument);
        instrument->initActionCallbacks();
        g_instruments = application.get();
    }
    ~Scene() { g_instruments = nullptr; }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::shared_ptr<Action> action(const QString& name) const
    {
        for (const std::shared_ptr<Action>& candidate : instrument->getAllActions())
            if (candidate->getName() == name)
                return candidate;
        return nullptr;
    }
    // Presses the named button as the control bar does and runs the frame's queue.
    void press(const QString& name) const
    {
        action(name)->process();
        g_instruments->processEvents();
    }
    QPair<bool, int> shown() const { return {instrument->isSdiSelected(), instrument->getSdiChannelIndex()}; }

    std::unique_ptr<Instruments> application = std::make_unique<Instruments>();
    StatusGroup group{QStringList{QStringLiteral("HardwareStatusInstrument")}};
    HardwareStatusInstrument* instrument = new HardwareStatusInstrument(&group);
};

// The names of the element's children.
QStringList childNames(const QString& text)
{
    const std::unique_ptr<XmlNode> root = TestSupport::parse(text);
    QStringList names;
    for (int i = 0; root && i < root->getChildCount(); ++i)
        names << root->getChild(i)->getNameOrText();
    return names;
}

} // namespace HardwareStatusInstrumentTest

using HardwareStatusInstrumentTest::Scene;
using HardwareStatusInstrumentTest::SdiVariantScope;

// The hardware status model: its buttons by device variant, the inputs they choose, and
// what it saves.
class TestHardwareStatusInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void newInstrumentShowsTheDigitalInputs();
    void buttonsByVariant_data();
    void buttonsByVariant();
    void buttonsChooseTheInputs_data();
    void buttonsChooseTheInputs();
    void choiceIsNotSaved();
};

void TestHardwareStatusInstrument::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

// Made by its constructor only: the factory does not know the class.
void TestHardwareStatusInstrument::newInstrumentShowsTheDigitalInputs()
{
    Scene scene;
    HardwareStatusInstrument* model = scene.instrument;
    QVERIFY(!Instrument::createByType(QStringLiteral("HardwareStatusInstrument"), &scene.group));
    QCOMPARE(model->getLabel(), QStringLiteral("Hardware Status"));
    QCOMPARE(model->className(), QStringLiteral("HardwareStatusInstrument"));
    QCOMPARE(QSize(model->getMinPixelWidth(), model->getMinPixelHeight()), QSize(150, 150));
    QVERIFY(HardwareStatusInstrument::isAllowed(&scene.group));
    QVERIFY(HardwareStatusInstrument::isAllowed(nullptr));
    const std::unique_ptr<MenuScreen> page(model->createMenu());
    QVERIFY(dynamic_cast<HardwareStatusMenu*>(page.get()));
    QCOMPARE(scene.shown(), qMakePair(false, 0));
}

void TestHardwareStatusInstrument::buttonsByVariant_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("served") << false << QStringList{"Digital"} << QStringList{"Digital"};
    QTest::newRow("SDI variant") << true << QStringList{"Digital", "Grp12", "Grp34", "Grp56", "Grp78"}
                                 << QStringList{"Digital", "SDI GRP\nI/II", "SDI GRP\nIII/IV", "SDI GRP\nV/VI",
                                                "SDI GRP\nVII/VIII"};
}

// The control bar and the keys offer the same buttons; only those offered get a callback,
// one each.
void TestHardwareStatusInstrument::buttonsByVariant()
{
    QFETCH(bool, sdi);
    QFETCH(QStringList, names);
    QFETCH(QStringList, labels);
    const SdiVariantScope variant(sdi);
    Scene scene;
    QCOMPARE(TestSupport::actionNames(scene.instrument->getAllActions()), names);
    QCOMPARE(TestSupport::actionNames(scene.instrument->getCurrentControlbarActions()), names);
    QCOMPARE(HardwareStatusInstrumentTest::labels(scene.instrument->getAllActions()), labels);
    for (const std::shared_ptr<Action>& action : scene.instrument->getAllActions())
        QCOMPARE(action->getPressedCallbackCount(), 1);
    // The SDI buttons exist on every device, without a callback where they are not offered.
    SdiVariantScope sdiNow(true);
    for (const std::shared_ptr<Action>& action : scene.instrument->getAllActions())
        QCOMPARE(action->getPressedCallbackCount(), sdi || action->getName() == QLatin1String("Digital") ? 1 : 0);
}

void TestHardwareStatusInstrument::buttonsChooseTheInputs_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<bool>("sdiSelected");
    QTest::addColumn<int>("firstChannel");
    QTest::newRow("none") << QStringList{} << false << 0;
    QTest::newRow("I/II") << QStringList{"Grp12"} << true << 0;
    QTest::newRow("III/IV") << QStringList{"Grp34"} << true << 8;
    QTest::newRow("V/VI") << QStringList{"Grp56"} << true << 16;
    QTest::newRow("VII/VIII") << QStringList{"Grp78"} << true << 24;
    QTest::newRow("V/VI, then Digital") << QStringList{"Grp56", "Digital"} << false << 0;
    QTest::newRow("from one pair to another") << QStringList{"Grp78", "Grp34"} << true << 8;
    QTest::newRow("Digital twice") << QStringList{"Digital", "Digital"} << false << 0;
}

void TestHardwareStatusInstrument::buttonsChooseTheInputs()
{
    QFETCH(QStringList, presses);
    QFETCH(bool, sdiSelected);
    QFETCH(int, firstChannel);
    const SdiVariantScope variant(true);
    Scene scene;
    for (const QString& name : presses)
        scene.press(name);
    QCOMPARE(scene.shown(), qMakePair(sdiSelected, firstChannel));
}

// The element holds the base's settings and the actions, nothing of the choice; a loaded
// instrument shows the digital inputs.
void TestHardwareStatusInstrument::choiceIsNotSaved()
{
    const SdiVariantScope variant(true);
    Scene scene;
    scene.press(QStringLiteral("Grp56"));
    const QString text = TestSupport::saveToText(*scene.instrument, QStringLiteral("HardwareStatusInstrument"));
    StubInstrument stub(QStringLiteral("HardwareStatusInstrument"), &scene.group);
    QStringList own = HardwareStatusInstrumentTest::childNames(text);
    QVERIFY2(own.removeAll(QStringLiteral("Actions")) == 1, qPrintable(text));
    QStringList base = HardwareStatusInstrumentTest::childNames(TestSupport::saveToText(stub));
    base.removeAll(QStringLiteral("Actions"));
    QCOMPARE(own, base);
    Scene loaded;
    TestSupport::loadFromText(*loaded.instrument, text);
    QCOMPARE(loaded.shown(), qMakePair(false, 0));
    QCOMPARE(TestSupport::saveToText(*loaded.instrument, QStringLiteral("HardwareStatusInstrument")), text);
}

QUILLON_TEST(TestHardwareStatusInstrument)
#include "tst_hardwarestatusinstrument.moc"
