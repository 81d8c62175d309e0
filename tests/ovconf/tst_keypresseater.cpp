/*
 * Types one character per data row into a line edit that has the filter installed, then checks two
 * traces: the text left in the field and the message the filter logs for a swallowed key.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/keypresseater.h"

#include <QLineEdit>
#include <QTest>

// The filter of name fields: the eight characters a file name must not contain are
// swallowed, everything else passes.
class TestKeyPressEater : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
};

void TestKeyPressEater::typing_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("eaten");
    // The number is the character's own code, as it appears in the logged message: a swallowed
    // double quote leaves the field empty and logs "Ate key press 34".
    QTest::newRow("double quote") << QChar('"') << 34 << true;
    QTest::newRow("asterisk") << QChar('*') << 42 << true;
    QTest::newRow("slash") << QChar('/') << 47 << true;
    QTest::newRow("less-than") << QChar('<') << 60 << true;
    QTest::newRow("greater-than") << QChar('>') << 62 << true;
    QTest::newRow("question mark") << QChar('?') << 63 << true;
    QTest::newRow("backslash") << QChar('\\') << 92 << true;
    QTest::newRow("vertical bar") << QChar('|') << 124 << true;
    QTest::newRow("colon") << QChar(':') << 58 << false;
    QTest::newRow("letter") << QChar('A') << 65 << false;
    QTest::newRow("dot") << QChar('.') << 46 << false;
}

void TestKeyPressEater::typing()
{
    QFETCH(QChar, character);
    QFETCH(int, key);
    QFETCH(bool, eaten);
    QLineEdit field;
    KeyPressEater eater(&field);
    field.installEventFilter(&eater);
    TestSupport::MessageCapture capture;
    QTest::keyClicks(&field, QString(character));
    QCOMPARE(field.text(), eaten ? QString() : QString(character));
    // A key click is a press and a release, so a count of exactly 1 also shows that the release
    // logs no second line.
    QCOMPARE(capture.lines().count(QStringLiteral("Ate key press %1").arg(key)), eaten ? 1 : 0);
}

QUILLON_TEST(TestKeyPressEater)
#include "tst_keypresseater.moc"
