#pragma once

#include <QColor>
#include <QPointF>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QString>

class CInstrumentWidget;
class MyCloseButton;

// The transparent, checkable frame over one instrument on the raster editor: selects the
// instrument, moves it, resizes it from any edge or corner, and offers a close button.
// While dragging it snaps to the raster and shows an invalid place in red; the release
// sends the new raster rectangle to the plug-in or springs back. The frames of one
// editor are siblings, so at most one is checked.
class InstrumentButton : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(bool propertyIsValidRect READ getIsValidRect WRITE setIsValidRect)

public:
    // The zone a press starts a drag in.
    enum enMouseBehavior {
        None = -1,
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        Right = 3,
        BottomRight = 4,
        Bottom = 5,
        BottomLeft = 6,
        Left = 7,
        Move = 8,
        OnCloseButton = 9,
    };

    InstrumentButton(const QString& instrumentName, const QString& groupName, const QColor& color,
                     const QRect& margin, CInstrumentWidget* editor);
    ~InstrumentButton() override;

    // Places the frame around the instrument's pixel rectangle.
    void setInstrumentPosition(const QRect& instrument);
    void setInstrumentRasterPosition(const QRect& raster) { rasterRect = raster; }
    QRect getRasterRect() const { return rasterRect; }
    void setInstrumentMinSize(const QSize& size) { minSize = size; }
    void setInstrumentDefaultSize(const QSize& size) { defaultSize = size; }
    QString getGroupName() const { return groupName; }
    QString getInstrumentName() const { return instrumentName; }
    QColor getGroupColor() const { return groupColor; }
    void setIsValidRect(const bool& valid) { isValidRect = valid; }
    bool getIsValidRect() const { return isValidRect; }
    enMouseBehavior getMouseBehavior() const { return mouseBehavior; }
    MyCloseButton* getCloseButton() const { return closeButton; }

    // The frame's rectangle in the editor's coordinates, margin included.
    QRect getInnerRect() const;
    using QWidget::mapToGlobal;
    // r's top-left corner mapped from frame to global coordinates, r's size kept.
    QRect mapToGlobal(const QRect& r) const;
    // r's top-left corner mapped from global to editor coordinates, r's size kept.
    QRect mapFromGlobalToParent(const QRect& r) const;
    // The editor's conversion; true without touching the outputs when there is no editor.
    bool convertPixelToRaster(QRect pixel, QRect* raster, QRect* snapped) const;

    enMouseBehavior findMouseBehavior(const QPoint& globalPoint) const;
    void setMouseCursor(enMouseBehavior behavior);
    void moveInstrument(const QPoint& globalPoint);
    // Snaps r to the raster; keep bit 1 keeps pressRect's width, bit 2 its height, held
    // inside the editor's right and bottom edges.
    QRect verifyInstrumentRect(const QRect& r, const QRect& pressRect, int keep) const;
    // Sends a valid new place to the plug-in, else springs back to the place at the press.
    void updateInstrumentSize();

signals:
    void instrumentSelectionChanged();
    void doubleClicked();

public slots:
    void onButtonDown();
    void onToggle(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The whole frame is the button, whatever the style makes of its indicator and text.
    bool hitButton(const QPoint& position) const override;
    // A click selects the frame and never deselects it: a radio button alone in its
    // parent would otherwise uncheck itself, leaving its close button shown.
    void nextCheckState() override;

private:
    void placeCloseButton();

    QPointF closeButtonOffset{3.0, 4.5};
    QString instrumentName;
    QString groupName;
    QColor groupColor;
    CInstrumentWidget* editor = nullptr;
    enMouseBehavior mouseBehavior = None;
    QPoint pressPoint;
    QRect pressRect;
    QRect rasterRect;
    QSize minSize;
    QSize defaultSize;
    QRect margin;
    MyCloseButton* closeButton = nullptr;
    bool isValidRect = true;
};
