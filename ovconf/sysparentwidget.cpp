#include "ovconf/sysparentwidget.h"

#include "application/debug.h"
#include "ovconf/cmenuwidget.h"

SysParentWidget::SysParentWidget(QWidget* parent)
    : QWidget(parent)
{
    TRACE_FUNCTION();
    installEventFilter(this);
}

bool SysParentWidget::eventFilter(QObject* watched, QEvent* event)
{
    TRACE_FUNCTION();
    bool consumed = false;
    if (forwardMenuInput(watched, event, &consumed))
        return consumed;
    return QWidget::eventFilter(watched, event);
}
