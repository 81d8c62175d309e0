#pragma once

#include <QGraphicsBlurEffect>

class QGraphicsItem;

// The blur of one cover-flow slide: the base line (1 in front, up to 4 at the sides)
// sets both the blur radius and how transparent the slide is drawn.
class BlurEffect : public QGraphicsBlurEffect
{
    Q_OBJECT

public:
    // Made for the item; the item takes it with setGraphicsEffect.
    explicit BlurEffect(QGraphicsItem* item);

    void setBaseLine(double baseLine);
    double baseLine() const { return m_baseLine; }
    // The radius and the opacity a base line gives.
    static double radiusFor(double baseLine);
    static double opacityFor(double baseLine);

protected:
    void draw(QPainter* painter) override;

private:
    void adjustForItem();

    double m_baseLine = 0.0;
    QGraphicsItem* m_item = nullptr;
};
