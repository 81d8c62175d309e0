#include "ovconf/ovmainbutton.h"

#include "application/debug.h"
#include "ovconf/ovconfapp.h"

#include <QPainter>

OvMainButton::OvMainButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    TRACE_FUNCTION();
    init();
}

OvMainButton::OvMainButton(QWidget* parent)
    : QRadioButton(parent)
{
    TRACE_FUNCTION();
    init();
}

OvMainButton::~OvMainButton()
{
    TRACE_FUNCTION();
}

void OvMainButton::init()
{
    TRACE_FUNCTION();
    if (g_App)
        setStyleSheet(g_App->loadStyleSheet(QStringLiteral("/Res/radiobutton.qss")));
    resize(397, 40);
}

// The radio button's own label lies beside the full-width indicator, outside the
// button; the caption is painted again on top of the picture.
void OvMainButton::paintEvent(QPaintEvent* event)
{
    TRACE_FUNCTION();
    QRadioButton::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.drawText(QRect(10, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
