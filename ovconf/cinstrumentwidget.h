#pragma once

#include <QWidget>

// The host widget of the instrument view (slot 0) as far as it is built: it holds the
// view and answers the default-preset question. The raster editor with its instrument
// frames comes later; until then its operations do nothing.
class CInstrumentWidget : public QWidget
{
    Q_OBJECT

public:
    // Registers itself with the host as the home of the instrument view.
    explicit CInstrumentWidget(QWidget* parent);
    // Empties slot 0: the view dies with its host.
    ~CInstrumentWidget() override;

    // True while the plug-in reports the default preset.
    bool isDefaultPreset() const;
    // Frames are not built yet: nothing to show, hide, count or remove.
    void showInstruments(QWidget* menuWidget);
    void hideInstruments();
    bool removeInstrument();
    int getNumberOfInstruments() const;
    // Gives the instrument view this widget's size.
    void ChangeDestinationWidgetSize();
    // The raster grid is not read yet.
    void readRasterArray();

signals:
    void doubleClicked();
};
