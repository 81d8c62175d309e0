/*
 * Compares a style with the base style it wraps by letting both draw single elements into a
 * picture and looking for changed pixels. The focus frame must appear with the base style and not
 * with the wrapper, while another frame and a metric must come through unchanged.
 */
#include "testregistry.h"

#include "ovconf/nofocusstyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QTest>
#include <QWidget>

namespace {

// Draws one primitive element into a white picture and tells whether anything changed.
bool drawsSomething(const QStyle& style, QStyle::PrimitiveElement element)
{
    QImage picture(40, 24, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QStyleOptionFocusRect option;
    option.rect = QRect(2, 2, 36, 20);
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.palette.setColor(QPalette::WindowText, Qt::black);
    QPainter painter(&picture);
    style.drawPrimitive(element, &option, &painter);
    // Ends the painting before the pixels are read.
    painter.end();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

} // namespace

// The application style never draws a focus frame and leaves the rest to the base style.
class TestNoFocusStyle : public QObject
{
    Q_OBJECT

private slots:
    void noFocusFrame();
};

void TestNoFocusStyle::noFocusFrame()
{
    QWidget widget;
    NoFocusStyle style(&widget);
    QVERIFY(style.baseStyle());
    // The wrapped style must be of the same kind as the widget's own, which the object names tell.
    QCOMPARE(style.baseStyle()->objectName(), widget.style()->objectName());
    // Shows that the base style does draw the frame; without this the next check could pass for
    // the wrong reason.
    QVERIFY(drawsSomething(*style.baseStyle(), QStyle::PE_FrameFocusRect));
    QVERIFY(!drawsSomething(style, QStyle::PE_FrameFocusRect));
    QVERIFY(drawsSomething(style, QStyle::PE_FrameLineEdit));
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin), style.baseStyle()->pixelMetric(QStyle::PM_ButtonMargin));
}

QUILLON_TEST(TestNoFocusStyle)
#include "tst_nofocusstyle.moc"
