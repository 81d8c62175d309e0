#pragma once

#include <QPropertyAnimation>

// A property animation that reports each change of its state, so that its target can
// start the next run once it has stopped.
class MyPropertyAnimation : public QPropertyAnimation
{
    Q_OBJECT

public:
    MyPropertyAnimation(QObject* target, const QByteArray& propertyName, QObject* parent = nullptr);

signals:
    void signalUpdateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
};
