#pragma once

#include <QStringList>

// A group that keeps instruments of the listed classes only, in that order.
template <typename Group>
class ListedGroup : public Group
{
public:
    explicit ListedGroup(const QStringList& classNames)
        : classNames(classNames)
    {
    }
    QStringList getInstrumentClassNames() override { return classNames; }
    void setInstrumentClassNames(const QStringList& names) { classNames = names; }

private:
    QStringList classNames;
};
