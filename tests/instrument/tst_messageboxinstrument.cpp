/*
 * Tests the model behind the diagnostics message box: when it may be offered, how it limits its
 * two load values and what it writes to a preset. The loads are sent in by three routes, through a
 * loaded element, the setters and the attributes' text input, and must come out limited in the
 * same way. The debug setting is global, so the test that changes it does so through a scope
 * object that puts it back.
 */
#include "diagnosticsinstrumenttest.h"
#include "listedgroup.h"
#include "metertables.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/messageboxinstrument.h"
#include "menu/messageboxmenu.h"

#include <QSize>
#include <QStandardPaths>
#include <QTest>

#include <climits>
#include <memory>

namespace MessageBoxInstrumentTest {

// The debug setting for the lifetime of the object.
class DebugScope
{
public:
    // The old setting is read in the initializer list, before the body overwrites it. Scopes may
    // therefore be nested, as long as they end in reverse order.
    explicit DebugScope(bool on)
        : saved(g_globalConfig->isDebug())
    {
        g_globalConfig->setDebug(on);
    }
    ~DebugScope() { g_globalConfig->setDebug(saved); }
    // A copy would write the saved setting back a second time when it is destroyed, possibly in
    // the middle of another scope.
    DebugScope(const DebugScope&) = delete;
    DebugScope& operator=(const DebugScope&) = delete;

private:
    bool saved;
};

// Builds a preset element that holds just the two loads, first the graphics one and then the
// processor one; the other settings are absent.
QString elementWithLoads(const QString& graphics, const QString& processor)
{
    return QStringLiteral("<MessageBoxInstrument>\n\t<Sm502Last>%1</Sm502Last>\n\t<AtmelLast>%2</AtmelLast>\n"
                          "</MessageBoxInstrument>\n")
        .arg(graphics, processor);
}

} // namespace MessageBoxInstrumentTest

using MessageBoxInstrumentTest::DebugScope;

// The diagnostics model: offered in debug mode only, its two loads kept inside 0 to 100
// however they arrive, and what it saves.
class TestMessageBoxInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void newInstrumentAddsNoLoad();
    void allowedOnlyInDebugMode();
    void loadsStayInRange_data();
    void loadsStayInRange();
    void savesTheBaseAndBothLoads();
};

void TestMessageBoxInstrument::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestMessageBoxInstrument::newInstrumentAddsNoLoad()
{
    NonAudioGroup group;
    MessageBoxInstrument model(&group);
    // The factory does not know this class name, so the model has to be constructed directly, as
    // above.
    QVERIFY(!Instrument::createByType(QStringLiteral("MessageBoxInstrument"), &group));
    QCOMPARE(model.getLabel(), QStringLiteral("Message Box"));
    QCOMPARE(model.className(), QStringLiteral("MessageBoxInstrument"));
    QCOMPARE(QSize(model.getMinPixelWidth(), model.getMinPixelHeight()), QSize(300, 100));
    QCOMPARE(QSize(model.getDefaultPixelWidth(), model.getDefaultPixelHeight()), QSize(300, 100));
    QCOMPARE(model.getSm502Last(), 0);
    QCOMPARE(model.getAtmelLast(), 0);
    QCOMPARE(model.getSm502LastAttribute()->getName(), QStringLiteral("Sm502Last"));
    QCOMPARE(model.getSm502LastAttribute()->getUnit(), QStringLiteral("ms"));
    QCOMPARE(model.getAtmelLastAttribute()->getName(), QStringLiteral("AtmelLast"));
    QCOMPARE(model.getAtmelLastAttribute()->getMaxValue(), 100);
    // createMenu() hands over a new page, which the pointer deletes at the end of the test.
    const std::unique_ptr<MenuScreen> page(model.createMenu());
    QVERIFY(dynamic_cast<MessageBoxMenu*>(page.get()));
}

