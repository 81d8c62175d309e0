/*
 * Reads, writes, builds and searches trees of XmlNode, where an element carries a name and
 * children and a value is a single text child; attributes have no place of their own. Reading
 * decodes the whole input and runs a character machine over it that grows the tree; writing walks
 * a tree with an explicit stack. A node owns its children, so deleting the root frees the tree,
 * and pointers returned by the search functions still belong to it. The typed getters search a
 * path, take that element's text child and convert it, using the default only when there is no
 * such text. The list helpers pack several values into one text and split it again.
 */
#include "fastxml.h"

#include "application/debug.h"
#include "utility/filetextdecoder.h"
#include "utility/storedfile.h"
#include "utility/xmlmarkup.h"

#include <QIODevice>
#include <QTextStream>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <memory>
#include <vector>

// floatToText compares with these two values and writes "-inf" and "inf", the spellings myAtof
// turns back into them.
const float g_fNegInf = -std::numeric_limits<float>::infinity();
const float g_fPosInf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------------------
// XmlNode

XmlNode::XmlNode(XmlNode* parent, bool isText, const QString& nameOrText)
    : m_parent(parent)
    , m_isText(isText)
    , m_nameOrText(nameOrText)
{
}

// Iterative, so that no depth of nesting can exhaust the stack.
XmlNode::~XmlNode()
{
    // The children move into a work list and each node hands over its own children before it is
    // deleted, so the nested destructor call finds an empty list and goes no deeper. A node does
    // not remove itself from its parent's list.
    std::vector<XmlNode*> pending(m_children.cbegin(), m_children.cend());
    m_children.clear();
    while (!pending.empty()) {
        XmlNode* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_children.cbegin(), node->m_children.cend());
        node->m_children.clear();
        delete node;
    }
}

// Takes ownership of child, which the destructor will delete. The child's parent pointer is not
// set here, so it must have been constructed with this node as its parent; the reader and
// printPath climb by that pointer.
void XmlNode::addChild(XmlNode* child)
{
    m_children.append(child);
}

// An index out of range is clamped: with two children, -3 inserts at the front and 99 at the end.
// Ownership and the parent pointer follow the same rule as in addChild.
void XmlNode::insertChild(int index, XmlNode* child)
{
    m_children.insert(qBound(0, index, int(m_children.size())), child);
}

// Gives null for an index out of range. The node returned stays owned by this one.
XmlNode* XmlNode::getChild(int index) const
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

QString XmlNode::toString()
{
    TRACE_FUNCTION();
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, this);
    stream.flush();
    return text;
}

// Climbs the parent pointers and prepends each name, so the top element comes first: c inside b
// inside a prints "path: a/b/c".
void XmlNode::printPath()
{
    TRACE_FUNCTION();
    QString path = m_nameOrText;
    for (const XmlNode* node = m_parent; node; node = node->m_parent)
        path.prepend(node->m_nameOrText + QLatin1Char('/'));
    std::printf("path: %s\n", path.toUtf8().constData());
}

// ---------------------------------------------------------------------------
// Writing

namespace {

bool isSpecial(char16_t c)
{
    return c == u'<' || c == u'>' || c == u'&';
}

// Characters that XML 1.0 cannot carry, not even as a character reference; surrogates
// are looked at in pairs by the caller.
bool isForbiddenInXml(char16_t c)
{
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    return c == 0xFFFE || c == 0xFFFF;
}

// Lets text that needs no change go to the stream without a copy. It also answers true for a valid
// surrogate pair; writableText then tells pairs from lone halves.
bool needsRewriting(QStringView text, bool escape)
{
    for (const QChar character : text) {
        const char16_t c = character.unicode();
        if (isForbiddenInXml(c) || QChar::isSurrogate(c) || (escape && isSpecial(c)))
            return true;
    }
    return false;
}

// The text as the file gets it: with escape, "<", ">" and "&" become entities; every
// character XML cannot hold becomes U+FFFD, so no written file is unreadable XML.
QString writableText(QStringView text, bool escape)
{
    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A complete pair must be caught before the next branch, which replaces any surrogate it
        // sees. The low half is consumed here as well, so the loop never meets it alone.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            result += text[i];
            result += text[++i];
        } else if (isForbiddenInXml(c) || QChar::isSurrogate(c)) {
            result += QChar(QChar::ReplacementCharacter);
        } else if (escape && c == u'<') {
            result += QLatin1String("&lt;");
        } else if (escape && c == u'>') {
            result += QLatin1String("&gt;");
        } else if (escape && c == u'&') {
            result += QLatin1String("&amp;");
        } else {
            result += text[i];
        }
    }
    return result;
}

