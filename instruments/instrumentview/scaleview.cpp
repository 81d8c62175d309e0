/*
 * Draws a scale with its ticks, labels and base lines into two off-screen images, one with the
 * normal and one with the gain labels, and copies the chosen one to the screen on an update. The
 * constructor measures the texts first; createGraphics() then takes a layout for the position,
 * draws lines and ticks and collects the labels, which paintScale() places, thins out and deletes.
 * The rectangles of the labels really drawn are kept, so that repaintLabelsIn() can restore them
 * singly from the image. The unit is not in the images: drawUnit() writes it straight to the
 * screen and reads the scale again for it, so the scale must stay alive as long as the view
 * paints.
 */
#include "instrumentview/scaleview.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "instrumentview/scaletext.h"
#include "utility/scale.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "utility/saturatedint.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The room for the unit right of a horizontal scale.
constexpr int UnitWidth = 30;

// Where ticks, labels and base lines lie across a scale, for one position.
struct ScaleLayout
{
    // Ticks towards the high coordinates (down or right) and towards coordinate 0.
    bool hasFirstTicks;
    int firstStart;
    int firstLength;
    bool hasSecondTicks;
    // The second ticks start here and normally run towards 0, so their far end is the start minus
    // the length.
    int secondStart;
    int secondLength;
    // Top of the labels on horizontal scales, their left edge on vertical ones.
    int labelAt;
    int baseLine;
    // The secondary lines lie at baseLine + step and baseLine + 2 * step. With step 0 all three
    // fall on one line, where the main one, drawn last, is what shows.
    int baseLineStep;
};

// T: the label band of a horizontal scale, 0 without labels.
ScaleLayout horizontalLayout(ScalePosition position, int marker, int labelBand)
{
    TRACE_FUNCTION();
    const int half = marker / 2;
    switch (position) {
    case ScalePositionRight:
        // With marker 8 the ticks run from row 7 towards row 0, the main line is row 8, the
        // secondary ones are rows 7 and 6, and the labels start on row 12.
        return {false, 0, 0, true, marker - 1, marker, marker + 4, marker, -1};
    case ScalePositionCenter:
        // The marker covers both sides here, so each side gets half. Marker 16 and label band 14
        // put the upper ticks at row 6 going up, the labels at row 11 and the lower ticks at row
        // 25 going down.
        return {true, half + labelBand + 3, half - 1, true, half - 2, half, half + 3, 0, 0};
    default:
        return {true, labelBand, marker, false, 0, 0, 0, labelBand, 1};
    }
}

// W: the widest label of the scale.
ScaleLayout verticalLayout(ScalePosition position, int marker, int textWidth)
{
    TRACE_FUNCTION();
    const int half = marker / 2;
    switch (position) {
    case ScalePositionRight:
        return {false, 0, 0, true, marker, marker, marker, marker, -1};
    case ScalePositionCenter:
        return {true, half + textWidth + 1, half, true, half - 2, half, half + 1, 0, 0};
    default:
        // The labels take the columns from 0, so the ticks begin where the widest one ends: with a
        // text width of 24 and marker 8, a full tick goes from column 24 to 32.
        return {true, textWidth, marker, false, 0, 0, 0, textWidth, 1};
    }
}

// A label of the fixed-size entry field, ended at its size whatever it holds.
QByteArray labelText(const char* field)
{
    TRACE_FUNCTION();
    return QByteArray(field, int(strnlen(field, Scale::LabelSize)));
}

bool hasTick(const Scale::_scale& entry)
{
    TRACE_FUNCTION();
    return entry.major != 0 || entry.minor != 0 || entry.secondMinor != 0;
}

} // namespace

