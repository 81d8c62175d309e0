#pragma once

#include "datamodel/stringattribute.h"

// Base of every object with a persistent name. The name attribute belongs to no data
// object: a subclass that persists its name writes and reads it itself.
class NamedObject
{
public:
    NamedObject();
    virtual ~NamedObject();

    QString getObjectName() const { return m_name.getValue(); }
    void setObjectName(const QString& name) { m_name.setValue(name); }
    StringAttribute* getObjectNameAttribute() { return &m_name; }

private:
    StringAttribute m_name;
};
