#pragma once
// A preset preview shaped like the meter's screenshots, for the configurator's benchmarks:
// a dark screen with bar graphs in colour gradients, scale lines and a text.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace OvConfBench {

// 480 x 272, or 272 x 480 for a vertical preset; the bars differ with the number.
inline QImage makeMeterPreview(int number, bool horizontal)
{
    QImage image(horizontal ? QSize(480, 272) : QSize(272, 480), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    const int bars = image.width() / 20;
    for (int bar = 0; bar < bars; ++bar) {
        const QRect rect(10 + bar * 19, 40 + (bar * 13 + number) % 200, 14, image.height() - 250);
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(0.3, Qt::yellow);
        gradient.setColorAt(1, Qt::green);
        painter.fillRect(rect, gradient);
    }
    for (int line = 0; line < 12; ++line)
        painter.drawLine(4, 40 + line * 18, image.width() - 4, 40 + line * 18);
    painter.drawText(20, 30, QStringLiteral("Preset %1  -23.0 LUFS").arg(number));
    return image;
}

} // namespace OvConfBench
