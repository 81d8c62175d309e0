#pragma once

#include <QPushButton>

// The small close button of the selected instrument frame: a press deletes the selected
// instrument through the main window.
class MyCloseButton : public QPushButton
{
    Q_OBJECT

public:
    MyCloseButton(const QString& text, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
