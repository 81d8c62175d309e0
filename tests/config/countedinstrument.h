#pragma once

#include "datamodel/numericattribute.h"
#include "instrument/instrument.h"

#include <QString>

namespace ConfigTest {

// An instrument of a named class with one saved setting, "Value"; it counts the
// living ones, so that a test sees which instruments a group deleted.
class CountedInstrument : public Instrument
{
public:
    explicit CountedInstrument(const QString& className, int value = 0)
        : m_className(className)
    {
        m_value.init(this, QStringLiteral("Value"), QStringLiteral("Value"), value, 0, 100, 0, QString());
        ++s_alive;
    }
    ~CountedInstrument() override { --s_alive; }

    QString className() override { return m_className; }
    int value() const { return m_value.getValue(); }

    static inline int s_alive = 0;

private:
    QString m_className;
    NumericAttribute<int> m_value;
};

} // namespace ConfigTest
