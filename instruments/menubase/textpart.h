#pragma once

#include <QRect>
#include <QString>

// One run of a button's text line: plain or drawn inverted. Lives only while a
// button picture is rendered.
class TextPart
{
public:
    explicit TextPart(bool inverse);

    void addChar(QChar c) { text.append(c); }
    QString getText() const { return text; }
    void setBoundingRect(const QRect& rect) { boundingRect = rect; }
    QRect getBoundingRect() const { return boundingRect; }
    bool isInverse() const { return inverse; }
    void setInverse(bool value) { inverse = value; }

private:
    QString text;
    bool inverse;
    QRect boundingRect;
};
