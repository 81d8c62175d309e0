#pragma once

#include "datamodel/numericattribute.h"
#include "stubinstrument.h"

#include <QString>

namespace ConfigTest {

// An instrument of a named class with one saved setting, "Value"; it counts the
// living ones, so that a test sees which instruments a group deleted.
class CountedInstrument : public StubInstrument
{
public:
    explicit CountedInstrument(const QString& className, int value = 0)
        : StubInstrument(className)
    {
        m_value.init(this, QStringLiteral("Value"), QStringLiteral("Value"), value, 0, 100, 0, QString());
        ++s_alive;
    }
    ~CountedInstrument() override { --s_alive; }

    int value() const { return m_value.getValue(); }

    static inline int s_alive = 0;

private:
    NumericAttribute<int> m_value;
};

} // namespace ConfigTest
