/*
 * Checks the XML tree, its indented and compact writers, its lenient reader, and the typed getters
 * and list converters. Tests build a tree in memory or parse some input, then compare the outcome
 * with a golden file, a literal value or the one-line picture that `describe` makes. Input reaches
 * the reader as a string through `readText`, or as raw bytes in a temporary file through
 * `readBytes`, which also brings the choice of text encoding into play. The expected trees record
 * what this reader does, which in places differs from what the XML standard asks for.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "utility/fastxml.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

#include <clocale>
#include <cmath>
#include <memory>

namespace {

using Tree = std::unique_ptr<XmlNode>;

// A compact picture of a tree: elements as name{children}, texts in quotes.
QString describe(const XmlNode* node)
{
    // A missing tree becomes plain text too, so a table row can expect a failed parse like any
    // other result.
    if (!node)
        return QStringLiteral("null");
    if (node->isText())
        return QLatin1Char('"') + node->getNameOrText() + QLatin1Char('"');
    // Recurses once per level, which suits the small trees of the tables; the very deep trees
    // below are walked with a loop instead.
    QStringList children;
    for (int i = 0; i < node->getChildCount(); ++i)
        children.append(describe(node->getChild(i)));
    // No braces without children: this tells `c`, which has no child at all, from `b{""}`, which
    // has one empty text child.
    if (children.isEmpty())
        return node->getNameOrText();
    return node->getNameOrText() + QLatin1Char('{') + children.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Takes a copy because QTextStream wants a pointer to a modifiable QString. The copy outlives the
// stream, and parsing is finished before either goes away.
Tree readText(QString text)
{
    QTextStream stream(&text, QIODevice::ReadOnly);
    return Tree(xmlReadFile(&stream));
}

// Goes through a real file so that the stream gets undecoded bytes. Each call overwrites
// `input.xml` in `folder`, which must exist until the call returns.
Tree readBytes(const QByteArray& bytes, const QString& folder)
{
    const QString path = folder + QStringLiteral("/input.xml");
    TestSupport::writeFile(path, bytes);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QTextStream stream(&file);
    return Tree(xmlReadFile(&stream));
}

// Several tests depend on this tree: a change here also means changing both golden files, the
// picture expected in `writtenTreeReadsBack` and, if the first child changes,
// `getChildOutOfRangeIsNull`. It holds an empty element, the three characters that get escaped, a
// negative float and a line break within a text.
Tree fixtureTree()
{
    // Only the root is held by a Tree. The pointers that xmlAddNode returns serve for adding
    // further nodes and are not deleted here.
    Tree root(xmlCreateRoot(QStringLiteral("Config")));
    XmlNode* info = xmlAddNode(root.get(), QStringLiteral("Info"));
    xmlAddTextNode(info, QStringLiteral("Name"), QStringLiteral("PRESET 1"));
    xmlAddIntNode(info, QStringLiteral("Version"), 2);
    xmlAddNode(info, QStringLiteral("Empty"));
    XmlNode* groups = xmlAddNode(root.get(), QStringLiteral("InstrumentGroups"));
    XmlNode* group = xmlAddNode(groups, QStringLiteral("AudioGroup"));
    xmlAddTextNode(group, QStringLiteral("Label"), QStringLiteral("a<b&c>d"));
    xmlAddFloatNode(group, QStringLiteral("Gain"), -3.5f);
    xmlAddTextNode(root.get(), QStringLiteral("Note"), QStringLiteral("line1\nline2"));
    return root;
}

// A chain of `depth` nested elements with a value at the bottom.
Tree chain(int depth)
{
    // The root is already the first level, so the loop adds depth - 1 elements: a depth of 3 gives
    // the root, two more elements and then the text.
    Tree root(xmlCreateRoot(QStringLiteral("n")));
    XmlNode* node = root.get();
    for (int i = 1; i < depth; ++i)
        node = xmlAddNode(node, QStringLiteral("n"));
    // The flag `true` makes this a text node instead of an element. The parent is named in the
    // constructor and must also be given the child through `addChild`.
    node->addChild(new XmlNode(node, true, QStringLiteral("bottom")));
    return root;
}

} // namespace

// Qt Test calls a slot ending in `_data` first to fill a table, then runs the slot of the same
// name once per row. The class has no fields; each test builds its own trees, so the tests can run
// in any order.
class TestFastXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writerMatchesGoldenText();
    void writtenTreeReadsBack();
    void reader_data();
    void reader();
    void textsSurviveInEveryEncoding_data();
    void textsSurviveInEveryEncoding();
    void writersNeverEmitCharactersXmlForbids_data();
    void writersNeverEmitCharactersXmlForbids();
    void deepTreesNeedNoStack();
    void getChildOutOfRangeIsNull();
    void addFloatNode_data();
    void addFloatNode();
    void valueGetters();
    void pathLookupTakesFirstMatch();
    void numberLists();
    void stringLists_data();
    void stringLists();
    void numbersIgnoreProcessLocale();
    void badInputNeverCrashes();
};

void TestFastXml::writerMatchesGoldenText()
{
    Tree root = fixtureTree();
    // Compared byte for byte, so indentation, line ends and the number of decimals all belong to
    // the format that is checked.
    QCOMPARE(root->toString().toUtf8(), TestSupport::readFile(TestSupport::testData("utility/golden_indented.xml")));
    QCOMPARE(TestSupport::compactText(root.get()).toUtf8(), TestSupport::readFile(TestSupport::testData("utility/golden_compact.xml")));
}

void TestFastXml::writtenTreeReadsBack()
{
    Tree root = fixtureTree();
    Tree back = readText(root->toString());
    // The empty element comes back with one empty text child.
    QCOMPARE(describe(back.get()),
             QStringLiteral("Config{Info{Name{\"PRESET 1\"},Version{\"2\"},Empty{\"\"}},"
                            "InstrumentGroups{AudioGroup{Label{\"a<b&c>d\"},Gain{\"-3.500000\"}}},"
                            "Note{\"line1\nline2\"}}"));
    // Without indentation the same tree must result, because white space between elements is
    // dropped on reading.
    Tree compact = readText(TestSupport::compactText(root.get()));
    QCOMPARE(describe(compact.get()), describe(back.get()));
}

// Each row pairs an input with the picture of the tree it gives. Many inputs are not well-formed
// XML; their rows pin down how the reader carries on, so a stricter parser would fail here.
void TestFastXml::reader_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("tree");

    QTest::newRow("empty") << "" << "null";
    QTest::newRow("no tag") << "just text" << "null";
    QTest::newRow("declaration skipped") << "<?xml version=\"1.0\"?>\n<a>1</a>" << "a{\"1\"}";
    QTest::newRow("text before root") << "junk <a>1</a>" << "a{\"1\"}";
    QTest::newRow("white space between elements") << "<a>\n\t<b>x</b>\n\t<c>y</c>\n</a>" << "a{b{\"x\"},c{\"y\"}}";
    QTest::newRow("empty value") << "<a><b></b></a>" << "a{b{\"\"}}";
    QTest::newRow("three entities") << "<a>&lt;&amp;&gt;</a>" << "a{\"<&>\"}";
    // An entity other than the three above is removed from its & through its ; and the rest closes
    // up, leaving x, y and z as one text.
    QTest::newRow("other entities vanish") << "<a>x&quot;y&#65;z</a>" << "a{\"xyz\"}";
    // No ; follows the &, so the value keeps only what came before the &.
    QTest::newRow("unclosed entity drops the rest") << "<a>x&y z</a>" << "a{\"x\"}";
    // An element has either a value or child elements: once `b` is there, both `pre` and `post`
    // are dropped.
    QTest::newRow("text around children lost") << "<a>pre<b>x</b>post</a>" << "a{b{\"x\"}}";
    QTest::newRow("white space in value kept") << "<a> x\t\n</a>" << "a{\" x\t\n\"}";
    // The name is whatever stands between the angle brackets, so a trailing space belongs to it,
    // as do the attributes in a later row.
    QTest::newRow("space before > kept in name") << "<a ><b>x</b></a>" << "a {b{\"x\"}}";
    QTest::newRow("self-closing name trimmed") << "<r><a /></r>" << "r{a,\"a \"}";
    QTest::newRow("other closing name closes") << "<a><b>x</c><d>y</d></a>" << "a{b{\"x\"},d{\"y\"}}";
    QTest::newRow("closing tag after root ends") << "<a>1</a></z><b>2</b>" << "a{\"1\"}";
    QTest::newRow("second top-level discarded") << "<a>1</a><b><c>2</c></b>" << "a{\"1\"}";
    // Input that ends early still gives the elements begun so far. `c` stays without a child,
    // since its text was never followed by a tag.
    QTest::newRow("cut off") << "<a><b>1</b><c>2" << "a{b{\"1\"},c}";
    QTest::newRow("attributes are part of the name") << "<a x=\"1\"><b>2</b></a>" << "a x=\"1\"{b{\"2\"}}";
    QTest::newRow("top-level self-closing ignored") << "<a/><b>1</b>" << "b{\"1\"}";
    // Markup that is no element, wherever it stands; a value's text runs on across it.
    QTest::newRow("comment before root") << "<!-- note --><a>1</a>" << "a{\"1\"}";
    QTest::newRow("comment among elements") << "<a><!-- note --><b>x</b><!-- note --></a>" << "a{b{\"x\"}}";
    // Nothing but --> ends a comment, so the >, the tags and the lone -- inside it must be passed
    // over.
    QTest::newRow("comment holding markup") << "<a><!-- a > b <c> -- </a> --><b>x</b></a>" << "a{b{\"x\"}}";
    QTest::newRow("comment in a value") << "<a>1<!-- was 2 -->3</a>" << "a{\"13\"}";
    QTest::newRow("comment after root") << "<a>1</a><!-- <b>2</b> -->" << "a{\"1\"}";
    QTest::newRow("unclosed comment ends the text") << "<a><b>1</b><!-- <c>2</c></a>" << "a{b{\"1\"}}";
    QTest::newRow("instruction among elements") << "<a><?pi x > y?><b>x</b></a>" << "a{b{\"x\"}}";
    QTest::newRow("instruction in a value") << "<a>1<?pi?>2</a>" << "a{\"12\"}";
    // Within CDATA the entity is left undecoded, and the section joins the text on both sides into
    // a single value.
    QTest::newRow("CDATA is text as it stands") << "<a>x<![CDATA[<&amp;>]]>y</a>" << "a{\"x<&amp;>y\"}";
    // The first > stands in a quoted value and the first ]> in a comment, so neither may end the
    // doctype; the last ]> does.
    QTest::newRow("doctype with a subset")
        << "<!DOCTYPE a [ <!ENTITY e \"x>y\"> <!-- ]> --> ]><a>1</a>" << "a{\"1\"}";
    QTest::newRow("other declaration") << "<a><!ELEMENT a ANY><b>x</b></a>" << "a{b{\"x\"}}";
}

void TestFastXml::reader()
{
    QFETCH(QString, input);
    QFETCH(QString, tree);
    Tree root = readText(input);
    QCOMPARE(describe(root.get()), tree);
}

void TestFastXml::textsSurviveInEveryEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("latin-1") << QStringLiteral("M\u00e4rz");
    // The last character lies above U+FFFF: a surrogate pair in the QString, four bytes in UTF-8.
    QTest::newRow("beyond latin-1") << QStringLiteral("\u20ac 5 \u65e5\u672c \U0001F3B5");
    QTest::newRow("markup characters") << QStringLiteral("<&>\"'");
}

void TestFastXml::textsSurviveInEveryEncoding()
{
    QFETCH(QString, text);
    QTemporaryDir folder;
    Tree root(xmlCreateRoot(QStringLiteral("GlobalConfig")));
    xmlAddTextNode(root.get(), QStringLiteral("Name"), text);
    const QString path = folder.path() + QStringLiteral("/global.xml");
    {
        // At the end of this block the stream is destroyed before the file, so buffered text is
        // flushed and the file closed before it is read below.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTextStream stream(&file);
        xmlWriteFile(&stream, root.get());
    }
    // The & has to go first, or it would hit the & of the other escapes and turn &lt; into
    // &amp;lt;. Quotes are expected unescaped.
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // Checks the bytes on disk as UTF-8. Reading back alone would also succeed if the writer and
    // the reader shared the same wrong encoding.
    QVERIFY(TestSupport::readFile(path).contains(escaped.toUtf8()));
    Tree back = readBytes(TestSupport::readFile(path), folder.path());
    QCOMPARE(xmlGetText(back.get(), QStringLiteral("Name")), text);
}

void TestFastXml::writersNeverEmitCharactersXmlForbids_data()
{
    const QChar replacement(QChar::ReplacementCharacter);
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("a") << QString(replacement) + QStringLiteral("a");
    QTest::newRow("0x01") << QStringLiteral("a") + QChar(1) + QStringLiteral("b")
                          << QStringLiteral("a") + replacement + QStringLiteral("b");
    // Each forbidden UTF-16 unit gets a replacement of its own, so three in a row give three.
    QTest::newRow("0x1F, 0x0B, 0x0C") << QStringLiteral("\x1f\x0b\x0c") << QString(3, replacement);
    QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xD83C) << QStringLiteral("a") + replacement;
    QTest::newRow("lone low surrogate") << QString(QChar(0xDFB5)) + QStringLiteral("<")
                                        << QString(replacement) + QStringLiteral("&lt;");
    // Low before high forms no pair, so both halves count as lone surrogates and are replaced one
    // by one.
    QTest::newRow("swapped pair") << QString(QChar(0xDFB5)) + QChar(0xD83C) << QString(2, replacement);
    QTest::newRow("U+FFFE, U+FFFF") << QString(QChar(0xFFFE)) + QChar(0xFFFF) << QString(2, replacement);
    // Allowed: tab, line feed, carriage return, DEL, C1 controls, a whole pair.
    QTest::newRow("allowed") << QStringLiteral("\t\n\r\x7f\u0085 \U0001F3B5") << QStringLiteral("\t\n\r\x7f\u0085 \U0001F3B5");
}

// Whatever a setting or preset name holds, the file stays XML that any reader takes;
// characters XML cannot hold become U+FFFD, in texts and in names.
void TestFastXml::writersNeverEmitCharactersXmlForbids()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    Tree root(xmlCreateRoot(QStringLiteral("GlobalConfig")));
    xmlAddTextNode(root.get(), QStringLiteral("StartupPreset"), text);
    // The indented and the compact form must each hold the replaced text and parse without error.
    for (const QString& document : {root->toString(), TestSupport::compactText(root.get())}) {
        QVERIFY(document.contains(QStringLiteral("<StartupPreset>") + written + QStringLiteral("</StartupPreset>")));
        // A strict parser is the judge here, because the reader under test also accepts input that
        // is not well-formed.
        QXmlStreamReader reader(document.toUtf8());
        while (!reader.atEnd())
            reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    }
    // The reader keeps reading what it always read.
    QCOMPARE(xmlGetText(readText(root->toString()).get(), QStringLiteral("StartupPreset")),
             QString(written).replace(QLatin1String("&lt;"), QLatin1String("<")));

    // Names are not escaped, but made representable the same way (U+FFFD is a name
    // character of XML 1.0, fifth edition).
    const QString name = QStringLiteral("Key") + QString(text).remove(QLatin1Char('<'));
    // The < was taken out of the name because names are not escaped. In the 0x01 row the name Key,
    // a, 0x01, b must appear as Key, a, U+FFFD, b in both tags. The result is compared as text and
    // not parsed, since the row of allowed characters puts white space into the name, which would
    // end it for an XML parser.
    Tree named(xmlCreateRoot(name));
    QCOMPARE(TestSupport::compactText(named.get()), QLatin1Char('<') + QStringLiteral("Key") + QString(written).remove(QLatin1String("&lt;"))
                                          + QStringLiteral("></Key") + QString(written).remove(QLatin1String("&lt;"))
                                          + QLatin1Char('>'));
}

// Reading, writing and freeing trees of this depth could exhaust the call stack if one of these
// steps recursed per level. Freeing is covered as well, since the trees go out of scope at the end
// of the test.
void TestFastXml::deepTreesNeedNoStack()
{
    const int depth = 100000;
    Tree deep = chain(depth);
    const QString compact = TestSupport::compactText(deep.get());
    // A level costs 3 characters for its opening and 4 for its closing tag, and the text at the
    // bottom adds 6: 700006 in all.
    QCOMPARE(compact.size(), qsizetype(depth) * 7 + 6);
    Tree back = readText(compact);
    const XmlNode* node = back.get();
    int levels = 1;
    // Ends at the innermost element, whose only child is the text. The count starts at 1 for the
    // root.
    while (node->getChildCount() == 1 && !node->getChild(0)->isText()) {
        node = node->getChild(0);
        ++levels;
    }
    QCOMPARE(levels, depth);
    QCOMPARE(xmlGetText(node), QStringLiteral("bottom"));

    // A few thousand levels are deep enough for a recursive writer to show.
    Tree indented = chain(5000);
    const QString text = indented->toString();
    QVERIFY(text.startsWith(QLatin1String("<n>\n\t<n>\n\t\t<n>")));
    QVERIFY(text.contains(QLatin1String(">bottom</n>\n")));
    QVERIFY(text.endsWith(QLatin1String("\n\t\t</n>\n\t</n>\n</n>\n")));
    // The indentation stops growing deep down, so the text stays linear in the
    // depth, and it reads back as the same tree.
    QVERIFY(text.size() < 5000 * 200);
    // With at most 64 tabs a level takes at most 68 characters for its opening line and 69 for its
    // closing line, 137 together and below the 200 allowed above. With unlimited tabs, 5000 levels
    // would need about 25 million characters.
    QVERIFY(text.contains(QLatin1Char('\n') + QString(64, QLatin1Char('\t')) + QLatin1String("<n>")));
    QVERIFY(!text.contains(QString(65, QLatin1Char('\t'))));
    QCOMPARE(TestSupport::compactText(readText(text).get()), TestSupport::compactText(indented.get()));
}

void TestFastXml::getChildOutOfRangeIsNull()
{
    Tree root = fixtureTree();
    // Tries the nearest index on either side of the valid range: -1, and the child count itself.
    QVERIFY(root->getChild(-1) == nullptr);
    QVERIFY(root->getChild(root->getChildCount()) == nullptr);
    QCOMPARE(root->getChild(0)->getNameOrText(), QStringLiteral("Info"));
}

void TestFastXml::addFloatNode_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << 1.5f << "1.500000";
    QTest::newRow("-23") << -23.0f << "-23.000000";
    QTest::newRow("minus zero") << -0.0f << "-0.000000";
    // Six decimals are written, so 0.0000004 rounds to zero and does not survive a round trip.
    QTest::newRow("below half a millionth") << 4e-7f << "0.000000";
    QTest::newRow("minus infinity") << g_fNegInf << "-inf";
    QTest::newRow("plus infinity") << g_fPosInf << "inf";
    // The float nearest to 1e20 is 100000002004087734272; it is written in full, without an
    // exponent.
    QTest::newRow("huge") << 1e20f << "100000002004087734272.000000";
}

void TestFastXml::addFloatNode()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    Tree root(xmlCreateRoot(QStringLiteral("r")));
    xmlAddFloatNode(root.get(), QStringLiteral("v"), value);
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("v")), text);
    // No row uses 99, so falling back to the default would make the check fail.
    const float back = xmlGetFloat(root.get(), QStringLiteral("v"), 99.0f);
    // Infinity minus infinity is NaN, which fails every comparison, so infinities are compared
    // directly. Other values may be off by half a millionth, the rounding error of six decimals:
    // 4e-7 comes back as 0, a difference of 4e-7 against the limit of 5e-7. Above 1 the limit
    // grows with the value, as a float's own precision gets coarser.
    if (std::isinf(value))
        QCOMPARE(back, value);
    else
        QVERIFY(std::fabs(back - value) <= 5e-7f * std::max(1.0f, std::fabs(value)));
}

void TestFastXml::valueGetters()
{
    Tree root(xmlCreateRoot(QStringLiteral("r")));
    xmlAddTextNode(root.get(), QStringLiteral("empty"), QString());
    xmlAddTextNode(root.get(), QStringLiteral("letters"), QStringLiteral("12ab"));
    xmlAddTextNode(root.get(), QStringLiteral("unit"), QStringLiteral("2.5dB"));
    // This is 2^63, one more than a signed 64-bit integer can hold; the next line stores the
    // largest value that fits.
    xmlAddLongNode(root.get(), QStringLiteral("big"), 9223372036854775808ULL);
    xmlAddLongNode(root.get(), QStringLiteral("long"), 9223372036854775807ULL);
    XmlNode* group = xmlAddNode(root.get(), QStringLiteral("group"));
    xmlAddIntNode(group, QStringLiteral("inner"), 5);
    xmlAddBoolNode(root.get(), QStringLiteral("flag"), true);

    // An empty text counts as present and reads as 0; the default is for a missing node.
    QCOMPARE(xmlGetFloat(root.get(), QStringLiteral("empty"), 7.0f), 0.0f);
    QCOMPARE(xmlGetFloat(root.get(), QStringLiteral("missing"), 7.0f), 7.0f);
    // A float is taken from the start of the text and the rest is ignored, while an integer needs
    // the whole text to be a number: 2.5dB gives 2.5, but 12ab gives 0 and not 12.
    QCOMPARE(xmlGetFloat(root.get(), QStringLiteral("unit"), 7.0f), 2.5f);
    QCOMPARE(xmlGetInt(root.get(), QStringLiteral("letters"), 7), 0);
    QCOMPARE(xmlGetInt(root.get(), QStringLiteral("missing"), 7), 7);
    // `group` exists but holds an element instead of a text, so the default applies.
    QCOMPARE(xmlGetInt(root.get(), QStringLiteral("group"), 7), 7);
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("big")), QStringLiteral("9223372036854775808"));
    // The text is stored unchanged, yet it is too large for the getter, which gives 0 and not the
    // default 3.
    QCOMPARE(xmlGetLong(root.get(), QStringLiteral("big"), 3), 0ULL);
    QCOMPARE(xmlGetLong(root.get(), QStringLiteral("long"), 3), 9223372036854775807ULL);
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("group"), QStringLiteral("def")), QStringLiteral("def"));
    QCOMPARE(xmlGetBool(root.get(), QStringLiteral("flag"), false), true);
    QCOMPARE(xmlGetBool(root.get(), QStringLiteral("letters"), true), false);
    QCOMPARE(myAtof(nullptr), 0.0f);
    QCOMPARE(myAtof("-inf"), g_fNegInf);
    QCOMPARE(myAtof("inf"), g_fPosInf);
}

void TestFastXml::pathLookupTakesFirstMatch()
{
    Tree root(xmlCreateRoot(QStringLiteral("r")));
    XmlNode* first = xmlAddNode(root.get(), QStringLiteral("a"));
    xmlAddIntNode(first, QStringLiteral("x"), 1);
    XmlNode* second = xmlAddNode(root.get(), QStringLiteral("a"));
    xmlAddIntNode(second, QStringLiteral("y"), 2);

    QCOMPARE(xmlGetInt(root.get(), QStringLiteral("a/x"), -1), 1);
    // The lookup settles on the first `a` and does not go back to try the second one, where `y`
    // would be found.
    QCOMPARE(xmlGetInt(root.get(), QStringLiteral("a/y"), -1), -1);
    // A slash at the end makes no difference, whereas a slash at the start, as in the next check,
    // finds nothing.
    QCOMPARE(xmlGetNode(root.get(), QStringLiteral("a/")), first);
    QVERIFY(xmlGetNode(root.get(), QStringLiteral("/a")) == nullptr);
    QVERIFY(xmlGetNode(nullptr, QStringLiteral("a")) == nullptr);
    // Unlike the single lookup, this one follows both `a` elements. The first has no `y` and
    // leaves a null entry in its place, so callers must check the entries before using them.
    const QList<XmlNode*> found = xmlGetNodes(root.get(), QStringLiteral("a/y"));
    QCOMPARE(found.size(), 2);
    QVERIFY(found.at(0) == nullptr);
    QCOMPARE(xmlGetInt(found.at(1), QString(), -1), -1);
    QCOMPARE(xmlGetNodes(root.get(), QStringLiteral("a")), (QList<XmlNode*>{first, second}));

    // An element whose first child is a text hides everything after it.
    Tree mixed(xmlCreateRoot(QStringLiteral("m")));
    mixed->addChild(new XmlNode(mixed.get(), true, QStringLiteral("t")));
    xmlAddIntNode(mixed.get(), QStringLiteral("a"), 1);
    QVERIFY(xmlGetNode(mixed.get(), QStringLiteral("a")) == nullptr);
    QVERIFY(xmlGetNodes(mixed.get(), QStringLiteral("a")).isEmpty());
}

void TestFastXml::numberLists()
{
    // An empty text still counts as one field, which reads as 0. Since an empty list is written as
    // an empty text, it comes back as a list holding one 0.
    QCOMPARE(textToIntList(QString()), QList<int>{0});
    QCOMPARE(textToIntList(QStringLiteral("1,,3")), (QList<int>{1, 0, 3}));
    QCOMPARE(textToIntList(QStringLiteral("-4,x")), (QList<int>{-4, 0}));
    QCOMPARE(intListToText({}), QString());
    QCOMPARE(intListToText({3, -1, 2}), QStringLiteral("3,-1,2"));
    QCOMPARE(textToFloatList(QString()), QList<float>{0.0f});
    // Leading space and trailing letters around a number are ignored, and an empty field gives 0.
    QCOMPARE(textToFloatList(QStringLiteral(" 2.5abc,,-inf")), (QList<float>{2.5f, 0.0f, g_fNegInf}));
    // Lists keep six significant digits, unlike the six decimals of xmlAddFloatNode: 1234567
    // becomes 1.23457e+06, which stands for 1234570.
    QCOMPARE(floatListToText({0.1f, 1234567.0f, -2.0f}), QStringLiteral("0.1,1.23457e+06,-2"));
    QCOMPARE(floatListToText({}), QString());
}

void TestFastXml::stringLists_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty list") << QStringList() << "";
    // The quotes are what tells a list with one empty item from an empty list, whose text is
    // empty.
    QTest::newRow("one empty item") << QStringList{QString()} << "\"\"";
    // Items are quoted and joined by semicolons, and a quote within an item is doubled, so b"c is
    // written as "b""c".
    QTest::newRow("quote and empty") << QStringList{"a", "b\"c", ""} << "\"a\";\"b\"\"c\";\"\"";
    QTest::newRow("separator inside") << QStringList{"x;y", "z"} << "\"x;y\";\"z\"";
}

void TestFastXml::stringLists()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(stringListToText(items), text);
    QCOMPARE(textToStringList(text), items);
    // A space after a closing quote abandons that item.
    QCOMPARE(textToStringList(QStringLiteral("\"a\" ;\"b\"")), QStringList{"b"});
    // An item whose closing quote is missing ends with the text and is kept.
    QCOMPARE(textToStringList(QStringLiteral("\"open")), QStringList{"open"});
}

void TestFastXml::numbersIgnoreProcessLocale()
{
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale changes.
    const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not available");
    // German uses a decimal comma. Both the C library's numeric locale and Qt's default are
    // switched, so code relying on either one would show.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QString::asprintf("%.1f", 1.5), QStringLiteral("1.5"));

    // If the locale had an effect, 1.5 would be written as 1,5 and the list 0.5,1.75 as 0,5,1,75,
    // which reads as four numbers.
    Tree root(xmlCreateRoot(QStringLiteral("r")));
    xmlAddFloatNode(root.get(), QStringLiteral("v"), 1.5f);
    const QString text = xmlGetText(root.get(), QStringLiteral("v"));
    const float parsed = myAtof("2.25");
    const QList<float> list = textToFloatList(QStringLiteral("0.5,1.75"));
    const QString listText = floatListToText({0.5f, 1.75f});

    // Both locales are set back before the results are compared, because a failing QCOMPARE leaves
    // the function at once and would pass the German settings on to later tests.
    std::setlocale(LC_NUMERIC, previous.constData());
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text, QStringLiteral("1.500000"));
    QCOMPARE(parsed, 2.25f);
    QCOMPARE(list, (QList<float>{0.5f, 1.75f}));
    QCOMPARE(listText, QStringLiteral("0.5,1.75"));
}

void TestFastXml::badInputNeverCrashes()
{
    QTemporaryDir folder;
    QByteArray noise(1 << 20, Qt::Uninitialized);
    // The fixed seed gives the same mebibyte of noise in each run, so a failure can be repeated.
    QRandomGenerator random(4711);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    Tree fromNoise = readBytes(noise, folder.path());
    // Noise with many '<' builds some tree; it must be walkable and writable.
    if (fromNoise)
        QVERIFY(!TestSupport::compactText(fromNoise.get()).isNull());

    Tree truncated = readBytes(TestSupport::readFile(TestSupport::testData("utility/preset_truncated.xml")),
                               folder.path());
    // `Value` was still open where the file ends, so it is kept as an element without a child.
    QCOMPARE(describe(truncated.get()), QStringLiteral("Config{Info{Name{\"PRESET 1\"},Value}}"));

    // Not UTF-8: read as Latin-1.
    Tree latin1 = readBytes(QByteArray("<a>M\xe4rz</a>"), folder.path());
    QCOMPARE(xmlGetText(latin1.get()), QStringLiteral("M\u00e4rz"));
    QVERIFY(xmlReadFile(nullptr) == nullptr);
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QUILLON_TEST(TestFastXml)
#include "tst_fastxml.moc"
