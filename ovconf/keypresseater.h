#pragma once

#include <QObject>

// The event filter of name fields: swallows the key presses of the characters that a
// file name must not contain. Installed by the field's owner.
class KeyPressEater : public QObject
{
    Q_OBJECT

public:
    explicit KeyPressEater(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