ScaleView::ScaleView(int x, int y, int width, int height, int sizeBasisA, int sizeBasisB, FastFont* font, Scale* scale,
                     BarOrientation orientation, BarDesign design, int levelOffset, ScalePosition position,
                     int headroom, bool headroomAtHighEnd, bool labelsShown, bool compact)
    : Widget(x, y, width, height, nullptr)
    , sizeBasisA(sizeBasisA)
    , sizeBasisB(sizeBasisB)
    , font(font)
    , scale(scale)
    , orientation(orientation)
    , design(design)
    , levelOffset(levelOffset)
    , position(position)
    , headroom(headroom)
    , headroomAtHighEnd(headroomAtHighEnd)
    , labelsShown(labelsShown)
    , compact(compact)
{
    TRACE_FUNCTION();
    const bool centre = position == ScalePositionCenter;
    // Without the marker, what is left of the required width is the label band: font size plus 4
    // on a horizontal scale, the widest label on a vertical one. repaintLabelsIn() copies from no
    // more than this band.
    if (labelsShown)
        textWidth = getRequiredWidth(sizeBasisA, sizeBasisB, font, scale, orientation, centre, levelOffset)
            - getMarkerWidth(sizeBasisA, sizeBasisB, orientation, centre);
    // Measured even when no labels are shown, because the vertical layout places its ticks by this
    // width in either case.
    maxTextWidth = getMaxTextWidth(font, scale, levelOffset);
    pitch = isVerticalScreen(g_screen_rotate) ? tagPitch(height, width) : tagPitch(width, height);
    // createGraphics() draws with the pitch and maxTextWidth, so both must be set before the first
    // call.
    normalImage = createGraphics(false);
    gainImage = createGraphics(true);
}

ScaleView::~ScaleView()
{
    TRACE_FUNCTION();
}

int ScaleView::getRequiredWidth(int sizeBasisA, int sizeBasisB, FastFont* font, Scale* scale,
                                BarOrientation orientation, bool centre, int levelOffset)
{
    TRACE_FUNCTION();
    const int marker = getMarkerWidth(sizeBasisA, sizeBasisB, orientation, centre);
    // The text width does not matter here, as the labels lie along the scale: marker 8 and font
    // size 10 need 22 rows.
    if (orientation == BarOrientationHorizontal)
        return marker + (font ? font->getSize() : 0) + 4;
    return marker + getMaxTextWidth(font, scale, levelOffset);
}

