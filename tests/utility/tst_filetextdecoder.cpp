/*
 * Feeds byte arrays to the file text decoder and compares the resulting strings. Valid UTF-8 is
 * decoded as such, without its byte-order mark; a single malformed sequence makes the whole input
 * Latin-1.
 */
#include "testregistry.h"

#include "utility/filetextdecoder.h"

#include <QTest>

class TestFileTextDecoder : public QObject
{
    Q_OBJECT

private slots:
    void decodeFileText_data();
    void decodeFileText();
};

void TestFileTextDecoder::decodeFileText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("UTF-8") << QByteArray("<a>M\xc3\xa4rz \xe2\x82\xac</a>") << QStringLiteral("<a>M\u00e4rz \u20ac</a>");
    QTest::newRow("byte-order mark dropped") << QByteArray("\xef\xbb\xbf<a/>") << QStringLiteral("<a/>");
    QTest::newRow("not UTF-8: Latin-1") << QByteArray("<a>M\xe4rz</a>") << QStringLiteral("<a>M\u00e4rz</a>");
    QTest::newRow("mark, then not UTF-8") << QByteArray("\xef\xbb\xbf\xe4") << QStringLiteral("\u00e4");
    // Each byte becomes one character: E2 gives U+00E2 and 82 gives U+0082.
    QTest::newRow("cut UTF-8 sequence") << QByteArray("a\xe2\x82") << QStringLiteral("a\u00e2\u0082");
}

void TestFileTextDecoder::decodeFileText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The :: is needed because the slot of the same name hides the free function.
    QCOMPARE(::decodeFileText(bytes), text);
}

QUILLON_TEST(TestFileTextDecoder)
#include "tst_filetextdecoder.moc"
