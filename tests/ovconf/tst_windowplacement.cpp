#include "testregistry.h"

#include "ovconf/windowplacement.h"

#include <QTest>

// Where the window opens at a stored rectangle.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
};

// The stored rectangle, the window's geometry and frame geometry as shown, and where
// the window goes.
void TestWindowPlacement::placement_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("position");

    const QRect shown(10, 30, 826, 764);
    const QRect shownFrame(5, 5, 836, 794);
    QTest::newRow("stored at the origin keeps the frame visible")
        << QRect(0, 0, 826, 764) << shown << shownFrame << QPoint(5, 25);
    QTest::newRow("own size, left edge within the shown right edge")
        << QRect(300, 200, 826, 764) << shown << shownFrame << QPoint(300, 200);
    QTest::newRow("left edge beyond the shown right edge")
        << QRect(1000, 200, 826, 764) << shown << shownFrame << QPoint(835, 200);
    QTest::newRow("top edge beyond the shown bottom edge")
        << QRect(300, 900, 826, 764) << shown << shownFrame << QPoint(300, 793);
    QTest::newRow("larger stored rectangle")
        << QRect(100, 100, 1026, 864) << shown << shownFrame << QPoint(100, 100);
    QTest::newRow("no frame") << QRect(-20, -40, 826, 764) << QRect(0, 0, 826, 764) << QRect(0, 0, 826, 764)
                              << QPoint(0, 0);
}

void TestWindowPlacement::placement()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, geometry);
    QFETCH(QRect, frame);
    QFETCH(QPoint, position);
    QCOMPARE(windowPlacement(stored, QRect(QPoint(0, 0), geometry.size()), geometry, frame), position);
}

QUILLON_TEST(TestWindowPlacement)
#include "tst_windowplacement.moc"
