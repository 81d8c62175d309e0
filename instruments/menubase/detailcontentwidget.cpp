/*
 * Prepares, fills and finishes the panes in which editors open. An editor starts with
 * clearDetailPane or startChoicePane, adds its widgets, possibly through addChoiceRows, and can
 * end with finishDetailPane.
 */
#include "detailcontentwidget.h"

#include "application/debug.h"
#include "client/ovlibmode.h"
#include "menubase/buttongroup.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/verticallayout.h"

#include <QDebug>

#include <memory>

DetailContentWidget::DetailContentWidget(Widget* parent)
    : Widget(0, 0, 0, 0, parent)
{
    TRACE_FUNCTION();
}

DetailContentWidget::~DetailContentWidget() = default;

void DetailContentWidget::repaint()
{
    TRACE_FUNCTION();
    Widget::repaint();
    // The two groups of a ColorsMenu are enough for the arrow; a single child asks for nothing,
    // and an empty pane is only logged.
    if (getChildCount() > 1)
        OvLibMode::emitPageRight();
    else if (getChildCount() == 0)
        qDebug() << "DetailContentWidget without childs.";
}

void clearDetailPane(Widget* pane)
{
    TRACE_FUNCTION();
    constexpr int border = 6;
    pane->removeAllChildren();
    pane->setLayout(new VerticalLayout(border, border, border, border));
}

Widget* startChoicePane(Widget* pane, int border)
{
    clearDetailPane(pane);
    auto* buttons = new ButtonGroup(pane);
    buttons->setLayout(new VerticalLayout(border, border, border, border));
    return buttons;
}

void finishDetailPane(Widget* pane)
{
    // Must be the last child and come before the layout, or it would not take up the space below
    // the editor.
    new ExpandingSpacer(pane);
    pane->doLayout();
    pane->repaint();
}

void addChoiceRows(Widget* parent, int count, int perRow,
                   const std::function<MenuButton*(Widget* row, int index)>& makeButton)
{
    // The buttons keep the list alive.
    auto list = std::make_shared<RadioButtonList>();
    Widget* row = nullptr;
    for (int i = 0; i < count; ++i) {
        // Five buttons with two per row start rows at 0, 2 and 4. perRow must not be 0.
        if (i % perRow == 0)
            row = new Group(parent, new HorizontalLayout(0, 0, 0, 0));
        list->addButton(makeButton(row, i));
    }
    // Spacers fill the last row, so that every button gets the same width.
    const int rest = count % perRow;
    // Also covers a count of 0, where no row was ever made. Five buttons in twos leave a rest of
    // 1, so one spacer follows.
    if (rest == 0)
        return;
    for (int i = rest; i < perRow; ++i)
        new ExpandingSpacer(row);
}
