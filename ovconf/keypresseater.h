#pragma once

#include <QObject>
#include <QString>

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

// The one rule for every name the configurator turns into a file or folder (they
// travel to the meter's FAT volume): not empty, not "." or "..", no leading dot, none
// of the characters the filter swallows, no ":" and no control characters. Checks the
// whole name, so pasted text is caught too.
bool isAllowedFileName(const QString& name);
