/*
 * Keeps forbidden characters out of names in two stages that share one table: the event filter
 * stops single key presses, and isAllowedFileName() tests the finished name.
 */
#include "ovconf/keypresseater.h"

#include <QDebug>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Double quote, asterisk, slash, less-than, greater-than, question mark, backslash and
// vertical bar.
static const int s_forbiddenFileNameKeys[] = {
    Qt::Key_QuoteDbl,
    Qt::Key_Asterisk,
    Qt::Key_Slash,
    Qt::Key_Less,
    Qt::Key_Greater,
    Qt::Key_Question,
    Qt::Key_Backslash,
    Qt::Key_Bar,
};

bool isForbiddenFileNameKey(int key)
{
    return std::find(std::begin(s_forbiddenFileNameKeys), std::end(s_forbiddenFileNameKeys), key)
        != std::end(s_forbiddenFileNameKeys);
}

bool isForbiddenFileNameCharacter(QChar character)
{
    // Qt's key codes for these characters equal their character codes, so the key table serves
    // here too: a slash is 0x2F as a key and as a character.
    return character == QLatin1Char(':') || character.category() == QChar::Other_Control
        || isForbiddenFileNameKey(character.unicode());
}

} // namespace

bool isAllowedFileName(const QString& name)
{
    // The test for a leading dot also covers "." and "..".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    return std::none_of(name.cbegin(), name.cend(), isForbiddenFileNameCharacter);
}

KeyPressEater::KeyPressEater(QObject* parent)
    : QObject(parent)
{
}

bool KeyPressEater::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isForbiddenFileNameKey(key)) {
            qDebug("Ate key press %d", key);
            // Returning true ends the event's delivery, so the field does not see the key.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
