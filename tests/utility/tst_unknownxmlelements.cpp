/*
 * Tests that UnknownXmlElements carries elements a reader does not know from one XML tree to
 * another. The order of use is keep() with a parent and child index while reading, then
 * insertInto() on the tree about to be saved. The helpers build small trees from lists of names
 * and turn the result back into names, so a row can state the expected order directly.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "utility/fastxml.h"
#include "utility/unknownxmlelements.h"

#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

using Tree = std::unique_ptr<XmlNode>;

// A parent with one child per name; names starting with "u" are the unknown ones.
Tree parentOf(const QStringList& names)
{
    Tree parent(xmlCreateRoot(QStringLiteral("Parent")));
    // The text is the name in capitals, so "u1" holds "U1" and a test can tell that content moved
    // along with the name.
    for (const QString& name : names)
        xmlAddTextNode(parent.get(), name, name.toUpper());
    return parent;
}

QStringList childNames(const XmlNode* parent)
{
    QStringList names;
    for (int i = 0; i < parent->getChildCount(); ++i)
        names.append(parent->getChild(i)->getNameOrText());
    return names;
}

// A chain of depth nested elements, each with a sibling value beside the next level.
Tree deepElement(int depth)
{
    Tree top(xmlCreateRoot(QStringLiteral("uDeep")));
    XmlNode* node = top.get();
    // Counting from 1 makes the root the first level. A depth of 3 gives uDeep with v=1 and a d,
    // which holds v=2 and an empty d.
    for (int i = 1; i < depth; ++i) {
        xmlAddIntNode(node, QStringLiteral("v"), i);
        node = xmlAddNode(node, QStringLiteral("d"));
    }
    return top;
}

} // namespace

class TestUnknownXmlElements : public QObject
{
    Q_OBJECT

private slots:
    void keptElementsReturnToTheirPlaces_data();
    void keptElementsReturnToTheirPlaces();
    void keptElementsAreCopies();
    void deepAndWideElementsCostNoStack();
};

void TestUnknownXmlElements::keptElementsReturnToTheirPlaces_data()
{
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QStringList>("saved");

    // Here u1 was read at index 1 and u2 at index 3. Put into a, b, c in that order, u1 gives a,
    // u1, b, c and then u2 lands before c.
    QTest::newRow("between known ones") << QStringList{"a", "u1", "b", "u2", "c"} << QStringList{"a", "b", "c"}
                                        << QStringList{"a", "u1", "b", "u2", "c"};
    QTest::newRow("first and last") << QStringList{"u1", "a", "u2"} << QStringList{"a"}
                                    << QStringList{"u1", "a", "u2"};
    QTest::newRow("side by side") << QStringList{"a", "u1", "u2", "u3"} << QStringList{"a"}
                                  << QStringList{"a", "u1", "u2", "u3"};
    QTest::newRow("only unknown") << QStringList{"u1", "u2"} << QStringList() << QStringList{"u1", "u2"};
    // Fewer known children than were read: the rest go to the end, in their order.
    QTest::newRow("known ones removed") << QStringList{"a", "b", "u1", "c", "u2"} << QStringList{"a"}
                                        << QStringList{"a", "u1", "u2"};
    // u1 was read at index 1, so it stays right after a and the new b follows it.
    QTest::newRow("known one added") << QStringList{"a", "u1"} << QStringList{"a", "b"}
                                     << QStringList{"a", "u1", "b"};
}

void TestUnknownXmlElements::keptElementsReturnToTheirPlaces()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, known);
    QFETCH(QStringList, saved);

    const Tree file = parentOf(read);
    UnknownXmlElements kept;
    for (int i = 0; i < file->getChildCount(); ++i) {
        if (file->getChild(i)->getNameOrText().startsWith(QLatin1Char('u')))
            kept.keep(file.get(), i);
    }
    const Tree written = parentOf(known);
    kept.insertInto(written.get());
    QCOMPARE(childNames(written.get()), saved);
    for (int i = 0; i < written->getChildCount(); ++i) {
        // An inserted element has to point to its new parent, not to the tree it was read from.
        QCOMPARE(written->getChild(i)->getParent(), written.get());
        QCOMPARE(xmlGetText(written->getChild(i)), saved.at(i).toUpper());
    }
}

void TestUnknownXmlElements::keptElementsAreCopies()
{
    UnknownXmlElements kept;
    {
        // This tree is freed at the end of the block, before anything is inserted, so kept must
        // hold its own copy.
        const Tree file = parentOf({"u1"});
        kept.keep(file.get(), 0);
        // An index past the only child and a null parent are both ignored, which leaves the count
        // at 1.
        kept.keep(file.get(), 5);
        kept.keep(nullptr, 0);
    }
    QCOMPARE(kept.count(), 1);
    const Tree first = parentOf({});
    const Tree second = parentOf({});
    kept.insertInto(first.get());
    // The second insert must give the same result as the first, so inserting may not use up the
    // kept elements.
    kept.insertInto(second.get());
    QCOMPARE(TestSupport::compactText(first.get()), QStringLiteral("<Parent><u1>U1</u1></Parent>"));
    QCOMPARE(TestSupport::compactText(second.get()), TestSupport::compactText(first.get()));

    kept.clear();
    QVERIFY(kept.isEmpty());
    const Tree third = parentOf({"a"});
    kept.insertInto(third.get());
    QCOMPARE(childNames(third.get()), QStringList{"a"});
}

// Keeping copies a subtree, saving copies it again, and every copy is freed: none
// of it may recurse.
void TestUnknownXmlElements::deepAndWideElementsCostNoStack()
{
    // Deep enough that one call frame per level would risk running out of stack. It also sets the
    // size limit at the end: 300 characters per level allow 30 million, while indenting each level
    // by just one more space would add about 5 billion.
    const int depth = 100000;
    const int width = 200000;
    const Tree file = parentOf({"a"});
    // release() gives the subtree to file, so that it has one owner and is freed once.
    file->addChild(deepElement(depth).release());
    XmlNode* wide = xmlAddNode(file.get(), QStringLiteral("uWide"));
    for (int i = 0; i < width; ++i)
        xmlAddIntNode(wide, QStringLiteral("w"), i);
    const QString original = TestSupport::compactText(file.get());

    UnknownXmlElements kept;
    // Index 0 is the known a; 1 is the deep element and 2 the wide one.
    kept.keep(file.get(), 1);
    kept.keep(file.get(), 2);
    const Tree written = parentOf({"a"});
    kept.insertInto(written.get());
    QCOMPARE(TestSupport::compactText(written.get()), original);
    // The indented form stays linear in the depth.
    QVERIFY(written->toString().size() < qsizetype(depth) * 300);
}

QUILLON_TEST(TestUnknownXmlElements)
#include "tst_unknownxmlelements.moc"
