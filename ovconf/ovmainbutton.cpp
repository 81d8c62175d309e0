#include "ovconf/ovmainbutton.h"

#include "ovconf/ovconfapp.h"

#include <QPainter>

OvMainButton::OvMainButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    init();
}

OvMainButton::OvMainButton(QWidget* parent)
    : QRadioButton(parent)
{
    init();
}

OvMainButton::~OvMainButton()
{
}

void OvMainButton::init()
{
    if (g_App)
        setStyleSheet(g_App->loadStyleSheet(QStringLiteral("/Res/radiobutton.qss")));
    resize(397, 40);
}

// The radio button's own label lies beside the full-width indicator, outside the
// button; the caption is painted again on top of the picture.
void OvMainButton::paintEvent(QPaintEvent* event)
{
    QRadioButton::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.drawText(QRect(10, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