uint32_t* ScaleView::createGraphics(bool gainImageWanted)
{
    TRACE_FUNCTION();
    // A null result is an allowed outcome for a bad size or a failed allocation; the painting
    // methods test the image before they copy from it.
    if (width < 1 || height < 1) {
        printf("wrong ScaleView dimension: width: %i, height: %i\n", width, height);
        return nullptr;
    }
    // Multiplied as long long, so that a large width and height cannot overflow before the
    // comparison with INT_MAX.
    const long long pixels = static_cast<long long>(width) * height;
    uint32_t* image = pixels <= INT_MAX ? g_FrameBuffer.allocate(int(pixels)) : nullptr;
    if (!image) {
        printf("ScaleView alloc: out of VRAM memory\n");
        return nullptr;
    }
    fillRectOffscreen(image, pitch, 0, 0, width, height, getSM502SchemeColor(SchemeColor1));
    const uint32_t labelColour = getSM502SchemeColor(gainImageWanted ? SchemeColor24 : SchemeColor21);
    const int tickColour = int(getSM502SchemeColor(SchemeColor35));
    const bool horizontal = orientation == BarOrientationHorizontal;
    const int marker = getMarkerWidth(sizeBasisA, sizeBasisB, orientation, position == ScalePositionCenter);
    const int labelBand = labelsShown && font ? font->getSize() + 4 : 0;
    const ScaleLayout layout = horizontal ? horizontalLayout(position, marker, labelBand)
                                          : verticalLayout(position, marker, maxTextWidth);
    if (design != BarDesignClassic)
        drawBaseLines(image, layout.baseLine, layout.baseLineStep);

    // These raw pointers belong to this method until paintScale() deletes them, so an early return
    // added in between would leak them.
    std::vector<ScaleText*> labels;
    const int entryCount = scale ? scale->getScalesCount() : 0;
    for (int i = 0; i < entryCount; ++i) {
        const Scale::_scale& entry = scale->getScalesList()[i];
        // The label is queued before the range test further down. An entry beyond the scale's ends
        // therefore loses its tick but can keep its label, which ScaleText::place() moves to the
        // edge.
        const int along = alongScale(entry.position);
        const QByteArray label = labelText(gainImageWanted ? entry.gainLabel : entry.label);
        const bool hasLabel = !label.isEmpty();
        if (hasLabel) {
            // The result may point into the static buffer of levelAdjust(), which the next entry
            // overwrites; ScaleText takes its own copy in time.
            const char* shown = levelAdjust(levelOffset, label.constData());
            labels.push_back(horizontal ? new ScaleText(along, layout.labelAt, 0, labelColour, shown)
                                        : new ScaleText(layout.labelAt, along, maxTextWidth, labelColour, shown));
        }
        // A tick beyond the scale's ends would lie outside the image.
        if (!hasTick(entry) || along < 0 || along >= (horizontal ? width : height))
            continue;
        if (layout.hasFirstTicks) {
            const int start = layout.firstStart;
            const int length = layout.firstLength;
            // A tick without a label gets half the length. On a horizontal scale with start 0 and
            // length 8 it ends at row 4, with a label at row 7, and in compact form at row 2.
            int end = start + length / 2;
            if (compact)
                end = start + 2;
            else if (hasLabel)
                end = horizontal ? start + length - 1 : start + length;
            drawTick(image, along, start, end, tickColour);
        }
        if (layout.hasSecondTicks) {
            const int start = layout.secondStart;
            const int length = layout.secondLength;
            // With start 7 and length 8 a labelled tick ends at -1, which drawTick() cuts to 0,
            // and an unlabelled one ends at 3.
            int end = hasLabel ? start - length : start - length / 2;
            if (compact)
                end = horizontal ? start + 2 : start - 2;
            drawTick(image, along, start, end, tickColour);
        }
    }
    (gainImageWanted ? gainLabelRects : labelRects) =
        paintScale(image, pitch, width, height, font, orientation, labels, labelsShown);
    return image;
}

// A tick across the scale from one pixel to another, both included; only its part
// inside the image is drawn.
void ScaleView::drawTick(uint32_t* image, int along, int from, int to, int colour)
{
    const int across = orientation == BarOrientationHorizontal ? height : width;
    // The ends may come in either order, since second ticks run backwards: 7 and -1 become 0 to 7.
    // A tick wholly outside leaves first above last and is dropped.
    const int first = std::max(std::min(from, to), 0);
    const int last = std::min(std::max(from, to), across - 1);
    if (first > last)
        return;
    if (orientation == BarOrientationHorizontal)
        drawVLineOffscreen(image, pitch, along, first, last, colour);
    else
        drawHLineOffscreen(image, pitch, first, along, last, colour);
}

// The low end of the scale lies on the last row or the first column, the high end on
// the first row or the last column.
int ScaleView::alongScale(float position) const
{
    TRACE_FUNCTION();
    const long long proMill = proMillOf(position);
    // Scaling by width - 1 makes 1000 per mille hit the last column: a width of 201 puts 500 at
    // column 100 and 1000 at column 200.
    if (orientation == BarOrientationHorizontal)
        return saturatedToInt((width - 1) * proMill / 1000);
    // Rows count from the top, so the value is subtracted: with height 200, 500 gives row 100 and
    // 1000 gives row 0. Position 0 gives 200, one past the image, hence the limit of 199.
    return saturatedToInt(std::min<long long>(height - height * proMill / 1000, height - 1LL));
}