// Read at each call, whatever the group.
void TestMessageBoxInstrument::allowedOnlyInDebugMode()
{
    NonAudioGroup group;
    {
        DebugScope debug(true);
        QVERIFY(MessageBoxInstrument::isAllowed(&group));
        QVERIFY(MessageBoxInstrument::isAllowed(nullptr));
        // Changed while the scope is open, to show that the answer is not remembered from an
        // earlier call. The scope still restores the value it saved, not the one it set.
        g_globalConfig->setDebug(false);
        QVERIFY(!MessageBoxInstrument::isAllowed(&group));
    }
    DebugScope debug(false);
    QVERIFY(!MessageBoxInstrument::isAllowed(nullptr));
}

void TestMessageBoxInstrument::loadsStayInRange_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("kept");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("inside") << 37 << 37;
    QTest::newRow("the largest") << 100 << 100;
    // 100 is the last value kept as it is; 101 and everything above it becomes 100, and negative
    // values become 0.
    QTest::newRow("one above") << 101 << 100;
    QTest::newRow("10^6") << 1000000 << 100;
    QTest::newRow("10^9") << 1000000000 << 100;
    QTest::newRow("-5") << -5 << 0;
    // INT_MIN has no positive counterpart in an int, so limiting by way of negation would fail
    // here.
    QTest::newRow("most negative") << INT_MIN << 0;
}

// Loaded from a preset, set by a caller or written into the setting as text: the view's
// load loops never see more than 100.
void TestMessageBoxInstrument::loadsStayInRange()
{
    QFETCH(int, given);
    QFETCH(int, kept);
    MessageBoxInstrument loaded;
    // Both loads get the same number, so one row covers both settings.
    TestSupport::loadFromText(loaded, MessageBoxInstrumentTest::elementWithLoads(QString::number(given),
                                                                                  QString::number(given)));
    QCOMPARE(loaded.getSm502Last(), kept);
    QCOMPARE(loaded.getAtmelLast(), kept);
    QCOMPARE(loaded.getSm502LastAttribute()->getValue(), kept);
    QCOMPARE(loaded.getAtmelLastAttribute()->getValue(), kept);

    // Second route: the setters. The result is read through the attributes, so the limit must
    // already hold in the stored value and not just in the getter.
    MessageBoxInstrument set;
    set.setSm502Last(given);
    set.setAtmelLast(given);
    QCOMPARE(set.getSm502LastAttribute()->getValue(), kept);
    QCOMPARE(set.getAtmelLastAttribute()->getValue(), kept);

    MessageBoxInstrument typed;
    // Third route: text given straight to the attribute, past the model's setters. The limit
    // therefore has to belong to the attribute.
    typed.getSm502LastAttribute()->initByString(QString::number(given));
    typed.getAtmelLastAttribute()->initByString(QString::number(given));
    QCOMPARE(typed.getSm502Last(), kept);
    QCOMPARE(typed.getAtmelLast(), kept);
}

// The base's settings, the two loads, then the actions; read back, the text is the same.
void TestMessageBoxInstrument::savesTheBaseAndBothLoads()
{
    MessageBoxInstrument model;
    // Two different values inside the range, so that a mix-up of the two loads would show after
    // loading.
    model.setSm502Last(25);
    model.setAtmelLast(60);
    QString text;
    QVERIFY2(DiagnosticsInstrumentTest::matchesGoldenText(model, "messageboxinstrument_golden.xml",
                                                          &text),
             qPrintable(text));
    QStringList names = DiagnosticsInstrumentTest::baseChildNames();
    const qsizetype actions = names.indexOf(QStringLiteral("Actions"));
    // Both names are inserted at the same position, in reverse: AtmelLast goes in front of
    // Actions, then Sm502Last in front of AtmelLast. The list ends up as Sm502Last, AtmelLast,
    // Actions.
    names.insert(actions, QStringLiteral("AtmelLast"));
    names.insert(actions, QStringLiteral("Sm502Last"));
    QCOMPARE(DiagnosticsInstrumentTest::childNames(text), names);
    MessageBoxInstrument loaded;
    TestSupport::loadFromText(loaded, text);
    QCOMPARE(loaded.getSm502Last(), 25);
    QCOMPARE(loaded.getAtmelLast(), 60);
    QCOMPARE(TestSupport::saveToText(loaded, loaded.className()), text);
}

QUILLON_TEST(TestMessageBoxInstrument)
#include "tst_messageboxinstrument.moc"
