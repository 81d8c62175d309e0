/*
 * Rebuilds the page from its stored row calls on each show.
 */
#include "fieldpage.h"

FieldPage::FieldPage(const QString& title)
    : title(title)
{
}

FieldPage::~FieldPage() = default;

void FieldPage::show()
{
    ++builds;
    // Emptied first, so the list holds this build's results only, with null where a row returned
    // none.
    buttons.clear();
    createMainAndDetailContent(true);
    setMainSubtitle(title);
    startLocalToolbarAdd();
    for (const Row& row : rows)
        buttons.push_back(row(this));
    finishContent();
}

QString FieldPage::getTitle()
{
    return title;
}

QString FieldPage::getHelpName()
{
    return title;
}