// The two lines beside the main one first, their headroom part over them, the main
// line last. Lines end at the image's last pixel; a line beside a narrow image is left
// out.
void ScaleView::drawBaseLines(uint32_t* image, int baseLine, int step)
{
    TRACE_FUNCTION();
    const int secondaryColour = int(getSM502SchemeColor(SchemeColor36));
    const int headroomColour = int(getSM502SchemeColor(SchemeColor37));
    const int mainColour = int(getSM502SchemeColor(SchemeColor35));
    const bool horizontal = orientation == BarOrientationHorizontal;
    const int length = horizontal ? width : height;
    // Only the place across the scale is tested here; from and to must already lie within the
    // length.
    auto line = [&](int across, int from, int to, int colour) {
        if (across < 0 || across >= (horizontal ? height : width))
            return;
        if (horizontal)
            drawHLineOffscreen(image, pitch, from, across, to, colour);
        else
            drawVLineOffscreen(image, pitch, across, from, to, colour);
    };
    // The headroom part lies at the right end of a horizontal scale and at the top of
    // a vertical one when it is at the high end.
    const bool atCoordinateZero = horizontal ? !headroomAtHighEnd : headroomAtHighEnd;
    // The limits here and below keep a headroom longer than the scale inside the image. A length
    // of 200 with a headroom of 30 at the far end colours pixels 170 to 199.
    const int headroomFrom = atCoordinateZero ? 0 : std::max(length - headroom, 0);
    const int headroomTo = atCoordinateZero ? std::min(headroom, length - 1) : length - 1;
    for (int across : {baseLine + step, baseLine + 2 * step}) {
        line(across, 0, length - 1, secondaryColour);
        if (headroom > 0)
            line(across, headroomFrom, headroomTo, headroomColour);
    }
    line(baseLine, 0, length - 1, mainColour);
}

void ScaleView::paintUpdate()
{
    TRACE_FUNCTION();
    uint32_t* image = gain ? gainImage : normalImage;
    // Without an image the unit is still drawn, as it does not come from one.
    if (image)
        copyOffscreen(g_fb, tagPitch(g_physical_screen_x_res, g_physical_screen_y_res), x, y, width, height, image,
                      pitch, 0, 0);
    drawUnit();
}

void ScaleView::repaintLabelsIn(const QRect& area)
{
    TRACE_FUNCTION();
    uint32_t* image = gain ? gainImage : normalImage;
    if (!image)
        return;
    // Only the band of the labels: the marks beside it stay.
    const QRect band = orientation == BarOrientationHorizontal ? QRect(0, 0, width, textWidth)
                                                               : QRect(0, 0, textWidth, height);
    const tagPitch screen(g_physical_screen_x_res, g_physical_screen_y_res);
    for (const QRect& label : getLabelRects(gain)) {
        // The rectangle of a vertical label starts 2 pixels left of its slot, so at column 0 it
        // begins at -2. Cutting it to the band keeps the copy from reading outside the image.
        const QRect copied = label & band;
        // The area is given on the screen but the labels are kept in image coordinates: the test
        // and the target use the moved rectangle, the source the unmoved one.
        const QRect shown = copied.translated(x, y);
        if (!copied.isEmpty() && shown.intersects(area))
            copyOffscreen(g_fb, screen, shown.x(), shown.y(), copied.width(), copied.height(), image, pitch,
                          copied.x(), copied.y());
    }
}

QByteArray ScaleView::unitText() const
{
    TRACE_FUNCTION();
    // Testing g_font10 here covers getUnitRect() and drawUnit() as well: they use the font only
    // after a non-empty unit.
    if (compact || !scale || !g_font10 || !g_globalConfig || !g_globalConfig->isUnitsEnabled())
        return QByteArray();
    const QByteArray unit = scale->getUnit().toLatin1();
    // Too wide for its place, a unit of several words takes a line for each.
    if (g_font10->getTextWidth(unit.constData()) > unitWidth())
        return unit.simplified().replace(' ', '\n');
    return unit;
}

// Above a vertical scale, reaching 4 pixels beyond it on the side away from the bars
// and leaving out its column on the bars' side, which their frames share; right of a
// horizontal one.
int ScaleView::unitWidth() const
{
    if (orientation == BarOrientationHorizontal)
        return UnitWidth;
    return position == ScalePositionCenter ? width - 2 : width + 3;
}

