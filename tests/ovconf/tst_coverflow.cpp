/*
 * Drives a BlurEffectWidget over a PresetListModel whose covers are written as PNG files into a
 * temporary directory. A test that needs the widget calls build() first, which fills the model,
 * hands it to the view and attaches a selection model last. From there a test either sets the
 * position directly with setIndex(), or changes the current row through the selection model and
 * moves the resulting animation on by hand with setCurrentTime(), so that no real time has to
 * pass. The formulas for geometry, radius and opacity are also checked without a view, and drawn
 * results are read back from images rendered on black.
 */
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/blureffect.h"
#include "ovconf/blureffectwidget.h"
#include "ovconf/coverlistitempreset.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/presetlistmodel.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// Fully opaque and saved as PNG, which is lossless, so the tests can compare pixels with it
// exactly. Its green part of 160 is what farSlideIsDrawnTranslucent() measures opacity by.
const QColor s_coverColour(30, 160, 90);

} // namespace

// The cover flow over a preset model: the layout of the slides along the curve, their
// pictures, stacking and blur, the animation towards the current row and the presses.
class TestCoverFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutAlongTheCurve_data();
    void layoutAlongTheCurve();
    void visibleSlides_data();
    void visibleSlides();
    void emptyModelLeavesTheSceneAlone();
    void coversStandOnTheBottomEdge();
    void rowWithoutCoverShowsThePlaceholder();
    void stackingIsRewrittenOnlyWhenASlidePasses();
    void blurAndOpacity_data();
    void blurAndOpacity();
    void farSlideIsDrawnTranslucent();
    void blurLooksLikeTheStandardBlur_data();
    void blurLooksLikeTheStandardBlur();
    void durationFollowsTheDistance();
    void changeOfDirectionRetargets();
    void quickChangesKeepOnlyTheLastTarget();
    void pressBesideTheMiddle_data();
    void pressBesideTheMiddle();

private:
    // A model of rows whose previews are covers of the sizes given (an invalid size for
    // a row without preview), a cover flow over it and a selection model.
    void build(const QList<QSize>& covers);
    // The parentheses pick the list constructor that takes a count and a value: build(3) gives
    // three equal sizes and build(0) an empty list, hence a model without rows.
    void build(int rows) { build(QList<QSize>(rows, QSize(480, 272))); }
    QPointF slidePos(int slide) const { return m_view->slideItems().at(slide)->pos(); }
    // Ends the running animation as time would.
    void finishAnimation()
    {
        // Reaching the full duration stops the animation within the call. If a target was waiting,
        // the view starts the next run at once, so the animation can be running again when this
        // returns; quickChangesKeepOnlyTheLastTarget() relies on that and calls it twice.
        MyPropertyAnimation& animation = m_view->animation();
        animation.setCurrentTime(animation.duration());
    }
    void makeCurrent(int row)
    {
        // The row changes in the selection model and not in the view, so the view learns of it by
        // signal as it would from any other user of that model. Making the current row current
        // again emits nothing.
        m_selection->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    }

    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BlurEffectWidget> m_view;
    std::unique_ptr<QItemSelectionModel> m_selection;
    std::unique_ptr<PresetListModel> m_model;
};

