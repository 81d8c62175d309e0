#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/numericattribute.h"

#include <QImage>
#include <QString>

class InstrumentGroup;

// The border drawn around every element inside its cells and the group-title strip
// above it, in pixels.
constexpr int g_instrumentBorderWidth = 8;
constexpr int g_instrumentTitleHeight = 15;

// Which of its two forms a rotatable element shows; None for an element with one form.
enum InstrumentRotation : int {
    InstrumentRotationNone = 0,
    InstrumentRotationHorizontal = 1,
    InstrumentRotationVertical = 2,
};

// Everything that can be placed on the instrument screen: instruments and the button
// blocks of instruments. It holds the element's raster cells, an optional pixel
// rectangle, its visibility and its sizes in cells. GUI thread only.
class InstrumentBase : public Data
{
public:
    // The group is not owned and may be null.
    explicit InstrumentBase(InstrumentGroup* group);
    ~InstrumentBase() override;

    virtual QString getLabel() = 0;
    // The smallest usable content size in pixels, without border and title strip.
    virtual int getMinPixelWidth() = 0;
    virtual int getMinPixelHeight() = 0;
    virtual int getDefaultPixelWidth();
    virtual int getDefaultPixelHeight();
    // The element's icon, relative to the application's folder ("../icons/x.png").
    virtual QString getIconFilename() = 0;
    // An info instrument gets no group-title strip.
    virtual bool isInfoInstrument();
    virtual InstrumentRotation getInstrumentRotation();
    virtual void setInstrumentRotation(InstrumentRotation rotation);

    InstrumentGroup* getInstrumentGroup() const { return group; }

    bool isVisible() const { return visible.isValue(); }
    void setVisible(bool value) { visible.setValue(value); }

    // Stored unchecked: the ranges only bound the menu editors.
    int getRasterX0() const { return rasterX0.getValue(); }
    int getRasterY0() const { return rasterY0.getValue(); }
    int getRasterWidth() const { return rasterWidth.getValue(); }
    int getRasterHeight() const { return rasterHeight.getValue(); }
    void setRasterX0(int value) { rasterX0.setValue(value); }
    void setRasterY0(int value) { rasterY0.setValue(value); }
    void setRasterWidth(int value) { rasterWidth.setValue(value); }
    void setRasterHeight(int value) { rasterHeight.setValue(value); }

    // A rectangle that replaces the cells when both sizes are non-zero; only a preset sets it.
    int getPixelX0() const { return pixelX0.getValue(); }
    int getPixelY0() const { return pixelY0.getValue(); }
    int getPixelWidth() const { return pixelWidth.getValue(); }
    int getPixelHeight() const { return pixelHeight.getValue(); }

    // Sizes in cells of the first column's width and the first row's height; at least 1.
    int getMinRasterWidth();
    int getMinRasterHeight();
    int getDefaultRasterWidth();
    int getDefaultRasterHeight();

    bool isInstrumentRotatable();
    // Turns a rotatable element into its other form; the cells stay as they are.
    void changeInstrumentRotation();
    // "_hor", "_ver" or empty, as icon file names carry it.
    QString getInstrumentRotationSuffix();

    // Whether both elements are shown and share at least one cell.
    bool isOverlapping(InstrumentBase* other);

    // The icon scaled for the layout page, kept there between paints.
    QImage getViewMenuCachedImage() const { return viewMenuCachedImage; }
    void setViewMenuCachedImage(const QImage& image) { viewMenuCachedImage = image; }

private:
    InstrumentGroup* group;
    BoolAttribute visible;
    NumericAttribute<int> rasterX0;
    NumericAttribute<int> rasterY0;
    NumericAttribute<int> rasterWidth;
    NumericAttribute<int> rasterHeight;
    NumericAttribute<int> pixelX0;
    NumericAttribute<int> pixelY0;
    NumericAttribute<int> pixelWidth;
    NumericAttribute<int> pixelHeight;
    QImage viewMenuCachedImage;
};
