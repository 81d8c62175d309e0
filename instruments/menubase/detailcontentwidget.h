#pragma once

#include "view/widget.h"

#include <functional>

class MenuButton;

// The area of a page in which a field's editor opens. With more than one child it
// asks the host for the arrow to the detail page at each repaint.
class DetailContentWidget : public Widget
{
public:
    explicit DetailContentWidget(Widget* parent);
    ~DetailContentWidget() override;

    void repaint() override;
};

// Empties a pane that an editor fills, the detail content or a part of it standing in
// for it: no children, and a vertical layout with a border of 6 on every side.
void clearDetailPane(Widget* pane);

// Empties the pane and gives it a button group for an editor's choices, laid out
// vertically with that border on every side.
Widget* startChoicePane(Widget* pane, int border);

// Ends what an editor put into the pane: a spacer takes the room below, and the pane is
// laid out and repainted.
void finishDetailPane(Widget* pane);

// Rows of perRow buttons under the parent, one radio list over them all, the button of
// each index made by makeButton in its row; spacers fill the last row so that all
// buttons get the same width.
void addChoiceRows(Widget* parent, int count, int perRow,
                   const std::function<MenuButton*(Widget* row, int index)>& makeButton);
