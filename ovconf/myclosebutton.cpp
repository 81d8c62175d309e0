#include "ovconf/myclosebutton.h"

#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"

#include <QMouseEvent>

MyCloseButton::MyCloseButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

// Not passed on: the frames, this button among them, are rebuilt by the removal.
void MyCloseButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    MainOvConfWindow* window = configuratorMainWindow();
    if (window)
        window->removeSelectedInstrument();
}

void MyCloseButton::mouseMoveEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
}
