/*
 * Makes the cover flow transparent and passes double clicks to the page.
 */
#include "ovconf/coverflowwidget.h"

#include "ovconf/coverlisttabwidget.h"

#include <QMouseEvent>

CoverFlowWidget::CoverFlowWidget(QWidget* parent)
    : BlurEffectWidget(parent)
{
    setStyleSheet(QStringLiteral("QWidget{background-color:transparent;border: none;}"));
}

void CoverFlowWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // With another kind of parent the double click is accepted without effect.
    if (auto* page = qobject_cast<CoverListTabWidget*>(parentWidget()))
        page->doubleClicked(currentIndex());
    event->accept();
}