// Qt Test runs this before each data row as well as before each plain test, so no row sees files
// or widgets of the one before it.
void TestCoverFlow::init()
{
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCoverFlow::cleanup()
{
    // The view was given bare pointers to the selection model and the model, and the selection
    // model one to the model. They therefore go in this order, users first, and the directory with
    // the pictures follows once no object made from them is left.
    m_view.reset();
    m_selection.reset();
    m_model.reset();
    m_dir.reset();
    m_bundle.reset();
}

void TestCoverFlow::build(const QList<QSize>& covers)
{
    // The model is filled before the view gets it, because initPictures() below makes the slides
    // from the rows present at that moment.
    m_model = std::make_unique<PresetListModel>();
    for (int row = 0; row < covers.size(); ++row) {
        // The preset file itself is never written; its path serves as the row's key, as
        // coversStandOnTheBottomEdge() checks. The picture's path is the same with .png added,
        // such as P-0.XML.png.
        const QString presetFile = m_dir->path() + QStringLiteral("/P-%1.XML").arg(row);
        // A default QSize() is invalid, so no picture is saved for that row, though its path is
        // still passed on below. A test can thus put a file of its own there beforehand.
        if (covers.at(row).isValid()) {
            QImage cover(covers.at(row), QImage::Format_RGB32);
            cover.fill(s_coverColour);
            QVERIFY(cover.save(presetFile + QStringLiteral(".png")));
        }
        // The result is ignored on purpose: AddItem() returns false when the cover can't be loaded
        // but lists the row all the same, which is what rows without a preview need.
        m_model->AddItem(CoverListItemPreset(QStringLiteral("P%1").arg(row), presetFile,
                                             presetFile + QStringLiteral(".png"), true, QImage()));
    }
    m_view = std::make_unique<BlurEffectWidget>();
    // The size has to be set before the pictures are made: visibleSlides() expects a scene of
    // exactly 360 x 270, and pressBesideTheMiddle() counts from x = 180.
    m_view->resize(360, 270);
    m_view->setModel(m_model.get());
    m_view->initPictures(false);
    // A new selection model has no current index, so even makeCurrent(0) is a real change that
    // reaches the view.
    m_selection = std::make_unique<QItemSelectionModel>(m_model.get());
    m_view->setSelectionModel(m_selection.get());
}

// Figures worked out from the curve's formulas: x, y and scale of a slide's top left
// corner at an offset from the position, for a visible count.
void TestCoverFlow::layoutAlongTheCurve_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("visibleCount");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("blurLevel");
    // With slides 200 wide and scaled about their top left corner, the front slide's centre lies
    // at x = 70 + 100 = 170. The neighbours mirror each other around it: 235.497 + 47.05 = 282.55
    // and 10.402 + 47.05 = 57.45, both 112.55 away, with the same y, scale and blur.
    QTest::newRow("front") << 0.0 << 9 << true << QPointF(70.0, -10.0) << 1.0 << 1.0;
    QTest::newRow("next") << 1.0 << 9 << true << QPointF(235.497, 25.673) << 0.4705 << 1.01;
    QTest::newRow("previous") << -1.0 << 9 << true << QPointF(10.402, 25.673) << 0.4705 << 1.01;
    QTest::newRow("half way to the next") << 0.5 << 9 << true << QPointF(174.450, 7.270) << 0.7023 << 1.01;
    QTest::newRow("three after") << 3.0 << 9 << true << QPointF(296.611, 105.0) << 0.1 << 4.0;
    QTest::newRow("edge of nine") << 4.0 << 9 << true << QPointF(234.684, 142.730) << 0.1 << 4.0;
    // Four of eight is half the way round, so the slide stands straight behind the front one: 160
    // + 200 * 0.1 / 2 = 170, the front's centre.
    QTest::newRow("edge of eight") << 4.0 << 8 << true << QPointF(160.0, 160.0) << 0.1 << 4.0;
    QTest::newRow("two before of five") << -2.0 << 5 << true << QPointF(53.810, 128.090) << 0.1 << 4.0;
    // The limit fits half the visible count in whole numbers: 9 / 2 = 4 still shows offset 4 but
    // not 4.5, and 1 / 2 = 0 leaves nothing but the front slide.
    QTest::newRow("beyond the edge") << 4.5 << 9 << false << QPointF() << 0.0 << 0.0;
    QTest::newRow("one row, next") << 1.0 << 1 << false << QPointF() << 0.0 << 0.0;
    QTest::newRow("one row, front") << 0.0 << 1 << true << QPointF(70.0, -10.0) << 1.0 << 1.0;
}