QRect ScaleView::getUnitRect() const
{
    TRACE_FUNCTION();
    const QByteArray unit = unitText();
    if (unit.isEmpty())
        return QRect();
    const int lines = int(unit.count('\n')) + 1;
    const int lineHeight = g_font10->getSize();
    const int height = lines * lineHeight;
    if (orientation == BarOrientationHorizontal) {
        // Beside the labels, on their row; further lines go away from the bars.
        const int marker = getMarkerWidth(sizeBasisA, sizeBasisB, orientation, position == ScalePositionCenter);
        // Only labelAt is taken from the layout, and it does not depend on the label band passed
        // in.
        const int labelRow = y + horizontalLayout(position, marker, lineHeight + 4).labelAt;
        const int top = position == ScalePositionLeft ? labelRow : labelRow + lineHeight - height;
        return QRect(x + this->width + 2, top, UnitWidth, height);
    }
    // With a width of 40, the left position covers columns x - 4 to x + 38 and the right one x + 1
    // to x + 43. A centred scale covers x + 1 to x + 38, without either edge column.
    const int left = position == ScalePositionLeft ? x - 4 : x + 1;
    return QRect(left, y - 5 - height, unitWidth(), height);
}

void ScaleView::drawUnit()
{
    TRACE_FUNCTION();
    const QRect at = getUnitRect();
    if (at.isEmpty())
        return;
    g_font10->drawTextInRect(at.x(), at.y(), at.width(), at.height(), getSM502SchemeColor(SchemeColor21),
                             unitText().constData(), g_fb, m_defaultPitch);
}

long long proMillOf(float position)
{
    TRACE_FUNCTION();
    // std::clamp would pass NaN through, and converting that to an integer is undefined.
    if (std::isnan(position))
        return 0;
    // The bounds keep the conversion defined for infinities and huge values, yet lie far enough
    // out that a position beyond the scale stays beyond it. Fractions are cut towards 0.
    return static_cast<long long>(std::clamp(position, -1.0e6f, 1.0e6f));
}

int getMarkerWidth(int sizeBasisA, int sizeBasisB, BarOrientation orientation, bool centre)
{
    TRACE_FUNCTION();
    const int sizeBasis = orientation == BarOrientationHorizontal ? sizeBasisB : sizeBasisA;
    // A basis of 199 gives 8 and one of 200 gives 12; centred scales have ticks on two sides and
    // get 16 or 24, which the layouts halve again.
    const int marker = sizeBasis >= 200 ? 12 : 8;
    return centre ? 2 * marker : marker;
}

int getMaxTextWidth(FastFont* font, Scale* scale, int levelOffset)
{
    TRACE_FUNCTION();
    if (!font)
        return 0;
    // The width of three digits is the minimum, so a scale with short labels or no entries still
    // gets a usable band.
    int widest = font->getTextWidth("999");
    const int entryCount = scale ? scale->getScalesCount() : 0;
    for (int i = 0; i < entryCount; ++i) {
        const Scale::_scale& entry = scale->getScalesList()[i];
        const QByteArray label = labelText(entry.label);
        if (label.isEmpty())
            continue;
        const QByteArray gainLabel = labelText(entry.gainLabel);
        // Each adjusted text is measured before the next call, because both calls may return the
        // same static buffer.
        widest = std::max(widest, font->getTextWidth(levelAdjust(levelOffset, label.constData())));
        widest = std::max(widest, font->getTextWidth(levelAdjust(levelOffset, gainLabel.constData())));
    }
    return widest;
}

