/*
 * Draws the layout raster centred in the widget and turns touches and cursor steps into changes of
 * the selected element. paint works out the raster's size and margins and keeps them in members;
 * mousePressed reads them back through getPreviewRect, so a touch has an effect only after a
 * paint. Each change follows one path: copy the element's rectangle, let RasterLayout alter the
 * copy, and write it back through storeSelected, which asks for a repaint. That paint looks for
 * overlaps again and reports the result to the owner page.
 */
#include "instrumentpreviewarea.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "hardware/hardware.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menu/viewmenu.h"
#include "menubase/image.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Border colour of an element that belongs to no instrument group.
const QColor NoGroupBorderColor(160, 160, 164);
const QColor OverlapColor(255, 0, 0);

bool isInfo(InstrumentBase* element)
{
    return element && element->isInfoInstrument();
}

// The info instrument is always drawn, whatever its stored setting says.
bool isDrawn(InstrumentBase* element)
{
    // The element must not be null here, although isInfo accepts null.
    return element->isVisible() || isInfo(element);
}

} // namespace

RasterRect rasterRectOf(InstrumentBase* element)
{
    return RasterRect{element->getRasterX0(), element->getRasterY0(), element->getRasterWidth(),
                      element->getRasterHeight()};
}

InstrumentPreviewArea::InstrumentPreviewArea(Widget* parent, ViewMenu* owner)
    : Group(parent)
    , owner(owner)
{
    TRACE_FUNCTION();
}

InstrumentPreviewArea::~InstrumentPreviewArea()
{
    TRACE_FUNCTION();
}

QRect InstrumentPreviewArea::getPreviewRect() const
{
    // Only the margins and the size come from the last paint; the widget's screen origin is read
    // afresh at each call.
    return QRect(getScreenX0() + xOffset, getScreenY0() + yOffset, previewWidth, previewHeight);
}

void InstrumentPreviewArea::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    // The check for the menu frame also covers the helpers called from here, which use g_menuFrame
    // without testing it.
    if (!painter || !intersectsClipping(painter) || !g_menuFrame)
        return;
    const bool permanentBar = g_globalConfig && g_globalConfig->isControlbarPermanent();
    const QSize size = RasterLayout::previewSize(getWidth(), getHeight(), g_graphics_width, g_graphics_height,
                                                 permanentBar, MenuFrame::isPortrait());
    previewWidth = size.width();
    previewHeight = size.height();
    // Half of the space left over goes on each side: a widget 800 pixels wide with a preview of
    // 600 gets a margin of 100.
    xOffset = (getWidth() - previewWidth) / 2;
    yOffset = (getHeight() - previewHeight) / 2;
    // Has to be cleared before the icons are drawn, because paintInstrumentIcons sets it to true
    // but not back to false.
    overlapFound = false;
    const QRect preview = getPreviewRect();
    if (!preview.isEmpty()) {
        painter->fillRect(preview, g_menuFrame->getTextColor());
        paintInstrumentIcons(painter, preview.x(), preview.y(), false);
        // The second pass draws the selected element again on top, so that elements later in the
        // list do not cover it.
        if (selected)
            paintInstrumentIcons(painter, preview.x(), preview.y(), true);
    }
    // Told once per paint: a false and then a true would flash Back and Save, and the
    // host's Back, at every paint of a layout with an overlap.
    owner->setOverlapping(overlapFound);
    if (owner->isOverlapping())
        paintOverlapMessage(painter, preview);
}

void InstrumentPreviewArea::paintInstrumentIcons(QPainter* painter, int x, int y, bool selectedOnly)
{
    TRACE_FUNCTION();
    const QRect preview(x, y, previewWidth, previewHeight);
    painter->save();
    // Intersecting keeps the clipping already set on the painter and narrows it to the raster, so
    // no border or cross spills out of the preview.
    painter->setClipRect(preview, Qt::IntersectClip);
    QFont font = painter->font();
    font.setPixelSize(std::max(1, g_menuFrame->getMenuFontSize()));
    painter->setFont(font);
    painter->setPen(QPen(OverlapColor, 1, Qt::SolidLine));
    for (InstrumentBase* element : drawnElements()) {
        if (!isDrawn(element) || (selectedOnly && element != selected))
            continue;
        paintElement(painter, element, preview);
        // From here on only overlapping elements are handled: they get a cross from corner to
        // corner.
        if (!isOverlapping(element))
            continue;
        const QRect icon = RasterLayout::iconPixels(rasterRectOf(element), preview, g_rasterXCount, g_rasterYCount)
                               .clippedTo(preview);
        if (!icon.isEmpty()) {
            painter->drawLine(icon.topLeft(), icon.bottomRight());
            painter->drawLine(icon.topRight(), icon.bottomLeft());
        }
        // Stands outside the test for an empty icon, so an overlap counts even when the element
        // has no pixel to draw the cross on.
        overlapFound = true;
    }
    painter->restore();
}

