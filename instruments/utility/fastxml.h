#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;
enum class StoredFileKind;
enum class StoredRead;

// One node of the element-only XML tree: an element with ordered children, or a text.
// A node owns its children; a root is owned by whoever created or read it.
class XmlNode
{
public:
    XmlNode(XmlNode* parent, bool isText, const QString& nameOrText);
    ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    void addChild(XmlNode* child);
    // Inserts before the child at index; an index past the end appends.
    void insertChild(int index, XmlNode* child);
    int getChildCount() const { return int(m_children.size()); }
    XmlNode* getChild(int index) const;
    XmlNode* getParent() const { return m_parent; }
    bool isText() const { return m_isText; }
    QString getNameOrText() const { return m_nameOrText; }
    const QString& nameOrText() const { return m_nameOrText; }

    QString toString();
    void printPath();

private:
    XmlNode* m_parent;
    bool m_isText;
    QString m_nameOrText;
    QList<XmlNode*> m_children;
};

extern const float g_fNegInf;
extern const float g_fPosInf;

// Reading and writing whole trees. The writers replace every character that XML 1.0
// cannot hold (control characters other than tab, line feed and carriage return,
// lone surrogates, U+FFFE and U+FFFF) by U+FFFD, so a file stays readable XML.
XmlNode* xmlReadFile(QTextStream* stream);
// The tree of a file's bytes, decoded as decodeFileText does.
XmlNode* xmlReadFileBytes(const QByteArray& bytes);
// The tree of a file read back from where it is stored (see readStoredFile); null when
// it is not read, outcome (when given) telling why, or holds no document.
XmlNode* xmlReadStoredFile(const QString& path, StoredFileKind kind, StoredRead* outcome = nullptr);
void xmlWriteFile(QTextStream* stream, XmlNode* node);
void xmlWriteFileSmall(QTextStream* stream, XmlNode* node);

// Building.
XmlNode* xmlCreateRoot(const QString& name);
// A deep copy of source under the given parent (which may be null); like a new node,
// it is not yet among the parent's children.
XmlNode* xmlCopyTree(const XmlNode* source, XmlNode* parent);
XmlNode* xmlAddNode(XmlNode* parent, const QString& name);
XmlNode* xmlAddTextNode(XmlNode* parent, const QString& name, const QString& text);
XmlNode* xmlAddIntNode(XmlNode* parent, const QString& name, int value);
XmlNode* xmlAddLongNode(XmlNode* parent, const QString& name, unsigned long long value);
XmlNode* xmlAddFloatNode(XmlNode* parent, const QString& name, float value);
XmlNode* xmlAddBoolNode(XmlNode* parent, const QString& name, bool value);

// Finding: a path is element names joined by "/"; the first match of each step decides.
XmlNode* xmlGetNode(const XmlNode* node, const QString& path);
QList<XmlNode*> xmlGetNodes(const XmlNode* node, const QString& path);

// Reading values: a missing or non-value element gives the default, an unreadable number 0.
QString xmlGetText(const XmlNode* node);
QString xmlGetText(const XmlNode* node, const QString& path, const QString& def);
QString xmlGetText(const XmlNode* node, const QString& path);
int xmlGetInt(const XmlNode* node, const QString& path, int def);
int xmlGetInt(const XmlNode* node, const QString& path);
unsigned long long xmlGetLong(const XmlNode* node, const QString& path, unsigned long long def);
unsigned long long xmlGetLong(const XmlNode* node, const QString& path);
float xmlGetFloat(const XmlNode* node, const QString& path, float def);
float xmlGetFloat(const XmlNode* node, const QString& path);
bool xmlGetBool(const XmlNode* node, const QString& path, bool def);
bool xmlGetBool(const XmlNode* node, const QString& path);

// Number and list texts; all of them ignore the process locale.
float myAtof(const char* text);
QString floatToText(float value);
QString intListToText(const QList<int>& values);
QList<int> textToIntList(const QString& text);
QString floatListToText(const QList<float>& values);
QList<float> textToFloatList(const QString& text);
QString stringListToText(const QStringList& values);
QStringList textToStringList(const QString& text);