void TestCoverFlow::layoutAlongTheCurve()
{
    QFETCH(double, offset);
    QFETCH(int, visibleCount);
    QFETCH(bool, shown);
    QFETCH(QPointF, position);
    QFETCH(double, scale);
    QFETCH(double, blurLevel);
    const BlurEffectWidget::SlideGeometry geometry = BlurEffectWidget::slideGeometry(offset, visibleCount);
    QCOMPARE(geometry.shown, shown);
    // A hidden slide's position, scale and blur are of no interest; the zeros in those table rows
    // merely fill the columns.
    if (!shown)
        return;
    // The table is rounded to three decimals for positions and four for scales, so the tolerances
    // are one step coarser than the rounding. On failure the message gives the figure actually
    // computed.
    QVERIFY2(qAbs(geometry.position.x() - position.x()) < 0.01, qPrintable(QString::number(geometry.position.x())));
    QVERIFY2(qAbs(geometry.position.y() - position.y()) < 0.01, qPrintable(QString::number(geometry.position.y())));
    QVERIFY(qAbs(geometry.scale - scale) < 0.0001);
    QCOMPARE(geometry.blurLevel, blurLevel);
}

void TestCoverFlow::visibleSlides_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("visibleCount");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("one row") << 1 << 0.0 << 1 << QList<int>{0};
    QTest::newRow("twenty rows, no wrap-around") << 20 << 0.0 << 9 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("twenty rows at ten") << 20 << 10.0 << 9 << QList<int>{6, 7, 8, 9, 10, 11, 12, 13, 14};
    // Position 10 of 8 rows becomes 2. Half of eight to either side gives -2 to 6, and as the ends
    // do not meet, 0 to 6 remain. In the next row -1 becomes 7, giving 3 to 11 and so 3 to 7.
    QTest::newRow("a position past the end wraps") << 8 << 10.0 << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("a negative position wraps") << 8 << -1.0 << 8 << QList<int>{3, 4, 5, 6, 7};
}

// Slides farther than half the visible count from the position are hidden; the ends of
// the list do not meet.
void TestCoverFlow::visibleSlides()
{
    QFETCH(int, rows);
    QFETCH(double, position);
    QFETCH(int, visibleCount);
    QFETCH(QList<int>, shown);
    build(rows);
    QCOMPARE(m_view->slideItems().size(), rows);
    QCOMPARE(m_view->visibleCount(), visibleCount);
    QCOMPARE(m_view->scene()->sceneRect(), QRectF(0, 0, 360, 270));
    m_view->setIndex(position);
    QList<int> visible;
    for (int slide = 0; slide < rows; ++slide) {
        if (m_view->slideItems().at(slide)->isVisible())
            visible.append(slide);
    }
    QCOMPARE(visible, shown);
    // index() returns the position after wrapping, 2 for a position of 10 set on 8 rows. The
    // positions in the table are whole numbers, so the cast loses nothing and names the slide that
    // must stand in front.
    const int front = int(m_view->index());
    QVERIFY((slidePos(front) - QPointF(70, -10)).manhattanLength() < 1e-6);
    QCOMPARE(m_view->slideItems().at(front)->scale(), 1.0);
}

void TestCoverFlow::emptyModelLeavesTheSceneAlone()
{
    build(0);
    QCOMPARE(m_view->visibleCount(), 0);
    QVERIFY(m_view->slideItems().isEmpty());
    QCOMPARE(m_view->scene()->sceneRect(), QRectF());
    // Without rows there is no count to wrap by, so the position is kept as given, fraction
    // included. This must neither divide by zero nor touch a slide.
    m_view->setIndex(3.5);
    QCOMPARE(m_view->index(), 3.5);
}

