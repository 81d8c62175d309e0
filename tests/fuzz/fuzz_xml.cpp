// The XML reader on any bytes, read as the loaders read a file, then every typed
// accessor and list text on what it built, and the tree written and read again.
#include "fuzzsupport.h"
#include "testsupport.h"

#include "utility/fastxml.h"

#include <QBuffer>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

void readText(const QString& text)
{
    textToIntList(text);
    textToFloatList(text);
    textToStringList(text);
    myAtof(text.toLatin1().constData());
}

// Each child looked up by its name, and by a path of two steps, with every accessor.
void readChildValues(const XmlNode* node, const XmlNode* child)
{
    QString path = child->nameOrText();
    xmlGetText(node, path);
    xmlGetText(node, path, QStringLiteral("default"));
    xmlGetInt(node, path);
    xmlGetInt(node, path, -1);
    xmlGetLong(node, path);
    xmlGetLong(node, path, 1);
    xmlGetFloat(node, path);
    xmlGetFloat(node, path, 0.5f);
    xmlGetBool(node, path);
    xmlGetBool(node, path, true);
    xmlGetNodes(node, path);
    if (child->getChildCount() > 0 && !child->getChild(0)->isText()) {
        path += QLatin1Char('/') + child->getChild(0)->nameOrText();
        xmlGetNode(node, path);
        xmlGetNodes(node, path);
        xmlGetText(node, path);
    }
}

// Lookups by name cost a walk over the siblings: the first children and the last of
// each element are looked up, so a wide element costs no more than a narrow one.
constexpr int LookedUpChildren = 8;

bool isLookedUp(int index, int count)
{
    return index < LookedUpChildren || index == count - 1;
}

// Iterative, as deep as the reader nests.
void readValues(const XmlNode* root)
{
    std::vector<const XmlNode*> pending{root};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        if (node->isText()) {
            readText(node->nameOrText());
            continue;
        }
        xmlGetText(node);
        for (int i = 0; i < node->getChildCount(); ++i) {
            const XmlNode* child = node->getChild(i);
            if (!child->isText() && isLookedUp(i, node->getChildCount()))
                readChildValues(node, child);
            pending.push_back(child);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = FuzzSupport::bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream stream(&buffer);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    if (!root)
        return 0;
    readValues(root.get());
    std::unique_ptr<XmlNode> copy(xmlCopyTree(root.get(), nullptr));

    QString text = TestSupport::indentedText(copy.get());
    TestSupport::compactText(copy.get());
    QTextStream again(&text);
    std::unique_ptr<XmlNode> reread(xmlReadFile(&again));
    if (reread)
        readValues(reread.get());
    return 0;
}
