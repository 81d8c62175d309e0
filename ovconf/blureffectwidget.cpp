/*
 * Builds one slide per row of a cover model and moves the slides along a curve until the current
 * row stands in front. initPictures creates the slides, and setIndex then places them for one
 * fractional position. A press only changes the selection; the selection model reports back to
 * currentChanged, which starts the animation, whose steps call setIndex through the property.
 * m_slideItems, m_slideKeys and the numbers in m_stackingMap belong together, so clearSlides
 * empties all three.
 */
#include "ovconf/blureffectwidget.h"

#include "ovconf/blureffect.h"
#include "ovconf/coverlistmodel.h"
#include "ovconf/ovconfapp.h"

#include <QAbstractItemModel>
#include <QEasingCurve>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// The entry's file, the key that finds a row's slide.
constexpr int s_slideKeyRole = 39;
constexpr int s_maxVisibleCount = 9;
const QRectF s_sceneRect(0, 0, 360, 270);
constexpr int s_firstDurationMs = 700;
// Presses this close to the middle, in pixels, move nothing.
constexpr int s_pressDeadZone = 20;
// The middle of the front slide, and how far the sides reach from it, in scene pixels.
constexpr double s_pathCentreX = 170.0;
constexpr double s_pathReach = 150.0;
const QString s_placeholder = QStringLiteral("Res/Slider_Window.png");

// The position brought into [0, count); a count of 0 leaves it as it is.
double modulus(double position, int count)
{
    if (count == 0)
        return position;
    if (!std::isfinite(position))
        return 0.0;
    // fmod keeps the sign of the position, so a negative remainder is moved up by one count: with
    // 5 slides -1 gives 4, and 6.5 gives 1.5.
    const double wrapped = std::fmod(position, double(count));
    return wrapped < 0.0 ? wrapped + count : wrapped;
}

// The cover scaled into the slide, standing centred on its bottom edge. Premultiplied
// ARGB is the format Qt scales smoothly at speed.
QImage standingCover(const QImage& cover)
{
    const QSize slide = BlurEffectWidget::slideSize();
    const QImage scaled = cover.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(slide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Works out the size the scaling gave, in order to place the cover: 400 x 300 in a 200 x 200
    // slide has the factor 0.5, so it becomes 200 x 150 and is drawn at (0, 50).
    const double factor = std::min(double(slide.width()) / cover.width(), double(slide.height()) / cover.height());
    const double width = cover.width() * factor;
    const double height = cover.height() * factor;
    QImage image(slide, scaled.format());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(int((slide.width() - width) / 2), int(slide.height() - height), scaled);
    return image;
}

} // namespace

BlurEffectWidget::BlurEffectWidget(QWidget* parent)
    : QGraphicsView(parent)
    , m_scene(this)
    , m_animation(this, QByteArrayLiteral("index"))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScene(&m_scene);
    connect(&m_animation, &MyPropertyAnimation::signalUpdateState, this, &BlurEffectWidget::updateState);
    m_animation.setDuration(s_firstDurationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutSine);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

BlurEffectWidget::~BlurEffectWidget()
{
    clearSlides();
}

void BlurEffectWidget::setSelectionModel(QItemSelectionModel* selectionModel)
{
    m_selectionModel = selectionModel;
    if (selectionModel)
        connect(selectionModel, &QItemSelectionModel::currentChanged, this, &BlurEffectWidget::currentChanged,
                Qt::UniqueConnection);
}

QModelIndex BlurEffectWidget::currentIndex() const
{
    return m_selectionModel ? m_selectionModel->currentIndex() : QModelIndex();
}

QModelIndex BlurEffectWidget::rootIndex() const
{
    return m_model ? m_model->index(0, 0) : QModelIndex();
}

// A pending target would restart the animation as it stops; the slides it aims at go.
void BlurEffectWidget::clearSlides()
{
    m_pendingTarget = -1;
    m_animation.stop();
    for (QGraphicsPixmapItem* item : std::as_const(m_slideItems)) {
        item->hide();
        m_scene.removeItem(item);
        delete item;
    }
    m_slideItems.clear();
    m_slideKeys.clear();
    m_stackingMap.clear();
}

