#pragma once

#include "ovconf/mypropertyanimation.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QModelIndex>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <map>

class QAbstractItemModel;
class QGraphicsPixmapItem;
class QItemSelectionModel;

// The cover flow of a cover-list page: one slide per row of the page's model on a
// curved path, the current one large and sharp in front. One animation drives the
// fractional position "index", from which every slide's place, size, stacking, blur
// and opacity follow. Shares the page's model and selection model with its list and
// owns neither. GUI thread only.
class BlurEffectWidget : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(qreal index READ index WRITE setIndex)

public:
    // Where a slide stands at an offset from the position, the visible count given.
    struct SlideGeometry
    {
        bool shown = false;
        // 1 in front, 0 at half the visible count away.
        double closeness = 0.0;
        QPointF position;
        double scale = 0.0;
        double blurLevel = 0.0;
    };

    explicit BlurEffectWidget(QWidget* parent = nullptr);
    ~BlurEffectWidget() override;

    void setModel(QAbstractItemModel* model) { m_model = model; }
    QAbstractItemModel* model() const { return m_model; }
    void setSelectionModel(QItemSelectionModel* selectionModel);
    // Invalid without a selection model.
    QModelIndex currentIndex() const;
    // Row 0 of the model; invalid without a model.
    QModelIndex rootIndex() const;

    qreal index() const { return m_index; }
    // Lays the slides out for a position, brought into the range of the slides.
    void setIndex(qreal position);

    // Rebuilds every slide from the model; the flag is not used.
    void initPictures(bool flag);
    // Appends the slide of a model row; the flag and the index are not used.
    void setSlidePicture(int row, bool flag = false, QModelIndex* index = nullptr);
    static QSize slideSize() { return QSize(200, 200); }
    static SlideGeometry slideGeometry(double offset, int visibleCount);

    QList<QGraphicsPixmapItem*> slideItems() const { return m_slideItems; }
    QStringList slideKeys() const { return m_slideKeys; }
    int visibleCount() const { return m_visibleCount; }
    int pendingTarget() const { return m_pendingTarget; }
    MyPropertyAnimation& animation() { return m_animation; }

public slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

protected:
    // Beside the middle, a press makes the neighbouring row current.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void clearSlides();
    void updateStackingMap(float closeness, int slide);
    void updateZOrder();

    QList<QGraphicsPixmapItem*> m_slideItems;
    QStringList m_slideKeys;
    // Closeness to the front to slide number: the order in which slides are stacked.
    std::multimap<float, int> m_stackingMap;
    QGraphicsScene m_scene;
    qreal m_index = 0.0;
    MyPropertyAnimation m_animation;
    QPointer<QAbstractItemModel> m_model;
    QPointer<QItemSelectionModel> m_selectionModel;
    bool m_stackingDirty = false;
    bool m_movingForward = false;
    int m_visibleCount = 0;
    int m_pendingTarget = -1;
};
