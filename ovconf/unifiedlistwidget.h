#pragma once

#include <QListView>
#include <QRect>
#include <QString>

class QDrag;
class QMimeData;
class QPixmap;

// The two drag payloads: a preset (picture, preset file) and an instrument kind (picture,
// internal name, group, default size, minimum size, horizontal flag). Streams of both
// sides use QDataStream::Qt_4_8.
extern const QString g_presetMimeType;
extern const QString g_instrumentMimeType;

// Where the delegate last drew the remove cross, in the list viewport's coordinates.
extern QRect g_RemoveButtonRect;
// The drag in progress while its event loop runs, null otherwise.
extern QDrag* g_drag;

// Scales the picture into rect keeping its aspect ratio, gives every pixel the alpha,
// and makes it the drag's picture (g_drag's for a null drag) with the hot spot in the
// middle; true.
bool setDragPixmap(QDrag* drag, QPixmap& picture, QRect rect, int alpha);

// The list view of both cover-list pages and the configurator's only drag source: a
// preset or an instrument kind is dragged from it onto the raster editor. In a preset
// list it paints the loaded preset, edits names in place and offers the remove cross of
// the selected row. GUI thread only.
class UnifiedListWidget : public QListView
{
    Q_OBJECT

public:
    UnifiedListWidget(QWidget* parent, bool presetList);

    // Builds the index's payload and runs the drag.
    void startCommonDrag(const QModelIndex& index);
    // The payload of an index: the MIME data (empty for a list of another kind or an
    // invalid index; null when a model value does not convert), the drag picture and
    // its alpha.
    QMimeData* createPayload(const QModelIndex& index, QPixmap* picture, int* alpha) const;
    void initSize() {}
    QString currentGroupName() const { return m_currentGroupName; }
    bool isPresetList() const { return m_presetList; }

signals:
    void removeCurrentItem();

public slots:
    void setCurrentGroupName(QString name);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QString m_currentGroupName;
    bool m_presetList = false;
};
