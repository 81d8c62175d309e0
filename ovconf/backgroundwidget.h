#pragma once

#include <QImage>
#include <QWidget>

// Draws the picture of the meter that fills the main window, unscaled from (0, 0). The
// window sizes it to the picture.
class backgroundWidget : public QWidget
{
public:
    explicit backgroundWidget(QWidget* parent);
    ~backgroundWidget() override;

    // Keeps a copy of its own, so later changes of the caller's image do not show.
    void setBackgroundImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
