/*
 * Builds one panel of menu controls in two columns and draws the picture file its image controls
 * need. build writes the picture first, then makes the panel, the text column, a dividing line and
 * the image column, and lays them out last. Widgets join their parent as they are made, so the
 * order of construction is the order in the layout.
 */
#include "menugallery.h"

#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "menubase/expandingspacer.h"
#include "menubase/filledgroup.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/horizontalline.h"
#include "menubase/horizontalspacer.h"
#include "menubase/image.h"
#include "menubase/label.h"
#include "menubase/leftlabel.h"
#include "menubase/menuframe.h"
#include "menubase/parenthorizontalpercentspacer.h"
#include "menubase/subtitle.h"
#include "menubase/subtitlewithouttext.h"
#include "menubase/verticallayout.h"
#include "menubase/verticalline.h"
#include "menubase/verticalspacer.h"
#include "utility/applicationfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Both paths are relative to the application's folder. writePictures makes only the first; the
// second must stay absent, as it shows what an Image does without its file.
const char* const MeterPicture = "../icons/gallery-meter.png";
const char* const MissingPicture = "../icons/gallery-missing.png";

// A small picture with a gradient and a few shapes, so that scaling and borders show.
QImage meterPicture()
{
    // A new QImage holds undefined pixels, so the opaque gradient has to fill the whole rectangle
    // before the shapes are drawn.
    QImage picture(64, 48, QImage::Format_ARGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 64, 48);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 230, 80));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(QPoint(32, 24), 16, 16);
    // Drawn last, so the bar (y 36 to 41) covers the foot of the circle, which reaches down to y
    // 40.
    painter.fillRect(QRect(6, 36, 52, 6), QColor(200, 30, 30));
    return picture;
}

Group* column(Widget* parent)
{
    auto* group = new Group(parent);
    group->setLayout(new VerticalLayout(0, 0, 0, 0));
    return group;
}

void addTextControls(Widget* parent)
{
    new Subtitle(parent, QStringLiteral("Labels"));
    new Label(parent, QStringLiteral("Plain label, left aligned"), Qt::AlignLeft | Qt::AlignVCenter);
    auto* coloured = new Label(parent, QStringLiteral("Coloured label, centred"), Qt::AlignCenter);
    coloured->setColor(QColor(180, 30, 30));
    new Label(parent, QStringLiteral("Right aligned"), Qt::AlignRight | Qt::AlignVCenter);
    auto* wrapped = new Label(parent,
                              QStringLiteral("A label with word wrap runs over more than one line when its "
                                             "text is longer than the label is wide"),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    wrapped->setHeight(2 * g_menuFrame->getButtonHeight());
    new SubtitleWithoutText(parent);
    auto* row = new LeftLabel(parent, QStringLiteral("Left label"), g_menuFrame->getLeftLabelPercentWidth());
    // The row is the parent here, not the column, which puts the control beside its left label.
    new Label(row, QStringLiteral("its control"), Qt::AlignLeft | Qt::AlignVCenter);
    auto* tinted = new LeftLabel(parent, QStringLiteral("Tinted"), 40);
    tinted->setBackgroundColor(QColor(170, 200, 230));
    new Label(tinted, QStringLiteral("another control"), Qt::AlignLeft | Qt::AlignVCenter);
    new Subtitle(parent, QStringLiteral("Subtitle with underline"));
}

void addImageControls(Widget* parent)
{
    new Subtitle(parent, QStringLiteral("Images"));
    auto* row = new Group(parent);
    row->setLayout(new HorizontalLayout(0, 4, 0, 4));
    // The same 64 x 48 picture is asked for at 40 x 40, at 100 x 60 and at its own size; the first
    // two differ from its 4:3 shape.
    new Image(QString::fromLatin1(MeterPicture), QColor(113, 113, 113), false, 40, 40, row);
    new Image(QString::fromLatin1(MeterPicture), QColor(212, 151, 5), true, 100, 60, row);
    new Image(QString::fromLatin1(MeterPicture), Qt::transparent, false, 64, 48, row);
    new HorizontalSpacer(8, row);
    // A missing picture keeps its space.
    new Image(QString::fromLatin1(MissingPicture), QColor(113, 113, 113), false, 30, 30, row);
    new ExpandingSpacer(row);

    new Subtitle(parent, QStringLiteral("Groups and spacers"));
    auto* panel = new FilledGroup(parent);
    panel->setLayout(new HorizontalLayout(6, 6, 6, 6));
    new Label(panel, QStringLiteral("Filled group"), Qt::AlignLeft | Qt::AlignVCenter);
    new VerticalLine(panel, 2);
    new ParentHorizontalPercentSpacer(10, panel);
    new Label(panel, QStringLiteral("stretch 2"), Qt::AlignLeft | Qt::AlignVCenter);
    // The label made just above is the last child, so its index is the count less one. A child
    // added between the two lines would get the stretch instead.
    panel->getChild(panel->getChildCount() - 1)->setHorizontalStretch(2.0f);
    new VerticalSpacer(6, parent);
    new HorizontalLine(parent, 2);
    new ExpandingSpacer(parent);
}

} // namespace

bool MenuGallery::writePictures()
{
    // An existing file is kept as it is: after a change to meterPicture, the old file must be
    // deleted to get the new drawing.
    const QString path = applicationFolder() + QLatin1Char('/') + QString::fromLatin1(MeterPicture);
    if (QFileInfo::exists(path))
        return true;
    // The folder comes first, as save does not create one; mkpath also succeeds when it is there
    // already.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && meterPicture().save(path, "PNG");
}

Widget* MenuGallery::build(Widget* parent)
{
    writePictures();
    auto* panel = new FilledGroup(parent);
    // Leaves a margin of 6 on each side: a parent of 800 x 480 gives a panel of 788 x 468. The
    // parent must have its size before this call.
    panel->setBounds(6, 6, parent->getWidth() - 12, parent->getHeight() - 12);
    const bool portrait = MenuFrame::isPortrait();
    if (portrait)
        panel->setLayout(new VerticalLayout(8, 8, 8, 8));
    else
        panel->setLayout(new HorizontalLayout(8, 8, 8, 8));
    addTextControls(column(panel));
    if (portrait)
        new HorizontalLine(panel, 2);
    else
        new VerticalLine(panel, 2);
    addImageControls(column(panel));
    panel->doLayout();
    return panel;
}
