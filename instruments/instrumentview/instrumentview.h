#pragma once

#include "menubase/event.h"
#include "view/widget.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Action;
class Instrument;
class LoudnessType;
class QColor;
class QPainter;
class VramSprite;

// Edge length of the group-marker shape in pixels.
constexpr int g_groupMarkerWidth = 16;

// Base of every view on the instruments screen: it shows one instrument, draws the
// rounded frame in the group's identifier colour around its bounds with the optional
// title strip above, shows a hint instead of its content while it is smaller than the
// instrument needs, selects the instrument on a touch and carries the focus that the
// control bars follow. The frame lies outside the bounds, inside the instrument's
// raster cells. GUI thread only.
class InstrumentView : public Widget
{
public:
    // A child of the screen's root widget (g_mainWidget); the instrument is not owned
    // and may be null.
    InstrumentView(int x, int y, int width, int height, Instrument* instrument);
    ~InstrumentView() override;

    void paintDynamicRecursive() override;
    // The frame: border, corners, group marker and title.
    void paintUpdate() override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;

    virtual bool isFocusable() { return true; }
    // The slots of the control bar while this view has the focus.
    virtual int getControlbarButtonCount() { return 6; }
    // Smaller than the instrument's minimum size.
    virtual bool isTooSmall();

    Instrument* getInstrument() const { return instrument; }
    bool isFocus() const { return focus; }
    uint32_t getTextColor() const { return textColor; }
    // Taking the focus with redraw refreshes the instrument's buttons and repaints.
    void setFocus(bool value, bool redraw);
    // The instrument's control-bar actions; none without an instrument.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() const;

    // The standard of the instrument's audio group; null without one.
    LoudnessType* getLoudnessType() const;
    QString getTitleGroupText() const;
    // "(label target unit)" of a loudness standard; empty for any other.
    QString getTitleStandardText() const;
    QString getTitleText() const;

protected:
    // Registers the event on the action's pressed (or released) list; the view takes it
    // back, with any press still queued for it, when it goes.
    void bindAction(const std::shared_ptr<Action>& action, EventPtr event, bool released);
    void drawTitleText(int y);
    void paintBorder();
    void paintInstrumentGroupMarker();

private:
    bool isInfo() const;
    // The title strip's height when the instrument gets one, else 0.
    int titleHeight() const;

    Instrument* instrument;
    // Owned; views of this system never get one.
    VramSprite* groupMarker = nullptr;
    uint32_t textColor = 0;
    // Owned: top-left, top-right, bottom-right, bottom-left.
    VramSprite* corners[4] = {};
    bool focus = false;
    std::vector<std::pair<std::shared_ptr<Action>, EventPtr>> boundEvents;
};

// A corner of the frame (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left): the
// screen background outside the rounded arc, the arc in the colour, the inside
// transparent. The caller owns the sprite; null for another corner number.
VramSprite* createEdge(int corner, const QColor& colour);
// The group marker on the key colour; the caller owns the sprite.
VramSprite* createInstrumentGroupMarker(const QColor& colour);
// Paints the group-marker shape at the painter's origin.
void paintGroupMarker(QPainter* painter, const QColor& colour);