void writeText(QTextStream* stream, const QString& text, bool escape)
{
    if (needsRewriting(text, escape))
        *stream << writableText(text, escape);
    else
        *stream << text;
}

void writeEscaped(QTextStream* stream, const QString& text)
{
    writeText(stream, text, true);
}

// Names are written as they are (blanks included), only made representable.
void writeName(QTextStream* stream, const QString& name)
{
    writeText(stream, name, false);
}

// Writes a tree with an explicit stack; the indented form puts each element on a
// line of its own, one tab per level, the compact form has no white space at all.
class TreeWriter
{
public:
    TreeWriter(QTextStream* stream, bool indented)
        : m_stream(stream)
        , m_indented(indented)
    {
    }

    void write(const XmlNode* root)
    {
        if (root->isText()) {
            writeEscaped(m_stream, root->nameOrText());
            return;
        }
        // The root is level 0. A child opens at the stack size before its own frame is pushed, so
        // a child of the root gets level 1, and close gets the same level back as the stack size
        // minus one.
        open(root, 0);
        while (!m_stack.empty()) {
            Frame& top = m_stack.back();
            if (top.next < top.node->getChildCount()) {
                // The index advances before open is called, because open pushes a frame and may
                // move the vector's storage. The reference top must not be used after that call.
                const XmlNode* child = top.node->getChild(top.next++);
                if (child->isText())
                    writeEscaped(m_stream, child->nameOrText());
                else
                    open(child, int(m_stack.size()));
                continue;
            }
            close(top.node, int(m_stack.size()) - 1);
            m_stack.pop_back();
        }
    }

private:
    struct Frame
    {
        const XmlNode* node;
        // Index of the next child to write; once it reaches the child count the element is closed.
        int next;
    };

    static constexpr int MaxIndentLevel = 64;

    void open(const XmlNode* element, int level)
    {
        // The line break goes in front of each element except the root, so the output does not
        // begin with an empty line. The matching final line break comes from close at level 0.
        if (m_indented && level > 0)
            *m_stream << '\n';
        indent(level);
        *m_stream << '<';
        writeName(m_stream, element->nameOrText());
        *m_stream << '>';
        m_stack.push_back(Frame{element, 0});
    }

    void close(const XmlNode* element, int level)
    {
        // The closing tag gets a line of its own only after a child element. After a text child it
        // follows directly, since white space added there would become part of the value when read
        // back.
        const int count = element->getChildCount();
        if (count > 0 && !element->getChild(count - 1)->isText()) {
            if (m_indented)
                *m_stream << '\n';
            indent(level);
        }
        *m_stream << "</";
        writeName(m_stream, element->nameOrText());
        *m_stream << '>';
        if (m_indented && level == 0)
            *m_stream << '\n';
    }

    // The indentation stops growing at MaxIndentLevel: a tree nested deeper, which only
    // foreign input holds, would otherwise cost space with the square of its depth.
    // The reader ignores the white space between elements, so the tree reads the same.
    void indent(int level)
    {
        if (!m_indented)
            return;
        level = qMin(level, MaxIndentLevel);
        // The run of tabs only grows and is reused for shallower levels, so most lines need no new
        // string. It never exceeds MaxIndentLevel characters.
        if (m_tabs.size() < level)
            m_tabs.fill(QLatin1Char('\t'), level);
        *m_stream << QStringView(m_tabs).left(level);
    }

    QTextStream* m_stream;
    bool m_indented;
    QString m_tabs;
    std::vector<Frame> m_stack;
};

} // namespace

void xmlWriteFile(QTextStream* stream, XmlNode* node)
{
    TRACE_FUNCTION();
    if (!stream || !node)
        return;
    TreeWriter(stream, true).write(node);
}

void xmlWriteFileSmall(QTextStream* stream, XmlNode* node)
{
    TRACE_FUNCTION();
    if (!stream || !node)
        return;
    TreeWriter(stream, false).write(node);
}

