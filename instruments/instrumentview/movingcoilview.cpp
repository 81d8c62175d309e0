/*
 * Derives a set of dials from the instrument's settings, builds their widgets and keeps them up to
 * date. arrangementPlan() decides places, needles, colours and readouts, and buildDials() makes
 * what a place still lacks. paintUpdate() then opens the frames' static layers, passes the plan to
 * needles and displays, and closes the layers. Needles are matched to the plan by position alone,
 * so the list has to keep the plan's order. Once the instrument is forgotten, nothing more is
 * built or updated.
 */
#include "instrumentview/movingcoilview.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoildisplay.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/movingcoilneedle.h"

#include <QPainter>

namespace {

const QColor Green(0, 192, 0);
const QColor Red(192, 24, 24);
const QColor White(240, 240, 240);
const QColor Yellow(240, 240, 0);
const QColor Black(0, 0, 0);

} // namespace

MovingCoilView::MovingCoilView(int x, int y, int width, int height, MovingCoilInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
}

// forgetInstrument() has nulled the pointer if the instrument went first, so no call reaches a
// destroyed object.
MovingCoilView::~MovingCoilView()
{
    TRACE_FUNCTION();
    if (instrument)
        instrument->forgetMovingCoilView(this);
}

void MovingCoilView::forgetInstrument()
{
    instrument = nullptr;
    setVisible(false);
}

// Without an instrument the answer is true, which also stops the needles from painting.
bool MovingCoilView::isTooSmall()
{
    return !instrument || getWidth() < instrument->getMinPixelWidth() ||
           getHeight() < instrument->getMinPixelHeight();
}

// Where a dial has both slots, the slot 1 needle is listed first. List order is creation order,
// and the slot 1 needle is the one that widens to show around its neighbour.
std::vector<MovingCoilView::DialPlan> MovingCoilView::arrangementPlan(MovingCoilInstrument* instrument)
{
    const bool vu = instrument->isVu();
    if (!instrument->isStereo()) {
        const QColor c = vu ? Black : White;
        return {{TopDial, {{0, c, 0, 1.0f}}, true, false, 0, c, c, QString()}};
    }
    const bool ms = instrument->getMovingCoilType() == MovingCoilTypeMS;
    const QColor a = vu ? Black : ms ? White : Red;
    const QColor b = vu ? Black : ms ? Yellow : Green;
    const int c0 = ms ? 2 : 0;
    const QString title = instrument->getSumDiffModeAttribute()->getDisplayValue();
    const QString msTitle = ms ? title : QString();
    // The two combined arrangements use these dials with fixed colours, whatever the type or vu
    // setting: channels 0 and 1 on one, 2 and 3 on the other.
    const DialPlan channels{TopDial, {{1, Green, 1, 1.0f}, {0, Red, 0, 1.0f}}, true, true, 0, Red, Green, QString()};
    const DialPlan sumDiff{
        BottomDial, {{2, White, 1, 1.0f}, {3, Yellow, 0, 1.0f}}, true, true, 2, White, Yellow, title};
    switch (instrument->getMovingCoilArrangement()) {
    case MovingCoilArrangementDualPlusMsVertical:
        return {channels, sumDiff};
    case MovingCoilArrangementDualPlusMsHorizontal: {
        DialPlan left = channels;
        DialPlan right = sumDiff;
        left.place = LeftDial;
        right.place = RightDial;
        return {left, right};
    }
    case MovingCoilArrangementStereoHorizontal:
        return {{LeftDial, {{0, a, 0, 1.0f}}, true, false, c0, a, b, msTitle},
                {RightDial, {{1, b, 0, 1.0f}}, false, true, c0, a, b, msTitle}};
    case MovingCoilArrangementStereoVertical:
        return {{TopDial, {{0, a, 0, 1.0f}}, true, false, c0, a, b, msTitle},
                {BottomDial, {{1, b, 0, 1.0f}}, false, true, c0, a, b, msTitle}};
    default: {
        DialPlan dual{TopDial, {{1, b, 1, 1.0f}, {0, a, 0, 1.0f}}, true, true, c0, a, b, msTitle};
        // Channel -1 makes the needle treat its reading as loudness. The 0.75 scales the length
        // before the needle offset is taken off.
        if (instrument->getMovingCoilMode() == MovingCoilModePpmLoudness)
            dual.needles.push_back({-1, getQtInstrumentColor(31), 0, 0.75f});
        return {dual};
    }
    }
}

