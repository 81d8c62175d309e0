// Draws the moving-coil meter's two dial faces, a VU face and a British PPM face
// without knob, 1000 x 600 pixels each. The scale itself is drawn by the meter over
// the face, inside a border of 8.7 % of the width; the face gives the bezel, the
// plate, the pivot housing and the maker's marks.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

constexpr int Width = 1000;
constexpr int Height = 600;

struct Face
{
    const char* file;
    QColor plateCentre;
    QColor plateEdge;
    QColor ink;
    const char* mark;
};

void drawBezel(QPainter& painter)
{
    QLinearGradient bezel(0, 0, 0, Height);
    bezel.setColorAt(0, QColor(92, 92, 96));
    bezel.setColorAt(0.5, QColor(48, 48, 52));
    bezel.setColorAt(1, QColor(24, 24, 26));
    QPainterPath outer;
    outer.addRoundedRect(QRectF(2, 2, Width - 4, Height - 4), 36, 36);
    painter.fillPath(outer, bezel);
    painter.setPen(QPen(QColor(140, 140, 146), 3));
    painter.drawPath(outer);
}

void drawPlate(QPainter& painter, const Face& face)
{
    const QRectF plate(40, 40, Width - 80, Height - 80);
    QRadialGradient shade(Width / 2.0, Height * 0.8, Width * 0.7);
    shade.setColorAt(0, face.plateCentre);
    shade.setColorAt(1, face.plateEdge);
    QPainterPath path;
    path.addRoundedRect(plate, 18, 18);
    painter.fillPath(path, shade);
    painter.setPen(QPen(QColor(16, 16, 16), 4));
    painter.drawPath(path);
}

// The housing of the movement, a half disc on the bottom edge below the scale.
void drawPivotHousing(QPainter& painter)
{
    const QRectF disc(Width / 2.0 - 120, Height - 100, 240, 240);
    QRadialGradient shade(disc.center(), 120);
    shade.setColorAt(0, QColor(70, 70, 74));
    shade.setColorAt(1, QColor(22, 22, 24));
    painter.save();
    painter.setClipRect(QRectF(40, 40, Width - 80, Height - 80));
    painter.setBrush(shade);
    painter.setPen(QPen(QColor(12, 12, 12), 3));
    painter.drawEllipse(disc);
    painter.restore();
}

void drawMarks(QPainter& painter, const Face& face)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(face.ink);
    painter.drawText(QRectF(0, 420, Width, 60), Qt::AlignCenter, QString::fromLatin1(face.mark));
    font.setPixelSize(22);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRectF(Width - 260, Height - 90, 170, 30), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("QOR"));
}

bool drawFace(const Face& face, const QString& folder)
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawBezel(painter);
    drawPlate(painter, face);
    drawMarks(painter, face);
    drawPivotHousing(painter);
    painter.end();
    return image.save(QDir(folder).filePath(QString::fromLatin1(face.file)));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawdialfaces ICONS-FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const Face faces[] = {
        {"Moving_Coil_VU_1000Pix.png", QColor(240, 216, 140), QColor(214, 183, 84), QColor(40, 32, 16), "VU"},
        // Also the face of the loudness modes: no type mark.
        {"Moving_Coil_British_ohne_Knopf_1000Pix.png", QColor(36, 36, 38), QColor(12, 12, 12), QColor(200, 200, 200),
         ""},
    };
    for (const Face& face : faces) {
        if (!drawFace(face, folder)) {
            std::fprintf(stderr, "cannot write %s\n", face.file);
            return 1;
        }
    }
    return 0;
}
