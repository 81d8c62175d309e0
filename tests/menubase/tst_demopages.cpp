#include "menubasetest.h"
#include "menusandboxpages.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QTest>

using Harness = TestSupport::MenuTestHarness;

// Every demo page the sandbox opens, as it first shows, in both orientations: no two
// buttons overlap and every caption fits its button.
class TestDemoPages : public QObject
{
    Q_OBJECT

private slots:
    void layOutCleanly_data();
    void layOutCleanly();
};

void TestDemoPages::layOutCleanly_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("orientation");
    for (const QString& name : MenuSandboxPages::names()) {
        QTest::addRow("%s landscape", qPrintable(name)) << name << int(Harness::Landscape);
        QTest::addRow("%s portrait", qPrintable(name)) << name << int(Harness::Portrait);
    }
}

void TestDemoPages::layOutCleanly()
{
    QFETCH(QString, page);
    QFETCH(int, orientation);
    MenuPages::clear();
    Harness menu{Harness::Orientation(orientation)};
    menu.frame()->init();
    menu.frame()->showMenuWithMenuLock(MenuSandboxPages::create(page), false);
    menu.step(3);
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QUILLON_TEST(TestDemoPages)
#include "tst_demopages.moc"
