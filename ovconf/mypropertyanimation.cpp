/*
 * Passes each state change of a property animation on as a signal, after the base class has
 * handled it.
 */
#include "ovconf/mypropertyanimation.h"

MyPropertyAnimation::MyPropertyAnimation(QObject* target, const QByteArray& propertyName, QObject* parent)
    : QPropertyAnimation(target, propertyName, parent)
{
}

void MyPropertyAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QPropertyAnimation::updateState(newState, oldState);
    emit signalUpdateState(newState, oldState);
}