// Gives the member's address and not its value, so that buildDial() can store a new frame through
// the same mapping.
MovingCoilFrame* const* MovingCoilView::framePointer(DialPlace place) const
{
    switch (place) {
    case BottomDial:
        return &bottomFrame;
    case LeftDial:
        return &leftFrame;
    case RightDial:
        return &rightFrame;
    default:
        return &topFrame;
    }
}

MovingCoilFrame** MovingCoilView::framePointer(DialPlace place)
{
    // The cast to const selects the other overload; without it the method would call itself.
    // Removing const again is allowed, as this object is not const here.
    return const_cast<MovingCoilFrame**>(static_cast<const MovingCoilView*>(this)->framePointer(place));
}

MovingCoilDisplay** MovingCoilView::displayPointer(DialPlace place)
{
    switch (place) {
    case BottomDial:
        return &bottomDisplay;
    case LeftDial:
        return &leftDisplay;
    case RightDial:
        return &rightDisplay;
    default:
        return &topDisplay;
    }
}

// A single dial gets the whole view whatever its place. Halves round down: a height of 401 gives
// two cells of 200, the second starting at y + 200, with one row left over.
void MovingCoilView::cellOf(DialPlace place, bool half, int& cx, int& cy, int& cw, int& ch) const
{
    cx = x;
    cy = y;
    cw = width;
    ch = height;
    if (!half)
        return;
    if (place == TopDial || place == BottomDial) {
        ch = height / 2;
        cy += place == BottomDial ? height / 2 : 0;
    } else {
        cw = width / 2;
        cx += place == RightDial ? width / 2 : 0;
    }
}

// An existing frame ends the call, so later repaints do not append its display and needles a
// second time. The frame is a child of the view and the needles are children of the display.
void MovingCoilView::buildDial(const DialPlan& plan, bool half)
{
    MovingCoilFrame** frame = framePointer(plan.place);
    if (*frame)
        return;
    int cx = 0, cy = 0, cw = 0, ch = 0;
    cellOf(plan.place, half, cx, cy, cw, ch);
    *frame = new MovingCoilFrame(instrument, cx, cy, cw, ch, this);
    auto* display = new MovingCoilDisplay(*frame, instrument);
    *displayPointer(plan.place) = display;
    displays.push_back(display);
    for (const NeedlePlan& needle : plan.needles) {
        auto* made = new MovingCoilNeedle(this, display, instrument, needle.color, needle.channel);
        // update() carries colour, channel and slot but no length, so the scale is set here.
        if (needle.lengthScale != 1.0f)
            made->setLengthScale(needle.lengthScale);
        needles.push_back(made);
    }
}

void MovingCoilView::buildDials()
{
    if (!instrument)
        return;
    const std::vector<DialPlan> plan = arrangementPlan(instrument);
    for (const DialPlan& dial : plan)
        buildDial(dial, plan.size() > 1);
}

void MovingCoilView::paintUpdate()
{
    TRACE_FUNCTION();
    InstrumentView::paintUpdate();
    if (!instrument)
        return;
    // Has to run before getFrame() is used below, since a place has a null frame until its dial is
    // built.
    buildDials();
    const std::vector<DialPlan> plan = arrangementPlan(instrument);
    std::vector<QPainter*> painters;
    for (const DialPlan& dial : plan)
        painters.push_back(getFrame(dial.place)->startBackgroundImage());
    // Counts on across dials: with two dials of two needles each, the second dial has positions 2
    // and 3. It advances even past the end of the list, to stay in step with the plan.
    size_t position = 0;
    for (size_t d = 0; d < plan.size(); ++d) {
        for (const NeedlePlan& needle : plan[d].needles) {
            if (position < needles.size())
                needles[position]->update(needle.color, needle.channel, float(needle.tipSlot));
            ++position;
        }
    }
    // painters[d] belongs to plan[d] and may be null. The displays get it between the start and
    // the finish of the static layer, while the painter is open.
    for (size_t d = 0; d < plan.size(); ++d) {
        const DialPlan& dial = plan[d];
        (*displayPointer(dial.place))
            ->update(painters[d], dial.leftReadout, dial.rightReadout, dial.channel, dial.color1, dial.color2,
                     dial.title);
    }
    for (const DialPlan& dial : plan)
        getFrame(dial.place)->finishBackgroundImage();
}

// The needles drop to -999, so their next reading becomes the new maximum.
void MovingCoilView::memoryReset()
{
    for (MovingCoilDisplay* display : displays)
        display->memoryReset();
    for (MovingCoilNeedle* needle : needles)
        needle->memoryReset();
}