// A cover of any shape is scaled into the slide and stands centred on its bottom edge.
void TestCoverFlow::coversStandOnTheBottomEdge()
{
    build({QSize(400, 100), QSize(100, 400)});
    const QImage wide = m_view->slideItems().at(0)->pixmap().toImage();
    QCOMPARE(wide.size(), QSize(200, 200));
    QCOMPARE(wide.pixelColor(0, 199), s_coverColour);
    QCOMPARE(wide.pixelColor(199, 150), s_coverColour);
    QCOMPARE(wide.pixelColor(0, 149).alpha(), 0);
    QCOMPARE(wide.pixelColor(100, 100).alpha(), 0);
    const QImage tall = m_view->slideItems().at(1)->pixmap().toImage();
    QCOMPARE(tall.pixelColor(75, 0), s_coverColour);
    QCOMPARE(tall.pixelColor(124, 199), s_coverColour);
    QCOMPARE(tall.pixelColor(74, 100).alpha(), 0);
    QCOMPARE(tall.pixelColor(125, 100).alpha(), 0);
    QCOMPARE(m_view->slideKeys().at(1), m_dir->path() + QStringLiteral("/P-1.XML"));
}

// A row without a preview and one with a broken preview still get a slide each.
void TestCoverFlow::rowWithoutCoverShowsThePlaceholder()
{
    // Must be written before build(), which loads the pictures. Row 2 gets an invalid size there,
    // so build() does not overwrite the file.
    QVERIFY(TestSupport::writeFile(m_dir->path() + QStringLiteral("/P-2.XML.png"), QByteArrayLiteral("\x89PNG broken")));
    build({QSize(480, 272), QSize(), QSize()});
    QCOMPARE(m_view->slideItems().size(), 3);
    const QImage placeholder = g_App->loadRessourceImage(QStringLiteral("Res/Slider_Window.png"));
    QCOMPARE(placeholder.size(), QSize(200, 200));
    // QImage equality takes the pixel format into account, and a pixmap may hand back another
    // format than it was made from. Both sides are brought to the same one.
    const QImage expected = placeholder.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int slide : {1, 2}) {
        const QImage shown = m_view->slideItems().at(slide)->pixmap().toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }
    QCOMPARE(m_view->slideItems().at(0)->pixmap().toImage().pixelColor(100, 190), s_coverColour);
}

// While no slide passes a neighbour's stored closeness, the stacking values stay as
// they were written.
void TestCoverFlow::stackingIsRewrittenOnlyWhenASlidePasses()
{
    build(20);
    const auto z = [this](int slide) { return m_view->slideItems().at(slide)->zValue(); };
    const auto near = [](double value, double expected) { return qAbs(value - expected) < 0.001; };
    // With 9 visible slides the values written here follow 20 * (1 - 2 * distance / 9): 20 for the
    // front, 7/9 of it one step away, 5/9 two steps away. Slide 5 is hidden at position 0 and has
    // 1.
    QCOMPARE(z(0), 20.0);
    QVERIFY(near(z(1), 20.0 * 7 / 9));
    QCOMPARE(z(5), 1.0);

    // At 0.6 slide 1 is already the nearer one, with a closeness of 8.2/9 against 7.8/9 for slide
    // 0. Neither has passed the value stored for the other, 9/9 and 7/9, so nothing is rewritten
    // yet.
    for (double position : {0.1, 0.6}) {
        m_view->setIndex(position);
        QCOMPARE(z(0), 20.0);
        QVERIFY(near(z(1), 20.0 * 7 / 9));
        QVERIFY(near(z(2), 20.0 * 5 / 9));
    }

    // Slide 0 falls to 6/9, below the 7/9 stored for slide 1, and slide 2 rises to 8/9, above it;
    // both are rewritten. Slide 1 would now also come to 8/9 but keeps its old 7/9. Slide 5 has
    // come into view, 3.5 steps away, and gets 2/9.
    m_view->setIndex(1.5);
    QVERIFY(near(z(0), 20.0 * 6 / 9));
    QVERIFY(near(z(1), 20.0 * 7 / 9));
    QVERIFY(near(z(2), 20.0 * 8 / 9));
    QVERIFY(near(z(5), 20.0 * 2 / 9));
}

