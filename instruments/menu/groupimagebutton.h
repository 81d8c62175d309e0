#pragma once

#include "menubase/event.h"
#include "menubase/group.h"

#include <QColor>
#include <QString>

class MenuButton;

// A numbered group tile: the number on a label's left fifth, then the group's marker
// one button high and a menu button with the group's name.
class GroupImageButton : public Group
{
public:
    GroupImageButton(const QColor& color, int number, const QString& name, Widget* parent);
    ~GroupImageButton() override;

    void addEvent(const EventPtr& event);
    MenuButton* getButton() const { return button; }

private:
    // A child of the tile.
    MenuButton* button;
};
