#include "ovconf/backgroundwidget.h"

#include "application/debug.h"

#include <QPainter>

backgroundWidget::backgroundWidget(QWidget* parent)
    : QWidget(parent)
{
    TRACE_FUNCTION();
}

backgroundWidget::~backgroundWidget()
{
    TRACE_FUNCTION();
}

void backgroundWidget::setBackgroundImage(const QImage& image)
{
    TRACE_FUNCTION();
    m_image = image.copy(0, 0, image.width(), image.height());
}

void backgroundWidget::paintEvent(QPaintEvent*)
{
    TRACE_FUNCTION();
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}