void TestCoverFlow::blurAndOpacity_data()
{
    QTest::addColumn<double>("baseLine");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("opacity");
    QTest::newRow("front") << 1.0 << 1.0 << 1.0;
    QTest::newRow("just behind the front") << 1.01 << 1.01 << 1.0;
    QTest::newRow("middle") << 2.0 << 2.0 << 0.8152;
    QTest::newRow("side") << 4.0 << 4.0 << 0.3981;
    // Past 4 the radius stays at 4 while the opacity drops to nothing, so the two limits have to
    // be checked separately.
    QTest::newRow("beyond the side") << 5.0 << 4.0 << 0.0;
}

void TestCoverFlow::blurAndOpacity()
{
    QFETCH(double, baseLine);
    QFETCH(double, radius);
    QFETCH(double, opacity);
    QGraphicsPixmapItem item;
    // The effect is not installed on the item, which would otherwise take ownership and delete it.
    // Declared second, it is destroyed before the item it was given.
    BlurEffect effect(&item);
    effect.setBaseLine(baseLine);
    QCOMPARE(effect.blurRadius(), radius);
    QVERIFY2(qAbs(BlurEffect::opacityFor(baseLine) - opacity) < 0.0001, qPrintable(QString::number(BlurEffect::opacityFor(baseLine))));
}

// A slide at the side of the curve is drawn at about 40 % over the background, the
// front slide opaque; the picture of a whole flow is left for a look.
void TestCoverFlow::farSlideIsDrawnTranslucent()
{
    build(8);
    // The static_cast relies on the view having installed a BlurEffect on these slides. With 8
    // rows and position 0, slide 4 is the farthest one shown, with the blur level 4.0 of the
    // layout table.
    QCOMPARE(static_cast<BlurEffect*>(m_view->slideItems().at(0)->graphicsEffect())->baseLine(), 1.0);
    QCOMPARE(static_cast<BlurEffect*>(m_view->slideItems().at(4)->graphicsEffect())->baseLine(), 4.0);
    QImage flow(360, 270, QImage::Format_RGB32);
    flow.fill(Qt::black);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&flow);
        m_view->scene()->render(&painter, flow.rect(), m_view->scene()->sceneRect());
    }
    QVERIFY(flow.save(OvConfTest::artifactFolder("coverflow") + QStringLiteral("/eight_rows.png")));

    for (double baseLine : {1.0, 4.0}) {
        QGraphicsScene scene(0, 0, 200, 200);
        QPixmap cover(200, 200);
        cover.fill(s_coverColour);
        // The scene owns the item and the item takes over the effect, so neither is deleted here.
        QGraphicsPixmapItem* item = scene.addPixmap(cover);
        auto* effect = new BlurEffect(item);
        effect->setBaseLine(baseLine);
        item->setGraphicsEffect(effect);
        QImage shot(200, 200, QImage::Format_RGB32);
        shot.fill(Qt::black);
        {
            QPainter painter(&shot);
            scene.render(&painter);
        }
        // Over black an opaque colour is simply multiplied by the opacity: 160 for the front and
        // 160 * 0.3981 = 63.7 at the side. The pixel read is 100 away from each edge, out of the
        // reach of a blur radius of 4, so opacity alone decides its value.
        const double expected = s_coverColour.green() * BlurEffect::opacityFor(baseLine);
        const QColor middle = shot.pixelColor(100, 100);
        QVERIFY2(qAbs(middle.green() - expected) <= 2, qPrintable(middle.name()));
    }
}

void TestCoverFlow::blurLooksLikeTheStandardBlur_data()
{
    QTest::addColumn<double>("baseLine");
    QTest::addColumn<double>("scale");
    QTest::newRow("front") << 1.0 << 1.0;
    QTest::newRow("light") << 1.5 << 1.0;
    QTest::newRow("strong") << 3.0 << 1.0;
    QTest::newRow("strong, shrunk") << 3.0 << 0.5;
    QTest::newRow("side, shrunk") << 4.0 << 0.25;
}

