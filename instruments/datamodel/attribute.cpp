/*
 * Implements what the typed attributes share: registering with an owner, looking up the caption
 * and reading an element's text.
 */
#include "datamodel/attribute.h"

#include "application/debug.h"
#include "datamodel/data.h"
#include "utility/fastxml.h"

#include <QCoreApplication>

Attribute::Attribute()
{
    TRACE_FUNCTION();
}

Attribute::~Attribute()
{
}

void Attribute::init(Data* owner, const QString& name, const QString& label)
{
    TRACE_FUNCTION();
    m_name = name;
    m_label = label;
    // The owner does not look for duplicates, so a second init with an owner would register the
    // attribute twice.
    if (owner)
        owner->addAttribute(this);
}

QString Attribute::getLabel() const
{
    if (m_label.isEmpty())
        return QString();
    if (m_labelLookup == LabelLookup::AsItIs)
        return m_label;
    const QString text = QCoreApplication::translate("Settings", m_label.toUtf8().constData());
    return m_labelLookup == LabelLookup::TranslatedOnOneLine ? text.simplified() : text;
}

bool Attribute::readValueText(const XmlNode* parent, QString* text) const
{
    const XmlNode* node = xmlGetNode(parent, m_name);
    // An empty element has no child and fails here too, leaving *text unchanged.
    if (!node || node->getChildCount() != 1 || !node->getChild(0)->isText())
        return false;
    *text = node->getChild(0)->getNameOrText();
    return true;
}
