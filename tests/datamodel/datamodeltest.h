#pragma once

#include "datamodel/data.h"
#include "utility/fastxml.h"

#include <QCoreApplication>
#include <QString>
#include <QTextStream>
#include <QTranslator>

#include <memory>

namespace DatamodelTest {

// Saves the object under a new root and returns the file text.
inline QString saveToText(Data& data, const QString& rootName = QStringLiteral("Root"))
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(rootName));
    data.save(root.get());
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    stream.flush();
    return text;
}

inline std::unique_ptr<XmlNode> parse(const QString& text)
{
    QString copy = text;
    QTextStream stream(&copy);
    return std::unique_ptr<XmlNode>(xmlReadFile(&stream));
}

// Loads the object from a file text, as the settings and preset loaders do.
inline void loadFromText(Data& data, const QString& text)
{
    std::unique_ptr<XmlNode> root = parse(text);
    data.load(root.get());
}

// The names of the children of an element, in order; text children as "#text".
inline QStringList childNames(const XmlNode* node)
{
    QStringList names;
    for (int i = 0; i < node->getChildCount(); ++i) {
        const XmlNode* child = node->getChild(i);
        names << (child->isText() ? QStringLiteral("#text") : child->getNameOrText());
    }
    return names;
}

// Installs the test catalogue (German) for the lifetime of the object.
class ScopedTranslator
{
public:
    ScopedTranslator()
    {
        m_loaded = m_translator.load(QStringLiteral(DATAMODEL_TEST_QM))
                   && QCoreApplication::installTranslator(&m_translator);
    }
    ~ScopedTranslator() { QCoreApplication::removeTranslator(&m_translator); }
    bool isLoaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace DatamodelTest
