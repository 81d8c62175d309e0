#pragma once

#include "menubase/event.h"
#include "menubase/group.h"

#include <QColor>
#include <QString>

class MenuButton;

// A numbered tile: the number on a label's left fifth, then a framed square picture
// one button high and a menu button.
class NumberedImageButton : public Group
{
public:
    NumberedImageButton(const QString& imageFile, const QColor& frameColor, bool dashed, int number,
                        const QString& buttonText, Widget* parent);
    ~NumberedImageButton() override;

    void addEvent(const EventPtr& event);
    MenuButton* getButton() const { return button; }

private:
    // A child of the tile.
    MenuButton* button;
};
