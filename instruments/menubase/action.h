#pragma once

// Smallest form of the action until the real class replaces it: a label and two flags, no events.

#include <QString>

// What a button, a global key or the control bar triggers.
class Action
{
public:
    explicit Action(const QString& label = QString(), bool buttonEnabled = true, int keyFunction = 0)
        : label(label)
        , buttonEnabled(buttonEnabled)
        , keyFunction(keyFunction)
    {
    }
    bool isButtonEnabled() const { return buttonEnabled; }
    int getKeyFunction() const { return keyFunction; }
    QString getLabel() const { return label; }

private:
    QString label;
    bool buttonEnabled;
    int keyFunction;
};
