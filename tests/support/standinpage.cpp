/*
 * Makes the page from a MessageMenu given only the title.
 */
#include "standinpage.h"

#include "menubase/messagemenu.h"

MenuScreen* newStandInPage(const QString& title)
{
    return new MessageMenu(title);
}
