/*
 * Fills a combo box with the usable audio groups and finds an entry again by its text.
 */
#include "ovconf/audiogroupentries.h"

#include "ovconf/grouplist.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

namespace {

constexpr int s_iconSide = 10;

QIcon colourIcon(const QColor& colour)
{
    QPixmap square(s_iconSide, s_iconSide);
    square.fill(colour);
    return QIcon(square);
}

} // namespace

int addAudioGroupEntries(QComboBox* box, const QVector<GroupList>& groups)
{
    int added = 0;
    for (int i = 0; i < groups.size(); ++i) {
        const GroupList& group = groups.at(i);
        if (group.isDomainNotAllowed())
            continue;
        // Rows and indexes part once a group is skipped: with group 1 left out of three, row 1 of
        // an empty box carries index 2.
        box->addItem(colourIcon(group.getColor()), group.getName(), i);
        ++added;
    }
    return added;
}

int entryOrFirst(const QComboBox* box, const QString& text, int rows)
{
    const int searched = rows < 0 ? box->count() : qMin(rows, box->count());
    for (int row = 0; row < searched; ++row) {
        if (box->itemText(row) == text)
            return row;
    }
    // An empty box gives 0 too, so the result need not be an existing row.
    return 0;
}