// ---------------------------------------------------------------------------
// Reading

namespace {

QString readWholeText(QTextStream* stream)
{
    // With a device, the raw bytes are decoded by decodeFileText and the stream's own encoding
    // plays no part. Reading starts at the device's position, so nothing should have been read
    // through the stream before. A stream on a string has no device and is taken as it is.
    QIODevice* device = stream->device();
    if (!device)
        return stream->readAll();
    return decodeFileText(device->readAll());
}

// Decodes "&lt;", "&gt;" and "&amp;"; any other entity vanishes, and so does an
// entity that no ";" closes, up to the end of the text.
QString unescape(const QChar* begin, const QChar* end)
{
    QString result;
    result.reserve(end - begin);
    // Start of the entity name after "&", or null outside an entity. Decoded characters go to the
    // result and are not looked at again, so "&amp;lt;" gives "&lt;" and not "<".
    const QChar* entity = nullptr;
    for (const QChar* p = begin; p < end; ++p) {
        if (entity) {
            if (*p != QLatin1Char(';'))
                continue;
            const QStringView name(entity, p);
            if (name == QLatin1String("lt"))
                result += QLatin1Char('<');
            else if (name == QLatin1String("gt"))
                result += QLatin1Char('>');
            else if (name == QLatin1String("amp"))
                result += QLatin1Char('&');
            entity = nullptr;
        } else if (*p == QLatin1Char('&')) {
            entity = p + 1;
        } else {
            result += *p;
        }
    }
    return result;
}

// The reader's character machine. Tokens end where the machine has written a
// zero character into its own copy of the text. Comments, processing instructions,
// declarations and CDATA sections are no elements wherever they stand; a value's text
// runs on across them, a CDATA section's data being part of it.
class TreeReader
{
public:
    explicit TreeReader(QString text)
        : m_text(std::move(text))
    {
        // The machine overwrites characters in place, so the buffer must not be shared with
        // another QString. m_data points into m_text, which must not be changed otherwise while
        // reading.
        m_text.detach();
        m_data = m_text.data();
        m_size = m_text.size();
    }

    // The caller owns the returned tree. It is null if no element was opened. Input that ends
    // early still gives the part built so far, with the elements that were open left as they
    // stand.
    XmlNode* read()
    {
        for (qsizetype i = 0; i < m_size; ++i) {
            if (!step(i))
                break;
        }
        return m_root.release();
    }

private:
    // For <a>5</a> the machine goes from Outside to OpeningTag at "<", to Content at ">", to
    // AfterLessThan at the second "<", to ClosingTag at "/", and back to Content at the last ">".
    // Markup is entered only from Outside or Content and returns to the state it came from.
    enum State { Outside, OpeningTag, Content, AfterLessThan, ClosingTag, Markup };

    // Returns false when the reading must stop.
    bool step(qsizetype i)
    {
        const QChar c = m_data[i];
        switch (m_state) {
        case Outside:
            if (c == QLatin1Char('<') && !enterMarkup(i)) {
                m_mark = i + 1;
                m_state = OpeningTag;
            }
            return true;
        case OpeningTag:
            if (c == QLatin1Char('/')) {
                m_data[i] = QChar(0);
                // Trimming drops the blank in a tag such as <b />. The ">" that follows is passed
                // over as ordinary content.
                selfClosingElement(tokenView(m_mark).trimmed().toString());
                m_state = Content;
            } else if (c == QLatin1Char('>')) {
                // The zero has to be written before tokenView is called, because that is how it
                // finds the end of the name. Everything between "<" and ">" becomes the name,
                // blanks included.
                m_data[i] = QChar(0);
                openElement(tokenView(m_mark).toString());
                m_mark = i + 1;
                m_leaf = true;
                m_state = Content;
            }
            return true;
        case Content:
            if (c == QLatin1Char('<') && !enterMarkup(i)) {
                m_data[i] = QChar(0);
                // Whether this text is a value is known only if a closing tag follows, so its
                // start is kept here while m_mark moves on to the tag.
                m_textStart = m_mark;
                m_mark = i + 1;
                m_state = AfterLessThan;
            }
            return true;
        case AfterLessThan:
            if (c == QLatin1Char('/')) {
                m_mark = i + 1;
                m_state = ClosingTag;
            } else {
                m_state = OpeningTag;
            }
            return true;
        case ClosingTag:
            // The name in a closing tag is passed over without comparison: the tag closes
            // whichever element is innermost.
            if (c != QLatin1Char('>'))
                return true;
            // A closing tag with nothing open ends the reading; read still returns the tree built
            // until then.
            if (!m_current)
                return false;
            closeElement();
            m_mark = i + 1;
            m_state = Content;
            return true;
        case Markup:
            // m_mark is the index just after the markup. For markup from 5 up to 12, the old state
            // returns at character 11 and character 12 is the first one it sees.
            if (i + 1 == m_mark)
                m_state = m_stateAfterMarkup;
            return true;
        }
        return true;
    }