// A slide blurred on screen looks like the standard blur of the unshrunk slide drawn at
// the same opacity: sharp in front, softened alike towards the sides.
void TestCoverFlow::blurLooksLikeTheStandardBlur()
{
    QFETCH(double, baseLine);
    QFETCH(double, scale);
    QImage cover(200, 200, QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::transparent);
    {
        // Ten bars of different hues, each 11 pixels shorter than the last, all reaching down to
        // the bottom: the top at 60 + 11 * bar and the height of 140 - 11 * bar add up to 200.
        QPainter painter(&cover);
        for (int bar = 0; bar < 10; ++bar)
            painter.fillRect(QRect(bar * 20, 60 + bar * 11, 12, 140 - bar * 11), QColor::fromHsv(bar * 30, 220, 240));
    }
    // Takes ownership of the effect: the item deletes it when the scene goes at the end of the
    // call, so an effect can be rendered once and its pointer must not be used afterwards. The
    // margin of 20 around the cover gives the blur room to spread and puts the item's origin at
    // pixel (20, 20).
    const auto render = [&](QGraphicsEffect* effect) {
        QGraphicsScene scene(-20, -20, 240, 240);
        QGraphicsPixmapItem* item = scene.addPixmap(QPixmap::fromImage(cover));
        item->setScale(scale);
        item->setGraphicsEffect(effect);
        QImage shot(240, 240, QImage::Format_RGB32);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        scene.render(&painter);
        return shot;
    };
    // Serves the constructor alone; the effect is installed on the item inside render(). Declared
    // out here, it outlives the effect.
    QGraphicsPixmapItem owner;
    auto* ours = new BlurEffect(&owner);
    ours->setBaseLine(baseLine);
    auto* standard = new QGraphicsBlurEffect;
    standard->setBlurRadius(BlurEffect::radiusFor(baseLine));
    const QImage drawn = render(ours);
    const QImage standardBlur = render(standard);
    QVERIFY(drawn.save(OvConfTest::artifactFolder("coverflow") + QStringLiteral("/blur_%1.png").arg(QTest::currentDataTag())));
    // The standard blur over black, at the opacity of the base line.
    const double opacity = BlurEffect::opacityFor(baseLine);
    // Mean difference per colour channel over 240 * 240 * 3 = 172800 values. The standard blur was
    // drawn at full strength, so its channels are multiplied by the opacity here, whereas ours
    // already carry it from drawing.
    double difference = 0.0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = standardBlur.pixel(x, y);
            difference += qAbs(qRed(a) - opacity * qRed(b)) + qAbs(qGreen(a) - opacity * qGreen(b))
                + qAbs(qBlue(a) - opacity * qBlue(b));
        }
    difference /= 3.0 * drawn.width() * drawn.height();
    QVERIFY2(difference < 1.5, qPrintable(QString::number(difference)));
    // The blur reaches past the bars' edges; in front the edges stay sharp.
    const int edge = int(60 * scale) - 3 + 20;
    QCOMPARE(drawn.pixelColor(20 + int(5 * scale), edge).value() > 0, baseLine > 1.0);
}

// 500 ms and 200 ms for each step of the square root of the distance.
void TestCoverFlow::durationFollowsTheDistance()
{
    build(8);
    MyPropertyAnimation& animation = m_view->animation();
    QCOMPARE(animation.duration(), 700);
    // The first change is run to its end so that the view rests at row 0 and the next distance is
    // known.
    makeCurrent(0);
    finishAnimation();
    makeCurrent(1);
    QCOMPARE(animation.duration(), 700);
    QCOMPARE(animation.state(), QAbstractAnimation::Running);
    finishAnimation();
    QCOMPARE(m_view->index(), 1.0);
    // From 1 to 5 the distance is 4, giving 500 + 200 * 2 = 900. The later step from 5 to 7 gives
    // 500 + int(282.8) = 782, as the fraction is cut off.
    makeCurrent(5);
    QCOMPARE(animation.duration(), 900);
    animation.setCurrentTime(450);
    QVERIFY(m_view->index() > 1.0 && m_view->index() < 5.0);
    QVERIFY(m_view->slideItems().at(3)->isVisible());
    finishAnimation();
    QCOMPARE(m_view->index(), 5.0);
    QVERIFY((slidePos(5) - QPointF(70, -10)).manhattanLength() < 1e-6);
    makeCurrent(7);
    QCOMPARE(animation.duration(), 500 + int(200 * std::sqrt(2.0)));
}

