#pragma once

#include "testsupport.h"

#include "datamodel/data.h"
#include "utility/fastxml.h"

#include <QCoreApplication>
#include <QString>
#include <QTextStream>
#include <QTranslator>

#include <memory>

namespace DatamodelTest {

using TestSupport::loadFromText;
using TestSupport::parse;
using TestSupport::saveToText;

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
        m_loaded = m_translator.load(TestSupport::buildPath(DATAMODEL_TEST_QM))
                   && QCoreApplication::installTranslator(&m_translator);
    }
    ~ScopedTranslator() { QCoreApplication::removeTranslator(&m_translator); }
    bool isLoaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace DatamodelTest