// A label that does not start with a number keeps its text: an offset cannot apply to it.
const char* levelAdjust(int offset, const char* text)
{
    TRACE_FUNCTION();
    // Shared by all calls: an adjusted result holds only until the next adjustment and must be
    // copied to be kept. When the text comes back unchanged, the pointer is the caller's own.
    static char buffer[20];
    if (!text)
        return "";
    if (offset == 0)
        return text;
    char* end = nullptr;
    errno = 0;
    const long value = strtol(text, &end, 10);
    if (end == text)
        return text;
    // Adding in long long after the clamp cannot overflow, and the longest result, -4294967296,
    // fits the buffer. Whatever follows the number is dropped: "-20 dB" with offset 10 becomes
    // "-10".
    const long long level = std::clamp<long long>(value, INT_MIN, INT_MAX) + offset;
    snprintf(buffer, sizeof(buffer), "%lli", level);
    return buffer;
}

void setPainted(std::vector<bool>& painted, int from, int to)
{
    TRACE_FUNCTION();
    const long long size = static_cast<long long>(painted.size());
    // The range leaves out its end, and parts outside the vector are ignored, so callers may pass
    // a range that sticks out.
    for (long long i = std::max(from, 0); i < to && i < size; ++i)
        painted[size_t(i)] = true;
}

bool isPainted(const std::vector<bool>& painted, int from, int to)
{
    TRACE_FUNCTION();
    const long long size = static_cast<long long>(painted.size());
    for (long long i = std::max(from, 0); i < to && i < size; ++i) {
        if (painted[size_t(i)])
            return true;
    }
    return false;
}

bool takeLabelRoom(std::vector<bool>& painted, int from, int to, int gap)
{
    TRACE_FUNCTION();
    // The label itself must lie wholly inside the scale; only the gap around it may reach past the
    // ends.
    if (from < 0 || to > static_cast<long long>(painted.size()) || from >= to)
        return false;
    const long long before = static_cast<long long>(from) - gap;
    const long long after = static_cast<long long>(to) + gap;
    // The gap is checked but not marked. With pixels 20 to 29 taken and a gap of 4, a label from
    // 33 is refused because 29 falls in its gap, while one from 34 fits. The limits stop the
    // widened values from overflowing int.
    if (isPainted(painted, int(std::max<long long>(before, INT_MIN)), int(std::min<long long>(after, INT_MAX))))
        return false;
    setPainted(painted, from, to);
    return true;
}

// Earlier labels take the room first, so this order favours the two end labels over those between:
// a count of 5 gives 0, 4, 1, 2, 3.
std::vector<size_t> endsFirstOrder(size_t count)
{
    TRACE_FUNCTION();
    std::vector<size_t> order;
    order.reserve(count);
    if (count > 0)
        order.push_back(0);
    if (count > 1)
        order.push_back(count - 1);
    // Written as i + 1 < count because count - 1 would wrap around for a count of 0.
    for (size_t i = 1; i + 1 < count; ++i)
        order.push_back(i);
    return order;
}

std::vector<QRect> paintScale(uint32_t* image, const tagPitch& pitch, int width, int height, FastFont* font,
                              BarOrientation orientation, std::vector<ScaleText*>& labels, bool labelsShown)
{
    TRACE_FUNCTION();
    std::vector<QRect> drawn;
    if (labelsShown && !labels.empty() && font) {
        const bool horizontal = orientation == BarOrientationHorizontal;
        const int gap = font->getCharWidth(' ');
        // One flag per pixel along the scale; labels are kept apart in that direction only.
        std::vector<bool> painted(size_t(std::max(horizontal ? width : height, 0)), false);
        for (size_t i : endsFirstOrder(labels.size())) {
            const ScaleText* label = labels[i];
            const QRect at = label->place(font, width, height, orientation);
            if (at.isEmpty())
                continue;
            const int from = horizontal ? at.left() : at.top();
            // QRect's right() and bottom() are the last pixel inside, so 1 is added for the open
            // end that takeLabelRoom() expects.
            const int to = horizontal ? at.right() + 1 : at.bottom() + 1;
            if (!takeLabelRoom(painted, from, to, gap))
                continue;
            label->paint(image, pitch, font, at);
            drawn.push_back(at);
        }
    }
    // Reached on every path, also when nothing is drawn, so the caller never has labels left to
    // free.
    for (ScaleText* label : labels)
        delete label;
    labels.clear();
    return drawn;
}