// Turning back while the row slides stops it and starts towards the new row from where
// it stands.
void TestCoverFlow::changeOfDirectionRetargets()
{
    build(8);
    MyPropertyAnimation& animation = m_view->animation();
    makeCurrent(0);
    finishAnimation();
    makeCurrent(5);
    animation.setCurrentTime(450);
    // Kept to show below that the new run begins exactly here, without a jump.
    const double reached = m_view->index();
    makeCurrent(3);
    QCOMPARE(animation.state(), QAbstractAnimation::Running);
    QCOMPARE(animation.endValue().toDouble(), 3.0);
    // 782 ms, the figure for a distance of two rows.
    QCOMPARE(animation.duration(), 500 + int(200 * std::sqrt(2.0)));
    QCOMPARE(m_view->pendingTarget(), -1);
    // Time 0 puts the animation back on its start value, which makes it readable through index().
    animation.setCurrentTime(0);
    QCOMPARE(m_view->index(), reached);
    finishAnimation();
    QCOMPARE(m_view->index(), 3.0);
}

// Further rows in the same direction wait; only the newest is kept and run next.
void TestCoverFlow::quickChangesKeepOnlyTheLastTarget()
{
    build(8);
    MyPropertyAnimation& animation = m_view->animation();
    makeCurrent(0);
    finishAnimation();
    makeCurrent(1);
    // Row 1 is already being approached, so rows 2 to 4 leave its end value alone and replace one
    // another as the waiting target.
    makeCurrent(2);
    makeCurrent(3);
    makeCurrent(4);
    QCOMPARE(animation.endValue().toDouble(), 1.0);
    QCOMPARE(m_view->pendingTarget(), 4);
    finishAnimation();
    QCOMPARE(animation.state(), QAbstractAnimation::Running);
    QCOMPARE(animation.endValue().toDouble(), 4.0);
    QCOMPARE(m_view->pendingTarget(), -1);
    finishAnimation();
    QCOMPARE(m_view->index(), 4.0);
    QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
}

void TestCoverFlow::pressBesideTheMiddle_data()
{
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("fromMiddle");
    QTest::addColumn<int>("expectedRow");
    // Up to and including 20 pixels from the middle a press changes nothing; from 21 it moves one
    // row, however far out it lands. At the first and last row it stops instead of going round.
    QTest::newRow("middle") << 2 << 0 << 2;
    QTest::newRow("20 right") << 2 << 20 << 2;
    QTest::newRow("20 left") << 2 << -20 << 2;
    QTest::newRow("21 right") << 2 << 21 << 3;
    QTest::newRow("21 left") << 2 << -21 << 1;
    QTest::newRow("far right on the last row") << 4 << 150 << 4;
    QTest::newRow("far left on the first row") << 0 << -150 << 0;
}

void TestCoverFlow::pressBesideTheMiddle()
{
    QFETCH(int, currentRow);
    QFETCH(int, fromMiddle);
    QFETCH(int, expectedRow);
    build(5);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // The animation is left running, so the step is counted from the selection's current row and
    // not from where the slides happen to be.
    makeCurrent(currentRow);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(m_view->width() / 2 + fromMiddle, 100));
    QCOMPARE(m_selection->currentIndex().row(), expectedRow);
}

QUILLON_TEST(TestCoverFlow)
#include "tst_coverflow.moc"