    // Enters the markup at the "<" at i: the reader passes over it up to m_mark and
    // goes on there as before it; false when a tag starts there. Within a value the
    // text before the markup is kept.
    bool enterMarkup(qsizetype i)
    {
        // Only "<!" and "<?" start markup: a tag pays no more than this look.
        if (i + 1 >= m_size || (m_data[i + 1] != QLatin1Char('!') && m_data[i + 1] != QLatin1Char('?')))
            return false;
        // The markup is looked up while the "<" is still in the buffer; only afterwards may a zero
        // replace it to end the text before it.
        const XmlMarkup markup = xmlMarkupAt(QStringView(m_data, m_size), i);
        if (markup.kind == XmlMarkup::None)
            return false;
        if (m_state == Content && m_leaf) {
            m_data[i] = QChar(0);
            m_valueStart += tokenView(m_mark);
            // The value is unescaped as a whole: a CDATA section's data joins it escaped.
            if (markup.kind == XmlMarkup::CData)
                m_valueStart += writableText(QStringView(m_data + markup.dataStart, m_data + markup.dataEnd), true);
        }
        // Besides ending the skip, this is where the next piece of a value's text starts. For
        // <a>x<!--c-->y</a>, "x" is already in m_valueStart and m_mark points at "y", so
        // closeElement joins them to "xy".
        m_mark = markup.end;
        m_stateAfterMarkup = m_state;
        m_state = Markup;
        return true;
    }

    // The token runs to the first zero character, or to the end of the buffer if there is none.
    // The view points into m_data and copies nothing.
    QStringView tokenView(qsizetype start) const
    {
        const QChar* begin = m_data + start;
        const QChar* end = begin;
        const QChar* limit = m_data + m_size;
        while (end < limit && !end->isNull())
            ++end;
        return QStringView(begin, end);
    }

    void selfClosingElement(const QString& name)
    {
        // With no element open there is no parent to take the node, so a self-closing tag at the
        // top level creates nothing.
        if (m_current)
            m_current->addChild(new XmlNode(m_current, false, name));
    }

    void openElement(const QString& name)
    {
        auto* element = new XmlNode(m_current, false, name);
        // Text collected for the enclosing element is dropped once a child opens: an element with
        // child elements keeps no text of its own.
        m_valueStart.clear();
        if (m_current) {
            m_current->addChild(element);
        } else if (!m_root) {
            m_root.reset(element);
        } else {
            // A second top-level element is built apart and thrown away.
            m_discarded.reset(element);
        }
        m_current = element;
    }

    void closeElement()
    {
        // Only an element that still counts as a leaf gets a text child. One with nothing between
        // its tags gets an empty text, so the getters find a value there and do not use their
        // default.
        if (m_leaf) {
            QStringView text = tokenView(m_textStart);
            if (!m_valueStart.isEmpty()) {
                // The view is pointed at m_valueStart after the last piece is appended, so that
                // string may be cleared only once the text node has been made.
                m_valueStart += text;
                text = m_valueStart;
            }
            m_current->addChild(new XmlNode(m_current, true, unescape(text.data(), text.data() + text.size())));
        }
        m_valueStart.clear();
        // A top-level element has no parent, so m_current becomes null here, which is how
        // openElement recognises a further top-level element.
        m_current = m_current->getParent();
        m_leaf = false;
    }

