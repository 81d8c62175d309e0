#pragma once

#include <QRadioButton>

// One of the main window's scene tabs: a radio button whose indicator picture fills
// the whole button, with its caption painted over the picture.
class OvMainButton : public QRadioButton
{
    Q_OBJECT

public:
    OvMainButton(const QString& text, QWidget* parent);
    explicit OvMainButton(QWidget* parent);
    ~OvMainButton() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void init();
};
