#pragma once

#include "view/widget.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>

// A picture from a file, scaled once to the widget's fixed size, with an optional
// border. The pictures themselves come from g_menuImages.
class Image : public Widget
{
public:
    // The file name is relative to the application's folder ("../icons/x.png"); a
    // transparent border colour means no border.
    Image(const QString& file, const QColor& borderColor, bool dashed, int width, int height, Widget* parent);
    ~Image() override;

    void paint(QPainter* painter) override;

    // The picture of the file, loaded on the first request for that name and kept;
    // a null image when the file is missing or cannot be decoded.
    static QImage getCachedImage(const QString& file);
    // A rectangle whose pen grows with the size, from 3 to 6 pixels; nothing for a
    // transparent colour. The painter's state is kept.
    static void paintBorder(QPainter* painter, const QColor& color, bool dashed, int x, int y, int width, int height);

    const QImage& getPicture() const { return picture; }

private:
    QImage picture;
    QColor borderColor;
    bool dashed;
};

// Every picture a menu, view or preview asked for, by the file name as it was given
// (two names of one file are two entries), converted to ARGB32; null where loading
// failed. Grows for the process's life and is never trimmed. GUI thread only.
extern QMap<QString, QImage> g_menuImages;
