/*
 * Paints a stored picture at each paint event; setting a new one does not schedule a repaint by
 * itself.
 */
#include "ovconf/backgroundwidget.h"


#include <QPainter>

backgroundWidget::backgroundWidget(QWidget* parent)
    : QWidget(parent)
{
}

backgroundWidget::~backgroundWidget()
{
}

void backgroundWidget::setBackgroundImage(const QImage& image)
{
    m_image = image.copy(0, 0, image.width(), image.height());
}

void backgroundWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}