void InstrumentPreviewArea::paintElement(QPainter* painter, InstrumentBase* element, const QRect& preview)
{
    const QRect icon = RasterLayout::iconPixels(rasterRectOf(element), preview, g_rasterXCount, g_rasterYCount)
                           .clippedTo(preview);
    // An icon with no pixels inside the raster is skipped before its picture is scaled to an empty
    // size.
    if (icon.isEmpty())
        return;
    const QImage picture = Image::getCachedImage(element->getIconFilename());
    if (!picture.isNull()) {
        // The scaled picture is kept with the element and made anew only when the icon's size in
        // pixels differs, for example after the widget was resized. This spares a smooth scaling
        // at every paint.
        if (element->getViewMenuCachedImage().size() != icon.size()) {
            element->setViewMenuCachedImage(
                picture.scaled(icon.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        painter->drawImage(icon.topLeft(), element->getViewMenuCachedImage());
    }
    InstrumentGroup* group = element->getInstrumentGroup();
    const bool buttonBlock = dynamic_cast<ButtonsConfig*>(element) != nullptr;
    Image::paintBorder(painter, group ? group->getIdentifierColor() : NoGroupBorderColor, buttonBlock, icon.x(),
                       icon.y(), icon.width(), icon.height());
}

void InstrumentPreviewArea::paintOverlapMessage(QPainter* painter, const QRect& preview)
{
    const QString text = QCoreApplication::translate("ViewMenu", "Overlapping Instruments!");
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(std::max(1, g_menuFrame->getMenuFontSize()));
    painter->setFont(font);
    const QRect bounds = painter->boundingRect(preview, Qt::AlignCenter, text);
    // The text's box is filled first, in the colour of the raster's background, so that the
    // message stays readable over the icons.
    painter->fillRect(bounds, g_menuFrame->getTextColor());
    painter->setPen(QPen(OverlapColor, 1, Qt::SolidLine));
    painter->drawText(preview, Qt::AlignCenter, text);
    painter->restore();
}

bool InstrumentPreviewArea::isOverlapping(InstrumentBase* element)
{
    TRACE_FUNCTION();
    if (!element || isInfo(element))
        return false;
    // The info instrument is left out on both sides, as the element asked about and as the other
    // one, so lying over it does not count as an overlap.
    for (InstrumentBase* other : owner->getInstruments()) {
        if (!isInfo(other) && element->isOverlapping(other))
            return true;
    }
    return false;
}

std::vector<InstrumentBase*> InstrumentPreviewArea::drawnElements() const
{
    std::vector<InstrumentBase*> elements = owner->getInstruments();
    InstrumentBase* info = g_instruments ? g_instruments->getInfoInstrument() : nullptr;
    if (info) {
        // Removing the info instrument before putting it in front makes it appear once, whether or
        // not the owner lists it. This order serves painting and touch alike: first means drawn
        // beneath the others and outranked by them in a hit. The changes affect a local copy, not
        // the owner's list.
        elements.erase(std::remove(elements.begin(), elements.end(), info), elements.end());
        elements.insert(elements.begin(), info);
    }
    return elements;
}

bool InstrumentPreviewArea::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    if (!isInside(x, y))
        return false;
    const QRect preview = getPreviewRect();
    // The touch lies inside the widget, so it is reported as handled even though there is no
    // raster to act on yet.
    if (preview.isEmpty())
        return true;
    InstrumentBase* hit = nullptr;
    // The loop runs on after a match so that the last element under the point wins, which is the
    // one the first paint pass draws on top.
    for (InstrumentBase* element : drawnElements()) {
        if (isDrawn(element)
            && RasterLayout::cellPixels(rasterRectOf(element), preview, g_rasterXCount, g_rasterYCount).contains(x, y))
            hit = element;
    }
    // The info instrument cannot be selected by touch. A touch on it counts as one on a free cell
    // and places the selected element there.
    if (hit && !isInfo(hit)) {
        selected = hit;
        repaint();
        owner->onInstrumentSelect(hit);
        return true;
    }
    if (!selected)
        return true;
    RasterRect rect = rasterRectOf(selected);
    // The element is written only when place returns true; otherwise the altered copy is dropped
    // and nothing is repainted.
    if (RasterLayout::place(rect, RasterLayout::cellAt(x, y, preview, g_rasterXCount, g_rasterYCount),
                            g_rasterXCount, g_rasterYCount))
        storeSelected(rect);
    return true;
}

void InstrumentPreviewArea::onPosition(int dx, int dy)
{
    TRACE_FUNCTION();
    if (!selected)
        return;
    RasterRect rect = rasterRectOf(selected);
    if (RasterLayout::move(rect, dx, dy, g_rasterXCount, g_rasterYCount))
        storeSelected(rect);
}

void InstrumentPreviewArea::onSize(int dw, int dh)
{
    TRACE_FUNCTION();
    if (!selected)
        return;
    RasterRect rect = rasterRectOf(selected);
    // The element's own minimum width and height are passed along as the lower bounds for the
    // resize.
    if (RasterLayout::resize(rect, dw, dh, selected->getMinRasterWidth(), selected->getMinRasterHeight(),
                             g_rasterXCount, g_rasterYCount))
        storeSelected(rect);
}

void InstrumentPreviewArea::storeSelected(const RasterRect& rect)
{
    // All four values are written before the single repaint, so the next paint sees the complete
    // new rectangle.
    selected->setRasterX0(rect.x0);
    selected->setRasterY0(rect.y0);
    selected->setRasterWidth(rect.width);
    selected->setRasterHeight(rect.height);
    repaint();
}
