#pragma once

#include "application/debug.h"
#include "datamodel/attribute.h"
#include "utility/fastxml.h"

#include <QList>

// An owned list of nested objects; the attribute is itself the list and owns every
// item in it. Saved as a container element named by the key + "s" holding one element
// per item. T is a Data with a default constructor.
template <typename T>
class DataListAttribute : public Attribute, public QList<T*>
{
public:
    DataListAttribute() {}
    ~DataListAttribute() override { deleteList(); }
    DataListAttribute(const DataListAttribute&) = delete;
    DataListAttribute& operator=(const DataListAttribute&) = delete;

    // "::Data": the list base has a member type of that name.
    void init(::Data* owner, const QString& name)
    {
        TRACE_FUNCTION();
        Attribute::init(owner, name, QString());
    }

    void deleteList()
    {
        TRACE_FUNCTION();
        for (T* item : std::as_const(*this))
            delete item;
        QList<T*>::clear();
    }

    QString getDisplayValue() const override { return QString(); }
    QString getAsString() const override { return QString(); }
    void initByString(const QString& text) override { Q_UNUSED(text); }

    void save(XmlNode* parent) override
    {
        TRACE_FUNCTION();
        XmlNode* container = xmlAddNode(parent, getName() + QLatin1Char('s'));
        for (T* item : std::as_const(*this)) {
            XmlNode* node = xmlAddNode(container, getName());
            if (item)
                item->save(node);
        }
    }

    // Replaces the list with one new item per child element of the container,
    // whatever the children are named; without a container the list ends empty.
    void load(const XmlNode* parent) override
    {
        TRACE_FUNCTION();
        deleteList();
        const XmlNode* container = xmlGetNode(parent, getName() + QLatin1Char('s'));
        if (!container)
            return;
        for (int i = 0; i < container->getChildCount(); ++i) {
            const XmlNode* child = container->getChild(i);
            if (child->isText())
                continue;
            T* item = new T;
            item->load(child);
            QList<T*>::append(item);
        }
    }
};
