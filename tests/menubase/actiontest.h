#pragma once

#include "stubinstrument.h"
#include "menubase/action.h"
#include "menubase/event.h"
#include "menubase/globalaction.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ActionTest {

// The names of the events in the order they ran.
inline QStringList& runLog()
{
    static QStringList log;
    return log;
}

// Writes its name into the run log when it runs.
class LoggingEvent : public Event
{
public:
    explicit LoggingEvent(const QString& name)
        : m_name(name)
    {
    }
    void process() override { runLog().append(m_name); }

private:
    QString m_name;
};

inline EventPtr logging(const QString& name)
{
    return std::make_shared<LoggingEvent>(name);
}

// The press event of a global key with the function "Instrument": logs itself and
// presses the bound actions.
class KeyPressEvent : public Event
{
public:
    explicit KeyPressEvent(GlobalAction* key)
        : m_key(key)
    {
    }
    void process() override
    {
        runLog().append(QStringLiteral("key pressed"));
        m_key->onMousePressedActionsForGlobalAction();
    }

private:
    GlobalAction* m_key;
};

// An instrument holding the actions it is given, in that order.
class ActionInstrument : public StubInstrument
{
public:
    ActionInstrument()
        : StubInstrument(QStringLiteral("ActionInstrument"))
    {
    }

    std::shared_ptr<Action> add(const QString& name, const QString& label) { return addTestAction(name, label); }
};

} // namespace ActionTest
