#pragma once

#include <QDialog>

#include <memory>

class QMouseEvent;
class Ui_LongTouchHintDialog;

// Asks the operator to touch and hold the meter's display after its volume was
// ejected; the picture of the gesture fills the dialog. OK, a left click anywhere and
// emClose() close it.
class LongTouchHintDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LongTouchHintDialog(QWidget* parent = nullptr);
    ~LongTouchHintDialog() override;

signals:
    void emClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui_LongTouchHintDialog> m_ui;
};
