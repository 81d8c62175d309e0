/*
 * Filters its own events, so that forwardMenuInput sees them before the widget does and settles
 * whether they go further.
 */
#include "ovconf/sysparentwidget.h"

#include "ovconf/cmenuwidget.h"

SysParentWidget::SysParentWidget(QWidget* parent)
    : QWidget(parent)
{
    installEventFilter(this);
}

bool SysParentWidget::eventFilter(QObject* watched, QEvent* event)
{
    bool consumed = false;
    if (forwardMenuInput(watched, event, &consumed))
        return consumed;
    return QWidget::eventFilter(watched, event);
}
