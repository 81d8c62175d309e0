#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

class InstrumentButton;
class QDataStream;
class QLabel;

// The host widget of the instrument view (slot 0) and the raster layout editor over it:
// one transparent frame per instrument to select, move, resize and delete it, and the
// drop target of the list views. Geometry towards the plug-in is in raster cells,
// inside the editor in its own pixels. GUI thread only.
class CInstrumentWidget : public QWidget
{
    Q_OBJECT

public:
    // Registers itself with the host as the home of the instrument view.
    explicit CInstrumentWidget(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    // Empties slot 0: the view dies with its host.
    ~CInstrumentWidget() override;

    // Reads the cell sizes of both raster axes from the plug-in.
    void readRasterArray();
    std::vector<double>* getRasterVectorWidth() { return &rasterWidths; }
    std::vector<double>* getRasterVectorHeight() { return &rasterHeights; }
    // Gives the instrument view this widget's size.
    void ChangeDestinationWidgetSize();

    // Rebuilds the frames from the plug-in's positions; with a menu widget, a frame's
    // selection opens the instrument's settings there.
    void showInstruments(QWidget* menuWidget);
    void hideInstruments();
    // Gives the frames the plug-in's current rectangles.
    void updateInstrumentPositions();
    int getNumberOfInstruments() const { return int(frames.size()); }
    const std::vector<InstrumentButton*>& getFrames() const { return frames; }

    // Pixels to raster cells by the average cell size: the rounded cell rectangle and
    // the pixel rectangle it occupies. False, with empty results, while a raster table
    // is empty.
    bool convertPixelToRaster(QRect pixel, QRect* raster, QRect* snapped) const;
    // The snap search: the candidate with every frame it touches cut out, null when less
    // than 90 % of the minimum size is left.
    QRect findRect(QRect candidate, QSize minimumSize, QPoint) const;
    // Cuts the obstacle out of the candidate, keeping the larger remainder.
    QRect SubtrackRect(const QRect& candidate, const QRect& obstacle) const;
    // Runs the snap search for a dragged instrument and places the snap label; true when
    // a place was found.
    bool drawSnapWidget(QDataStream& payload, QPoint position);
    // Adds the dropped instrument kind where the last drag move found a place.
    bool addInstrument(QDataStream& payload);
    QRect getSnapRect() const { return snapRect; }
    QLabel* getSnapLabel() const { return snapLabel; }

    // The validity tests of a frame being moved or resized.
    bool isOverlappingRaster(InstrumentButton* frame, const QRect& raster) const;
    bool isInstrumentMinSize(InstrumentButton* frame, const QRect& raster) const;

    // Clicks the checked frame (true) or else the first one (false).
    bool ensureLastSelected();
    // Removes the checked frame's instrument, or the only frame's.
    bool removeInstrument();
    // True while the plug-in reports the default preset.
    bool isDefaultPreset() const;

signals:
    void doubleClicked();

public slots:
    bool removeInstrumentSlot(bool);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void readRasterAxis(bool horizontal, std::vector<double>& sizes, double& total);
    bool dropPreset(const QByteArray& bytes);
    bool dropInstrument(const QByteArray& bytes);

    std::vector<InstrumentButton*> frames;
    std::vector<double> rasterWidths;
    std::vector<double> rasterHeights;
    double rasterWidth = 0.0;
    double rasterHeight = 0.0;
    QLabel* snapLabel = nullptr;
    QRect snapRect;
};
