#pragma once

#include <QColor>
#include <QString>

// One instrument group as the instrument page's group box shows it. A plain record.
class GroupList
{
public:
    GroupList(const QString& name, const QColor& colour, const QString& loudnessType, bool empty,
              bool domainNotAllowed);

    QString getName() const { return m_name; }
    QColor getColor() const { return m_colour; }
    // Empty for a group without audio.
    QString getLoudnessType() const { return m_loudnessType; }
    // True for an audio group that holds no instrument yet.
    bool isEmpty() const { return m_empty; }
    // True for an audio group whose input domain the served meter model cannot use.
    bool isDomainNotAllowed() const { return m_domainNotAllowed; }

private:
    QString m_name;
    QColor m_colour;
    QString m_loudnessType;
    bool m_empty = false;
    bool m_domainNotAllowed = false;
};