    QString m_text;
    QChar* m_data = nullptr;
    qsizetype m_size = 0;
    State m_state = Outside;
    State m_stateAfterMarkup = Outside;
    // Start of the current token; in state Markup, the index just past the markup.
    qsizetype m_mark = 0;
    qsizetype m_textStart = 0;
    // Set by an opening tag and cleared by a closing one. In <a><b>1</b> </a> the closing of b
    // clears it, so the blank before the end of a does not become a text node.
    bool m_leaf = false;
    // The value's text, still escaped, before the last markup skipped within it.
    QString m_valueStart;
    // The innermost open element, null at the top level. It owns nothing; the nodes belong to
    // m_root or m_discarded.
    XmlNode* m_current = nullptr;
    std::unique_ptr<XmlNode> m_root;
    std::unique_ptr<XmlNode> m_discarded;
};

} // namespace

// The caller owns the result. Null means there was no stream or no element in it.
XmlNode* xmlReadFile(QTextStream* stream)
{
    TRACE_FUNCTION();
    if (!stream)
        return nullptr;
    return TreeReader(readWholeText(stream)).read();
}

XmlNode* xmlReadFileBytes(const QByteArray& bytes)
{
    TRACE_FUNCTION();
    return TreeReader(decodeFileText(bytes)).read();
}

XmlNode* xmlReadStoredFile(const QString& path, StoredFileKind kind, StoredRead* outcome)
{
    StoredRead read = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(path, kind, &read);
    if (outcome)
        *outcome = read;
    // Null has two meanings that outcome tells apart: the file was not read, or it was read
    // (StoredRead::Read) but held no element.
    return read == StoredRead::Read ? xmlReadFileBytes(bytes) : nullptr;
}

// ---------------------------------------------------------------------------
// Building

XmlNode* xmlCreateRoot(const QString& name)
{
    return new XmlNode(nullptr, false, name);
}

// Iterative, so that no depth of nesting can exhaust the stack.
XmlNode* xmlCopyTree(const XmlNode* source, XmlNode* parent)
{
    if (!source)
        return nullptr;
    // The copy knows its parent, but the parent's child list is not touched. The caller owns the
    // copy until it passes it to addChild or insertChild.
    auto* top = new XmlNode(parent, source->isText(), source->nameOrText());
    std::vector<std::pair<const XmlNode*, XmlNode*>> pending{{source, top}};
    while (!pending.empty()) {
        // The pair is copied out before pop_back, as the emplace_back below reuses that storage.
        // Taking the last pair first does not disturb the order of children, since each node's
        // children are appended in one run.
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (int i = 0; i < from->getChildCount(); ++i) {
            const XmlNode* child = from->getChild(i);
            auto* copy = new XmlNode(to, child->isText(), child->nameOrText());
            to->addChild(copy);
            pending.emplace_back(child, copy);
        }
    }
    return top;
}

// The parent must not be null. The new element goes after the existing children and belongs to the
// parent; the returned pointer is for adding to it.
XmlNode* xmlAddNode(XmlNode* parent, const QString& name)
{
    auto* element = new XmlNode(parent, false, name);
    parent->addChild(element);
    return element;
}

// Returns the element and not its text child, so the result has the shape the getters expect: one
// element with a single text child.
XmlNode* xmlAddTextNode(XmlNode* parent, const QString& name, const QString& text)
{
    XmlNode* element = xmlAddNode(parent, name);
    element->addChild(new XmlNode(element, true, text));
    return element;
}

XmlNode* xmlAddIntNode(XmlNode* parent, const QString& name, int value)
{
    return xmlAddTextNode(parent, name, QString::number(value, 10));
}

XmlNode* xmlAddLongNode(XmlNode* parent, const QString& name, unsigned long long value)
{
    return xmlAddTextNode(parent, name, QString::number(value, 10));
}

XmlNode* xmlAddFloatNode(XmlNode* parent, const QString& name, float value)
{
    return xmlAddTextNode(parent, name, floatToText(value));
}

