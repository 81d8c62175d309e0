#pragma once

#include "view/widget.h"

#include <QString>

class QPainter;

// The upper part of number and item sliders: a title line, a horizontal track with a
// round marker and a scale of ticks with texts. The track leaves an eighth of the width
// free on either side.
class ValueSliderContent : public Widget
{
public:
    ValueSliderContent(Widget* slider, const QString& title);
    ~ValueSliderContent() override;

    void paint(QPainter* painter) override;
    virtual int getMarkerCount() = 0;
    virtual QString getMarkerText(int index) = 0;

    // Shown after the title; does not repaint.
    void setValue(const QString& text) { valueText = text; }
    QString getValue() const { return valueText; }
    QString getTitle() const { return title; }
    // The title, a blank and the value text, as the title line shows them.
    QString getTitleLine() const;
    // 0 (left end) to 1000 (right end); repaints.
    void setProMillValue(int value);
    int getProMillValue() const { return proMillValue; }
    // The position of a screen x on the track, held to the track's ends; 0 while the
    // track has no length (before the first layout).
    int getProMillValueByPosition(int x);

    int getOfs();
    int getLineX0();
    int getLineWidth();

private:
    void paintScale(QPainter* painter, int x0, int lineWidth, int tickTop, int fontSize);
    void paintTick(QPainter* painter, int x, int tickTop, int fontSize, int index);

    QString title;
    QString valueText;
    int proMillValue = 0;
};
