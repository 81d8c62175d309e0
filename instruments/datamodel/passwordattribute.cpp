/*
 * Takes a password as clear text and turns it into a hash when saving, while the overridden
 * getters return a fixed mask. A newly entered text replaces the stored hash in save(); without
 * one the loaded hash is written back unchanged.
 */
#include "datamodel/passwordattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

#include <QCryptographicHash>

namespace {
const char* const s_masked = "*******";
}

PasswordAttribute::PasswordAttribute()
{
}

QString PasswordAttribute::getValue() const
{
    return QString::fromLatin1(s_masked);
}

QString PasswordAttribute::getDisplayValue() const
{
    return QString::fromLatin1(s_masked);
}

QString PasswordAttribute::getAsString() const
{
    return QString::fromLatin1(s_masked);
}

void PasswordAttribute::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    // The base getter is named explicitly because the class's own getValue() returns the mask,
    // which would be hashed instead.
    const QString clearText = StringAttribute::getValue();
    if (!clearText.isEmpty()) {
        // Stored files hold the raw digest bytes as Latin-1 characters, ending
        // before the first zero byte.
        const QByteArray digest = QCryptographicHash::hash(clearText.toUtf8(), QCryptographicHash::Sha1);
        const qsizetype zero = digest.indexOf('\0');
        m_hashedPassword = QString::fromLatin1(zero < 0 ? digest : digest.left(zero));
    }
    xmlAddTextNode(parent, getName(), m_hashedPassword);
}

void PasswordAttribute::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    QString text;
    if (readValueText(parent, &text))
        m_hashedPassword = text;
    // Clears an earlier entry, which would otherwise replace the loaded hash at the next save.
    setValue(QString());
}
