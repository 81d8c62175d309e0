#pragma once

#include "instrumentview/instrumentview.h"

#include <QColor>
#include <QString>

#include <vector>

class MovingCoilDisplay;
class MovingCoilFrame;
class MovingCoilInstrument;
class MovingCoilNeedle;

// The moving-coil meter's view: one or two dials, each a frame with its display and
// one to three needles, built on the first full repaint by the arrangement table and
// re-rendered into the same video memory by every later one. Frames, displays and
// needles are children in the widget tree; the view's lists do not own them. An
// instrument that goes first leaves the view hidden until the screen is rebuilt.
// GUI thread only.
class MovingCoilView : public InstrumentView
{
public:
    // The instrument is not owned; the view tells it when it goes.
    MovingCoilView(int x, int y, int width, int height, MovingCoilInstrument* instrument);
    ~MovingCoilView() override;

    void paintUpdate() override;
    bool isTooSmall() override;

    // Builds the dials the arrangement still lacks; every full repaint calls it first.
    void buildDials();
    // Every display's and needle's held values start again.
    void memoryReset();
    // Called by an instrument that goes first or makes a new view.
    void forgetInstrument();

    // Where a dial sits in the view and which frame pointer holds it.
    enum DialPlace { TopDial, BottomDial, LeftDial, RightDial };
    // One needle of the arrangement: its channel, colour and tip slot.
    struct NeedlePlan
    {
        int channel;
        QColor color;
        int tipSlot;
        float lengthScale;
    };
    // One dial of the arrangement and what its display shows.
    struct DialPlan
    {
        DialPlace place;
        std::vector<NeedlePlan> needles;
        bool leftReadout;
        bool rightReadout;
        int channel;
        QColor color1;
        QColor color2;
        QString title;
    };
    // The dials of the instrument's current arrangement, in building order.
    static std::vector<DialPlan> arrangementPlan(MovingCoilInstrument* instrument);

    const std::vector<MovingCoilDisplay*>& getDisplays() const { return displays; }
    const std::vector<MovingCoilNeedle*>& getNeedles() const { return needles; }
    MovingCoilFrame* getFrame(DialPlace place) const { return *framePointer(place); }

private:
    MovingCoilFrame* const* framePointer(DialPlace place) const;
    MovingCoilFrame** framePointer(DialPlace place);
    MovingCoilDisplay** displayPointer(DialPlace place);
    // The dial's cell: x, y, width and height within the view.
    void cellOf(DialPlace place, bool half, int& cx, int& cy, int& cw, int& ch) const;
    void buildDial(const DialPlan& plan, bool half);

    MovingCoilInstrument* instrument;
    std::vector<MovingCoilDisplay*> displays;
    std::vector<MovingCoilNeedle*> needles;
    MovingCoilFrame* topFrame = nullptr;
    MovingCoilFrame* bottomFrame = nullptr;
    MovingCoilFrame* leftFrame = nullptr;
    MovingCoilFrame* rightFrame = nullptr;
    MovingCoilDisplay* topDisplay = nullptr;
    MovingCoilDisplay* bottomDisplay = nullptr;
    MovingCoilDisplay* leftDisplay = nullptr;
    MovingCoilDisplay* rightDisplay = nullptr;
};
