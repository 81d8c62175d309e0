#pragma once

#include <QString>
#include <QVector>

class GroupList;
class QComboBox;

// The entries that the instrument page and the choose-audio-group dialog make of the
// plug-in's group list. GUI thread only.

// Appends one entry per group whose input domain the meter can use: the group's name,
// a 10 × 10 icon filled with its identifier colour and, as user data, the group's index
// in the list. Returns the number of entries added.
int addAudioGroupEntries(QComboBox* box, const QVector<GroupList>& groups);

// The row of the first of the box's first `rows` entries (all for -1) whose text is
// exactly the text, case-sensitive; 0 when none is.
int entryOrFirst(const QComboBox* box, const QString& text, int rows = -1);