void BlurEffectWidget::initPictures(bool)
{
    clearSlides();
    if (!m_model)
        return;
    const QModelIndex root = rootIndex();
    const int rows = root.isValid() ? m_model->rowCount(root) : 0;
    for (int row = 0; row < rows; ++row)
        setSlidePicture(row);
    // Has to be set before setIndex, which passes it to slideGeometry; with a count of 0 no slide
    // is shown.
    m_visibleCount = std::min(rows, s_maxVisibleCount);
    if (rows == 0)
        return;
    m_scene.setSceneRect(s_sceneRect);
    setIndex(0);
}

// Appends item and key together, so that one slide number serves both lists. A row without a cover
// still gets a slide, with the placeholder or even an empty picture, so that later rows keep their
// numbers.
void BlurEffectWidget::setSlidePicture(int row, bool, QModelIndex*)
{
    const QModelIndex index = m_model ? m_model->index(row, 0) : QModelIndex();
    if (!index.isValid())
        return;
    const QImage cover = index.data(CoverListModel::CoverRole).value<QImage>();
    QImage image;
    if (!cover.isNull())
        image = standingCover(cover);
    else if (g_App)
        image = g_App->loadRessourceImage(s_placeholder);
    QPixmap pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(slideSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QGraphicsPixmapItem* item = m_scene.addPixmap(pixmap);
    // setIndex casts each item's effect to BlurEffect without a check, so no slide may go without
    // one.
    item->setGraphicsEffect(new BlurEffect(item));
    item->setZValue(1);
    m_slideItems.append(item);
    m_slideKeys.append(index.data(s_slideKeyRole).toString());
}

BlurEffectWidget::SlideGeometry BlurEffectWidget::slideGeometry(double offset, int visibleCount)
{
    SlideGeometry geometry;
    // The halving is an integer division: of 9 visible slides, those up to 4 places to either side
    // are shown.
    if (visibleCount <= 0 || std::abs(offset) > visibleCount / 2)
        return geometry;
    const double cycle = offset / visibleCount;
    const double closeness = 1.0 - std::abs(2.0 * (cycle - std::floor(0.5 + cycle)));
    const double angle = M_PI + offset * 2.0 * M_PI / visibleCount;
    // pow gives NaN for a negative base and a fractional exponent, so the sign is taken out and
    // put back here. Offset 1 of 9 has a negative sine and ends up about 113 pixels to the right
    // of the middle.
    const double side = std::sin(angle) > 0.0 ? 1.0 : -1.0;
    const double horizontal = side * -s_pathReach * std::pow(std::abs(std::sin(angle)), 0.65);
    const double vertical = 10.0 * std::cos(angle) + s_pathReach * (1.0 - closeness);
    const double scale = std::clamp(std::pow(closeness, 3.0), 0.1, 1.0);
    const double halfSlideWidth = slideSize().width() / 2.0;
    geometry.shown = true;
    geometry.closeness = closeness;
    geometry.scale = scale;
    // Scaling leaves the item's top left corner in place, so half the scaled width is taken off to
    // centre the slide on the path.
    geometry.position = QPointF(horizontal + s_pathCentreX - halfSlideWidth * scale, vertical);
    // The front slide gets 1 and is drawn sharp. The others start at 1.01, which BlurEffect blurs
    // but still draws opaque, and end at 4: offsets 1, 2 and 4 of 9 give 1.01, about 2.7 and 4.
    geometry.blurLevel = closeness == 1.0 ? 1.0 : std::clamp(16.0 * std::pow(1.0 - closeness, 2.2), 1.01, 4.0);
    return geometry;
}

void BlurEffectWidget::setIndex(qreal position)
{
    const int count = int(m_slideItems.size());
    m_index = modulus(position, count);
    for (int i = 0; i < count; ++i) {
        QGraphicsPixmapItem* item = m_slideItems.at(i);
        const SlideGeometry geometry = slideGeometry(i - m_index, m_visibleCount);
        if (!geometry.shown) {
            item->hide();
            continue;
        }
        if (!item->isVisible())
            item->show();
        item->setScale(geometry.scale);
        updateStackingMap(float(geometry.closeness), i);
        item->setPos(geometry.position);
        static_cast<BlurEffect*>(item->graphicsEffect())->setBaseLine(geometry.blurLevel);
    }
    updateZOrder();
    m_scene.update();
}

// A slide is sorted anew only when it has passed a neighbour.
void BlurEffectWidget::updateStackingMap(float closeness, int slide)
{
    const auto entry = std::find_if(m_stackingMap.begin(), m_stackingMap.end(),
                                    [slide](const auto& pair) { return pair.second == slide; });
    if (entry != m_stackingMap.end()) {
        const auto next = std::next(entry);
        const bool passedNext = next != m_stackingMap.end() && next->first < closeness;
        const bool passedPrevious = entry != m_stackingMap.begin() && std::prev(entry)->first > closeness;
        if (!passedNext && !passedPrevious)
            return;
        // A map key cannot change in place, so the entry is taken out and put in again. Equal keys
        // are normal, hence the multimap: at position 4, slides 3 and 5 are equally close.
        m_stackingMap.erase(entry);
    }
    m_stackingMap.emplace(closeness, slide);
    m_stackingDirty = true;
}

void BlurEffectWidget::updateZOrder()
{
    if (!m_stackingDirty)
        return;
    const float count = float(m_slideItems.size());
    for (const auto& [closeness, slide] : m_stackingMap)
        m_slideItems.at(slide)->setZValue(count * closeness);
    m_stackingDirty = false;
}

void BlurEffectWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!current.isValid())
        return;
    const bool forward = current.row() > previous.row();
    const int distance = std::abs(current.row() - previous.row());
    // A change of direction does not wait for the running move to end. Stopping calls updateState,
    // which starts a pending target if there is one; the new target then waits its turn below.
    if (m_animation.state() == QAbstractAnimation::Running && forward != m_movingForward)
        m_animation.stop();
    // The time grows with the square root of the distance: 1 row takes 700 ms, 4 rows 900 ms, 9
    // rows 1100 ms.
    m_animation.setDuration(int(500.0 + 200.0 * std::sqrt(double(distance))));
    const int target = int(m_slideKeys.indexOf(current.data(s_slideKeyRole).toString()));
    if (m_animation.state() == QAbstractAnimation::Stopped) {
        m_animation.setEndValue(qreal(target));
        m_animation.start();
    } else {
        m_pendingTarget = target;
    }
    m_movingForward = forward;
}

void BlurEffectWidget::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State)
{
    if (newState != QAbstractAnimation::Stopped || m_pendingTarget < 0)
        return;
    m_animation.setEndValue(qreal(m_pendingTarget));
    // Starting reports Running to this same slot, which returns at the check above. The target is
    // cleared afterwards, so that the next stop does not run it again.
    m_animation.start();
    m_pendingTarget = -1;
}

void BlurEffectWidget::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex current = currentIndex();
    if (!m_model || !current.isValid() || current.row() < 0)
        return;
    const double fromMiddle = event->position().x() - width() / 2;
    QModelIndex taken;
    if (fromMiddle > s_pressDeadZone)
        taken = m_model->index(current.row() + 1, 0);
    else if (fromMiddle < -s_pressDeadZone)
        taken = m_model->index(current.row() - 1, 0);
    // Also invalid before the first row, after the last one and near the middle: in a view 360
    // pixels wide x = 200 moves nothing, while x = 201 takes the next row.
    if (!taken.isValid())
        return;
    m_selectionModel->setCurrentIndex(taken, QItemSelectionModel::ClearAndSelect);
    event->accept();
}