XmlNode* xmlAddBoolNode(XmlNode* parent, const QString& name, bool value)
{
    return xmlAddTextNode(parent, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// ---------------------------------------------------------------------------
// Finding

namespace {

void splitPath(const QString& path, QString* step, QString* rest)
{
    // Splits at the first slash only: "a/b/c" gives step "a" and rest "b/c". Without a slash the
    // rest is empty, which tells the callers that this is the last step.
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        *step = path;
        rest->clear();
        return;
    }
    *step = path.left(slash);
    *rest = path.mid(slash + 1);
}

// The first element child named `name`; a text child ends the search.
XmlNode* firstElementNamed(const XmlNode* node, const QString& name)
{
    for (int i = 0; i < node->getChildCount(); ++i) {
        XmlNode* child = node->getChild(i);
        if (child->isText())
            return nullptr;
        if (child->nameOrText() == name)
            return child;
    }
    return nullptr;
}

} // namespace

// Follows the first match at each step and never goes back to try a later one. If there are two
// elements a and only the second holds b, "a/b" gives null. A null node gives null too, so calls
// can be chained.
XmlNode* xmlGetNode(const XmlNode* node, const QString& path)
{
    QString remaining = path;
    while (node) {
        QString step;
        QString rest;
        splitPath(remaining, &step, &rest);
        XmlNode* found = firstElementNamed(node, step);
        if (!found || rest.isEmpty())
            return found;
        node = found;
        remaining = rest;
    }
    return nullptr;
}

QList<XmlNode*> xmlGetNodes(const XmlNode* node, const QString& path)
{
    QList<XmlNode*> result;
    if (!node)
        return result;
    QString step;
    QString rest;
    splitPath(path, &step, &rest);
    for (int i = 0; i < node->getChildCount(); ++i) {
        XmlNode* child = node->getChild(i);
        if (child->isText())
            break;
        // Only the first step can match several elements; below each of them the first match
        // counts. Where the rest of the path is not found, a null pointer is appended, so callers
        // must check the entries when the path has more than one step.
        if (child->nameOrText() == step)
            result.append(rest.isEmpty() ? child : xmlGetNode(child, rest));
    }
    return result;
}

// ---------------------------------------------------------------------------
// Reading values

namespace {

// The text of a value element, or null when `element` is missing or holds no
// single text child.
const QString* valueText(const XmlNode* element)
{
    // Exactly one child is required, so an element with child elements never passes as a value.
    // The pointer leads into the tree and is valid only as long as the node lives.
    if (!element || element->getChildCount() != 1)
        return nullptr;
    const XmlNode* child = element->getChild(0);
    return child->isText() ? &child->nameOrText() : nullptr;
}

// Numbers in files always use "." as the decimal point, whatever the process locale.
locale_t cNumericLocale()
{
    // Created once on first use and kept for the life of the process. With a locale that uses a
    // decimal comma, plain strtod would stop at the point and read "1.5" as 1.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

} // namespace

QString xmlGetText(const XmlNode* node)
{
    const QString* text = valueText(node);
    return text ? *text : QString();
}

QString xmlGetText(const XmlNode* node, const QString& path, const QString& def)
{
    const QString* text = valueText(xmlGetNode(node, path));
    return text ? *text : def;
}

QString xmlGetText(const XmlNode* node, const QString& path)
{
    return xmlGetText(node, path, QString());
}

int xmlGetInt(const XmlNode* node, const QString& path, int def)
{
    const QString* text = valueText(xmlGetNode(node, path));
    // The default stands for a missing value only. Text that is no decimal integer, or does not
    // fit an int, gives 0: "abc" and "3000000000" both read as 0.
    return text ? text->toInt(nullptr, 10) : def;
}

int xmlGetInt(const XmlNode* node, const QString& path)
{
    return xmlGetInt(node, path, 0);
}

unsigned long long xmlGetLong(const XmlNode* node, const QString& path, unsigned long long def)
{
    const QString* text = valueText(xmlGetNode(node, path));
    return text ? static_cast<unsigned long long>(text->toLongLong(nullptr, 10)) : def;
}

unsigned long long xmlGetLong(const XmlNode* node, const QString& path)
{
    return xmlGetLong(node, path, 0);
}

float xmlGetFloat(const XmlNode* node, const QString& path, float def)
{
    const QString* text = valueText(xmlGetNode(node, path));
    // Unlike the integer getters, this takes the leading number and ignores what follows, so
    // "12abc" reads as 12.
    return text ? myAtof(text->toLatin1().constData()) : def;
}

float xmlGetFloat(const XmlNode* node, const QString& path)
{
    return myAtof(xmlGetText(node, path).toLatin1().constData());
}

bool xmlGetBool(const XmlNode* node, const QString& path, bool def)
{
    const QString* text = valueText(xmlGetNode(node, path));
    // Only the exact text "true" counts. "TRUE" or "1" reads as false even if the default is true,
    // because the value is present.
    return text ? *text == QLatin1String("true") : def;
}

bool xmlGetBool(const XmlNode* node, const QString& path)
{
    return xmlGetText(node, path) == QLatin1String("true");
}

// ---------------------------------------------------------------------------
// Numbers and lists

float myAtof(const char* text)
{
    if (!text)
        return 0.0f;
    if (std::strcmp(text, "-inf") == 0)
        return g_fNegInf;
    if (std::strcmp(text, "inf") == 0)
        return g_fPosInf;
    // Text without a leading number gives 0, and so does an empty one; xmlGetFloat without a
    // default relies on this for a missing value.
    return float(strtod_l(text, nullptr, cNumericLocale()));
}

QString floatToText(float value)
{
    if (value == g_fNegInf)
        return QStringLiteral("-inf");
    if (value == g_fPosInf)
        return QStringLiteral("inf");
    // Qt's formatting drops the sign of minus zero, which a stored negated zero keeps.
    if (value == 0.0f && std::signbit(value))
        return QStringLiteral("-0.000000");
    // Six decimals are kept, so 0.1f is written as "0.100000" and 0.0000001f comes back as 0.
    return QString::asprintf("%f", double(value));
}

QString intListToText(const QList<int>& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values)
        texts.append(QString::number(value, 10));
    return texts.join(QLatin1Char(','));
}

QList<int> textToIntList(const QString& text)
{
    QList<int> values;
    const QStringList parts = text.split(QLatin1Char(','));
    values.reserve(parts.size());
    // A part that is no integer becomes 0 and keeps its place: "3,x,5" gives 3, 0, 5. Empty text
    // splits into one empty part and so gives a list with a single 0.
    for (const QString& part : parts)
        values.append(part.toInt(nullptr, 10));
    return values;
}

QString floatListToText(const QList<float>& values)
{
    QStringList texts;
    texts.reserve(values.size());
    // Six significant digits, not six decimals as in floatToText: 1234567 is written as
    // "1.23457e+06", a form textToFloatList can read.
    for (float value : values)
        texts.append(QString::number(double(value), 'g', 6));
    return texts.join(QLatin1Char(','));
}

QList<float> textToFloatList(const QString& text)
{
    QList<float> values;
    const QStringList parts = text.split(QLatin1Char(','));
    values.reserve(parts.size());
    for (const QString& part : parts)
        values.append(strtof_l(part.toLatin1().constData(), nullptr, cNumericLocale()));
    return values;
}

QString stringListToText(const QStringList& values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    // Each item is quoted and its own quotes are doubled, so that ";" and quotes may occur within
    // it: a"b and c become "a""b";"c". The loop variable is a copy because replace changes it.
    for (QString value : values)
        quoted.append(QLatin1Char('"') + value.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'));
    return quoted.join(QLatin1Char(';'));
}

QStringList textToStringList(const QString& text)
{
    // A quote inside an item may end it or be the first of a doubled pair; AfterQuote waits for
    // the next character to decide. In "a""b" the second quote of the pair adds one quote to the
    // item and reading goes on inside it.
    enum { Between, Inside, AfterQuote } state = Between;
    QStringList items;
    QString item;
    for (const QChar c : text) {
        switch (state) {
        case Between:
            if (c == QLatin1Char('"')) {
                item.clear();
                state = Inside;
            }
            break;
        case Inside:
            if (c == QLatin1Char('"'))
                state = AfterQuote;
            else
                item += c;
            break;
        case AfterQuote:
            if (c == QLatin1Char('"')) {
                item += c;
                state = Inside;
            } else {
                // An item is stored only if ";" comes directly after its closing quote; with
                // another character there it is not added.
                if (c == QLatin1Char(';'))
                    items.append(item);
                state = Between;
            }
            break;
        }
    }
    // The last item has no ";" after it and is stored here, as is one whose closing quote is
    // absent. Empty text never leaves Between and gives an empty list, while a lone pair of quotes
    // gives one empty item.
    if (state != Between)
        items.append(item);
    return items;
}
