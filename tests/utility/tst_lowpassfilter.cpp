/*
 * Checks a one-pole smoothing filter that starts at 0 and moves by a fixed fraction of the
 * remaining distance with each update, while `set` skips the smoothing.
 */
#include "utility/lowpassfilter.h"

#include "testregistry.h"

#include <QTest>

class TestLowpassFilter : public QObject
{
    Q_OBJECT

private slots:
    void followsInput();
    void setJumpsAtOnce();
};

void TestLowpassFilter::followsInput()
{
    LowpassFilter filter(0.01f);
    QCOMPARE(filter.getFiltered(), 0.0f);
    filter.update(1.0f);
    QCOMPARE(filter.getFiltered(), 0.01f);
    filter.update(1.0f);
    // 0.01 + 0.01 * (1 - 0.01) = 0.0199.
    QCOMPARE(filter.getFiltered(), 0.0199f);
}

void TestLowpassFilter::setJumpsAtOnce()
{
    LowpassFilter filter(0.5f);
    filter.set(40.0f);
    QCOMPARE(filter.getFiltered(), 40.0f);
    filter.update(20.0f);
    QCOMPARE(filter.getFiltered(), 30.0f);
}

QUILLON_TEST(TestLowpassFilter)
#include "tst_lowpassfilter.moc"
