/*
 * Paints a circular loudness history with an arc of peak markers, or a page of statistics in the
 * other mode. The constructor draws the fixed parts, such as rings, labels, marker sprites and
 * glyphs, through one scratch image and copies them to surfaces in video memory. From then on the
 * scratch image holds the history: new segments are drawn into it, older ones fade by their alpha,
 * and batches of rows go to the back surface, which changes places with the front one after a full
 * pass. paintDynamic takes one step of this per frame, so that a history update is spread over
 * several frames.
 */
#include "instrumentview/radarview.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrument/radarinstrument.h"
#include "instrumentview/solidpen.h"
#include "utility/saturatedint.h"
#include "view/antialiasedfontcache.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/polygonblit.h"
#include "view/sm502.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

// Number for the next view to be built; its parity sets the view's phase in paintUpdate.
int RadarView::m_radarNumber = 0;

namespace {

const float TwoPi = 6.28318530718f;
// The markers span MarkerCount of these steps of a turn.
const int MarkerSteps = 132;
// Marker index of the target level on an absolute scale, 0 on a relative one.
const int TargetMarker = 66;
// One scale step in dB spans 11 markers, so six steps reach marker 66, the target level.
const int MarkersPerLabel = 11;
// A pass that catches up on many segments fades the scratch image once per six of them, so that
// the segments drawn first end up dimmer than the last.
const int FadeEverySegments = 6;
// Divides the pixels of the circle mask into the share that one onCopyQtImage call takes.
const int BatchesPerImage = 16;
// The texts from formatElapsedTime stay within this set: digits, colons, and a space and a minus
// after the days. A new format needs its characters added here.
const char* const GlyphCharacters = " 0123456789-.:>";
const char* const OutOfMemoryMessage = "out of VRAM memory: radarview not available\n";

// dB per ring of the resolution items.
const float RingStepDb[] = {3.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f};

struct PenRow
{
    int red;
    int green;
    int blue;
};

// Bands from the centre outwards: r1 to r2, r2 to r3, r3 to r4 and r4 to r5. The last colour
// therefore begins at the target level.
const PenRow BandColours[] = {
    {35, 165, 165},
    {0, 179, 96},
    {74, 233, 91},
    {245, 196, 0},
};

const uint32_t LampOn = 0xFFFF0000u;
const uint32_t LampOff = 0xFF500000u;

QString viewText(const char* text)
{
    return QCoreApplication::translate("RadarView", text);
}

// Rows of a 32-bit QImage have no padding, so callers can use the image width C as the pitch in
// pixels.
uint32_t* pixelsOf(QImage& image)
{
    return reinterpret_cast<uint32_t*>(image.bits());
}

int channel(uint32_t pixel, int shift)
{
    return int((pixel >> shift) & 0xFFu);
}

} // namespace

void RadarView::resetRadarNumber()
{
    m_radarNumber = 0;
}

// The order of the steps matters: the surfaces must exist before anything is copied to them, the
// scale must be chosen before labels and sprites use it, and the circle mask must be counted
// before the batch size is taken from it.
RadarView::RadarView(int x, int y, int width, int height, RadarInstrument* radar)
    : InstrumentView(x, y, width, height, radar)
    , m_radar(radar)
{
    TRACE_FUNCTION();
    if (m_radar)
        m_radar->setRadarView(this);
    LoudnessType* type = getLoudnessType();
    m_targetLevel = type ? type->getTargetLevel() : 0;
    m_background = getSM502SchemeColor(SchemeColor1);
    m_backgroundColor = pixelTypeToQColor(m_background);
    m_textPixel = getSM502SchemeColor(SchemeColor21);
    m_disc = getSM502SchemeColor(SchemeColor29);
    m_discColor = pixelTypeToQColor(m_disc);
    m_discRgb = m_disc & 0xFFFFFFu;
    m_numeralPixel = getSM502SchemeColor(SchemeColor42);

    // Any other rotation counts as 0, in line with the default branches of toStored and
    // surfaceInFramebuffer.
    m_rotation = g_screen_rotate >= 0 && g_screen_rotate <= 3 ? g_screen_rotate : 0;
    m_geometry = RadarGeometry::of(width, height, m_rotation);
    m_surfacePitch = tagPitch(m_geometry.side, m_geometry.side);
    // Taken before the size check, so a view that is too small uses up a number as well.
    m_number = m_radarNumber++;
    if (!m_geometry.hasRoom()) {
        // Too small for surfaces of a positive size: a view without video memory.
        outOfMemory();
        return;
    }
    fillDirectionTables();
    createPens();
    const int C = m_geometry.circleWidth;
    m_image = QImage(C, C, QImage::Format_ARGB32);
    // The painter stays open on the scratch image for the life of the view; the methods below
    // share its pen, font and render hints, so each sets what it needs.
    m_painter = std::make_unique<QPainter>(&m_image);
    if (!allocateSurfaces()) {
        outOfMemory();
        return;
    }
    renderGrid();
    computeCircleMask();
    chooseScale();
    renderScaleLabels();
    renderCaptions();
    createGlyphCaches();
    renderStatisticsPage();
    // Wipes the text that labels, captions and the statistics page left in the corner of the
    // scratch image, before the sprites are drawn there.
    fillScratch(m_backgroundColor);
    if (!renderMarkerSprites()) {
        outOfMemory();
        return;
    }
    m_batchPixels = m_circlePixels / BatchesPerImage;
    // Wipes the sprites in turn and puts down an empty disc, the state from which the history
    // drawing starts.
    fillScratch(m_backgroundColor);
    fillRadarView();
    m_fadeStep = 0;
    // Lowest alpha aimed at: over one turn a pixel loses 255 - 40 = 215 and keeps about 40.
    m_fadeBase = 40;
    const size_t pixels = size_t(m_geometry.surfacePixels());
    // Both surfaces start as the grid, so the frames shown before the first swap already have
    // rings, labels and captions.
    std::copy_n(m_grid, pixels, m_front);
    std::copy_n(m_grid, pixels, m_back);
    m_restart = true;
    // Set last: the early returns above leave the view unavailable, and paintRadar and
    // paintStatistics then draw nothing.
    m_available = true;
}

RadarView::~RadarView()
{
    TRACE_FUNCTION();
    // A newer view may have registered itself with the same radar in the meantime; its
    // registration must survive.
    if (m_radar && m_radar->getRadarView() == this)
        m_radar->setRadarView(nullptr);
    // Qt requires a painter to end before the image it paints on is destroyed.
    if (m_painter)
        m_painter->end();
}

void RadarView::outOfMemory()
{
    printf("%s", OutOfMemoryMessage);
}

// Turns a direction on the screen into the same direction in the stored layout. With rotation 1,
// up on the screen, (0, -1), becomes (1, 0), so the top of the screen lies at the right of the
// stored surface; surfaceInFramebuffer places the square by the same rule.
QPointF RadarView::toStored(float x, float y) const
{
    switch (m_rotation) {
    case 1:
        return QPointF(-y, x);
    case 2:
        return QPointF(-x, -y);
    case 3:
        return QPointF(y, x);
    default:
        return QPointF(x, y);
    }
}

// Segment 0 at the top of the screen, the others clockwise, as the stored layout
// holds them.
void RadarView::fillDirectionTables()
{
    m_sin.resize(SegmentCount);
    m_cos.resize(SegmentCount);
    for (int k = 0; k < SegmentCount; ++k) {
        // The 200 is half a turn when there are 400 segments: k = 0 then gives an angle of pi,
        // sine 0 and cosine -1, which points up because y grows downwards. A rising k lowers the
        // angle, which moves clockwise on the screen. Changing SegmentCount means changing the 200
        // too.
        const float angle = TwoPi * float(SegmentCount - k + 200) / float(SegmentCount);
        const QPointF stored = toStored(std::sin(angle), std::cos(angle));
        m_sin[size_t(k)] = float(stored.x());
        m_cos[size_t(k)] = float(stored.y());
    }
}

void RadarView::createPens()
{
    const float lw = m_geometry.lineWidth;
    m_ringPen = solidPen(QColor(40, 56, 88), 1, Qt::SquareCap);
    m_referenceRingPen = solidPen(QColor(79, 104, 145), 1, Qt::SquareCap);
    for (int n = 0; n < 4; ++n) {
        const PenRow& row = BandColours[n];
        // Flat caps end a band exactly at its radius, so that it doesn't run into the next band's
        // colour.
        m_bandPens[n] = solidPen(QColor(row.red, row.green, row.blue), lw, Qt::FlatCap);
    }
    m_backgroundPen = solidPen(m_backgroundColor, 2 * lw, Qt::FlatCap);
    // Twice as wide as a band line, so that erasing also takes the soft edges of the older line.
    m_discPen = solidPen(m_discColor, 2 * lw, Qt::FlatCap);
    m_cursorPen = solidPen(QColor(127, 127, 127), lw / 2, Qt::SquareCap);
    m_markerLowPen = solidPen(QColor(102, 157, 245), 3.1, Qt::FlatCap);
    m_markerNormalPen = solidPen(QColor(146, 250, 146), 3.1, Qt::FlatCap);
    m_markerHighPen = solidPen(QColor(250, 244, 6), 3.1, Qt::FlatCap);
    m_markerUnlitPen = solidPen(QColor(104, 104, 104), 3.1, Qt::FlatCap);
}

// Stops at the first surface that can't be had. The constructor then returns before m_available is
// set, so paintRadar never works on an incomplete set.
bool RadarView::allocateSurfaces()
{
    const int pixels = int(m_geometry.surfacePixels());
    for (uint32_t** surface : {&m_front, &m_back, &m_grid, &m_statistics}) {
        *surface = g_FrameBuffer.allocate(pixels);
        if (!*surface)
            return false;
    }
    for (uint32_t* surface : {m_front, m_back, m_grid, m_statistics})
        std::fill_n(surface, pixels, m_background);
    return true;
}

void RadarView::fillScratch(const QColor& colour)
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->fillRect(m_image.rect(), colour);
}

// The disc reaches two pixels beyond the outer ring on each side. With c = 100 and r5 = 90 it
// spans 8 to 191, the ring 10 to 189.
void RadarView::fillRadarView()
{
    if (!m_painter)
        return;
    const float r5 = m_geometry.rings[4];
    const float corner = float(m_geometry.centre) - r5 - 2.0f;
    const float side = 2.0f * r5 - 1.0f + 4.0f;
    // Without antialiasing the disc holds one exact colour, which fadePixel and the keyed copy in
    // onCopyGrid compare against.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(m_discColor);
    m_painter->drawEllipse(QRectF(corner, corner, side, side));
    m_painter->setBrush(Qt::NoBrush);
}

// Rings, spokes and the disc into the grid surface; labels and markers follow.
void RadarView::renderGrid()
{
    fillScratch(m_backgroundColor);
    fillRadarView();
    const float c = float(m_geometry.centre);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setBrush(Qt::NoBrush);
    for (int k = 0; k < RadarGeometry::RingCount; ++k) {
        const float r = m_geometry.rings[k];
        // Index 3 is r4, the ring of the target level, and gets the brighter pen.
        m_painter->setPen(k == 3 ? m_referenceRingPen : m_ringPen);
        m_painter->drawEllipse(QRectF(c - r, c - r, 2 * r - 1, 2 * r - 1));
    }
    m_painter->setPen(m_ringPen);
    const float r1 = m_geometry.rings[0];
    const float r5 = m_geometry.rings[4];
    for (int j = 0; j < 12; ++j) {
        const float angle = TwoPi * float(j) / 12.0f;
        const float s = std::sin(angle);
        const float q = std::cos(angle);
        m_painter->drawLine(QPointF(c + r1 * s, c + r1 * q), QPointF(c + r5 * s, c + r5 * q));
    }
    const int C = m_geometry.circleWidth;
    // Rings and twelve spokes look the same after a quarter turn, so they can be copied unrotated
    // on any screen; text has to go through copyScratchRect instead.
    copyQtPixelsToVramNonRotated(m_grid, m_geometry.side, m_geometry.pictureX, m_geometry.pictureY, C, C,
                                 pixelsOf(m_image), C, 0, 0);
}

// Finds for each row of the scratch image the span that lies within r5 + 3 of the centre. Fading
// and copying walk these spans only, and rows outside the circle have none. With c = 100, C = 200
// and r5 = 90, row 100 has h = 93, so it starts at 100 - 93 - 2 = 5 and is 2 * 93 + 4 = 190 wide.
void RadarView::computeCircleMask()
{
    const int C = m_geometry.circleWidth;
    const float c = float(m_geometry.centre);
    const float rr = m_geometry.rings[4] + 3.0f;
    m_circle.assign(size_t(C), CircleRow());
    m_circlePixels = 0;
    for (int y = 0; y < C; ++y) {
        const float dy = c - float(y);
        if (std::fabs(dy) >= rr)
            continue;
        const float h = std::sqrt(rr * rr - dy * dy);
        CircleRow& row = m_circle[size_t(y)];
        row.width = saturatedTruncation(2.0f * h) + 4;
        row.start = std::max(saturatedTruncation(c - h) - 2, 0);
        // The pixel loops don't check columns against the image, so the span must end within its C
        // columns.
        row.width = std::max(std::min(row.width, C - row.start), 0);
        m_circlePixels += row.width;
    }
    printf("circlePixels: %i, m_radarCircleWidth: %i\n", m_circlePixels, C);
}

// Both scales put the target level six labels up, at marker 66: -18 + 6 * 3 and -36 + 6 * 6 are
// both 0. An absolute scale shifts the start by the target level, so with a target of -23 the wide
// scale starts at -59 and marker 66 stands for -23. Without a loudness type the wide scale is
// used.
void RadarView::chooseScale()
{
    LoudnessType* type = getLoudnessType();
    const QString name = type ? type->getScaleName().toLower() : QString();
    const bool ebu9 = name.contains(QStringLiteral("ebu9"));
    m_scaleStart = ebu9 ? -18 : -36;
    m_scaleStep = ebu9 ? 3 : 6;
    if (m_radar && m_radar->isAbsoluteScale())
        m_scaleStart += m_targetLevel;
}

// Leaves antialiasing on. The pixel size is returned even without a painter, since the glyph
// caches are built with it.
int RadarView::setPenAndFont(QColor colour, int size)
{
    const int pixelSize = m_geometry.fontPixelSize(size);
    if (!m_painter)
        return pixelSize;
    m_painter->setPen(solidPen(colour, 1, Qt::SquareCap));
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setFont(meterFont(pixelSize));
    return pixelSize;
}

// Takes the rectangle from the top left corner of the scratch image, where the text methods draw.
// A text larger than the image is cut at C.
void RadarView::copyScratchRect(uint32_t* surface, int x, int y, int w, int h)
{
    const int C = m_geometry.circleWidth;
    copyQtPixelsToVram(surface, m_surfacePitch, x, y, std::min(w, C), std::min(h, C), pixelsOf(m_image),
                       tagPitch(C, C), 0, 0);
}

void RadarView::renderScaleLabels()
{
    m_scaleLabels.clear();
    const int R = m_geometry.radius;
    const float rl = m_geometry.labelRadius;
    bool red = false;
    for (int i = 0; i < MarkerCount; i += MarkersPerLabel) {
        // On the relative 6 dB scale the label at marker 33 reads -36 + 3 * 6 = -18.
        const int value = m_scaleStart + (i / MarkersPerLabel) * m_scaleStep;
        // Values rise with i, so the labels above 0 are red from the first one on; 0 itself is
        // not.
        red = red || value > 0;
        // The angle falls from a full turn: marker 0 lies at the bottom, 33 at the left and 66 at
        // the top.
        const float angle = TwoPi * float(MarkerSteps - i) / float(MarkerSteps);
        const int cx = R + saturatedTruncation(std::sin(angle) * rl);
        const int cy = R + saturatedTruncation(std::cos(angle) * rl) + m_geometry.yOffset;
        const QString text = QString::number(value);
        setPenAndFont(red ? QColor(255, 0, 0) : pixelTypeToQColor(m_textPixel), 15);
        // Measured with the painter's current font, so setPenAndFont must come first.
        const QRect box = m_painter->boundingRect(QRect(0, 0, 1000, 1000), 0, text);
        // The previous label still stands in this corner and would show through a text drawn over
        // it.
        m_painter->fillRect(QRect(0, 0, box.width(), box.height()), m_backgroundColor);
        m_painter->drawText(QRect(0, 0, box.width(), box.height()), 0, text);
        copyScratchRect(m_grid, cx - box.width() / 2, cy - box.height() / 2, box.width(), box.height());
        m_scaleLabels.emplace_back(text, red);
    }
}

// Places text by percentages of the side S. yPercent is the top of the text box; xPercent is its
// left edge, or its right edge when aligned right.
void RadarView::drawText(uint32_t* surface, int size, int xPercent, int yPercent, const QString& text,
                         TextAlignment alignment)
{
    if (!surface || !m_painter)
        return;
    setPenAndFont(pixelTypeToQColor(m_textPixel), size);
    const QRect box = m_painter->boundingRect(QRect(0, 0, 1000, 1000), 0, text);
    const QRect atOrigin(0, 0, box.width(), box.height());
    m_painter->fillRect(atOrigin, m_backgroundColor);
    m_painter->drawText(atOrigin, 0, text);
    int x = percentToPixel(xPercent);
    if (alignment == TextAlignmentRight)
        x -= box.width();
    copyScratchRect(surface, x, percentToPixel(yPercent), box.width(), box.height());
}

void RadarView::drawRightText(uint32_t* surface, int size, int xPercent, int yPercent, const char* text)
{
    drawText(surface, size, xPercent, yPercent, QString::fromUtf8(text), TextAlignmentRight);
}

// These texts become part of the grid surface, so onCopyGrid brings them back over the history
// without drawing them again.
void RadarView::renderCaptions()
{
    const QString first = m_radar ? m_radar->getCompactDescriptorLabel(m_radar->getDescriptor1()) : QString();
    const QString second = m_radar ? m_radar->getCompactDescriptorLabel(m_radar->getDescriptor2()) : QString();
    const QString unit = m_radar ? m_radar->getUnit() : QString();
    drawText(m_grid, 12, 88, 2, viewText("Peak"), TextAlignmentLeft);
    drawText(m_grid, 12, 2, 95, first, TextAlignmentLeft);
    drawText(m_grid, 12, 99, 95, second, TextAlignmentRight);
    drawText(m_grid, 24, 99, 68, unit, TextAlignmentRight);
}

void RadarView::createGlyphCaches()
{
    struct CacheRow
    {
        std::unique_ptr<AntialiasedFontCache>* cache;
        int size;
        uint32_t colour;
    };
    const CacheRow rows[] = {
        {&m_statisticsGlyphs, 23, m_numeralPixel},
        {&m_valueGlyphs, 30, m_numeralPixel},
        {&m_timeGlyphs, 23, m_textPixel},
    };
    for (const CacheRow& row : rows) {
        // Pen and font must be set before update, which is handed this same painter.
        const int pixelSize = setPenAndFont(pixelTypeToQColor(row.colour), row.size);
        *row.cache = std::make_unique<AntialiasedFontCache>(GlyphCharacters, pixelSize);
        (*row.cache)->update(&m_image, m_painter.get(), m_backgroundColor);
    }
}

// Draws the fixed texts of the page once. Row order and spacing, from 28 percent in steps of 13,
// must match paintStatistics, which puts the numbers beside them.
void RadarView::renderStatisticsPage()
{
    const auto unitOf = [this](RadarDescriptor descriptor) {
        return m_radar ? m_radar->getDescriptorUnit(descriptor) : QString();
    };
    const QString maxItem =
        m_radar ? EnumItem<KxLoudnessMax>::getLabelByValue(g_kxLoudnessMaxes, m_radar->getKxLoudnessMax()) : QString();
    const QString slidingItem =
        m_radar ? EnumItem<KxSlidingLoudness>::getLabelByValue(g_kxSlidingLoudnesses, m_radar->getKxSlidingLoudness())
                : QString();
    const QString rows[][2] = {
        {viewText("Program Loudness"), unitOf(RadarDescriptorProgramLoudness)},
        {viewText("Loudness Max ") + maxItem, unitOf(RadarDescriptorLoudnessMax)},
        {viewText("Loudness Range"), unitOf(RadarDescriptorLoudnessRange)},
        {viewText("True-Peak Max"), QStringLiteral("dBTP")},
        {viewText("Sliding Loudness ") + slidingItem, unitOf(RadarDescriptorSlidingLoudness)},
    };
    drawText(m_statistics, 23, 0, 10, viewText("Statistics"), TextAlignmentLeft);
    int y = 28;
    for (const auto& row : rows) {
        drawText(m_statistics, 23, 0, y, row[0], TextAlignmentLeft);
        drawText(m_statistics, 23, 85, y, row[1], TextAlignmentLeft);
        y += 13;
    }
}

// Marker index below which markers take the low colour. The level is relative to the target, so -6
// gives 66 - 6 * 11 / 6 = 55 on the 6 dB scale and 66 - 22 = 44 on the 3 dB scale. The product is
// taken in 64 bits and the result kept within the markers.
int RadarView::lowMarkerBound(int lowLevelBelow, int scaleStep)
{
    if (scaleStep == 0)
        return TargetMarker;
    const long long bound = TargetMarker + (long long)lowLevelBelow * MarkersPerLabel / scaleStep;
    return int(std::clamp<long long>(bound, 0, MarkerCount));
}

// Allocates two sprites per marker in one block, first the lit ones and then the unlit ones, each
// m x m pixels.
bool RadarView::renderMarkerSprites()
{
    const int m = m_geometry.spriteSide;
    m_posX.assign(MarkerCount, 0);
    m_posY.assign(MarkerCount, 0);
    // Markers shorter than half a pixel have no sprites: the view shows none.
    if (m == 0)
        return true;
    m_sprites = g_FrameBuffer.allocate(2 * MarkerCount * m * m);
    if (!m_sprites)
        return false;
    const int lowBound = lowMarkerBound(m_radar ? m_radar->getLowLevelBelow() : 0, m_scaleStep);
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < MarkerCount; ++i)
        renderMarkerSprite(i, lowBound);
    return true;
}

// Marker 0 at the bottom of the screen, the others clockwise to the right side.
void RadarView::renderMarkerSprite(int index, int lowBound)
{
    const int m = m_geometry.spriteSide;
    const float R = float(m_geometry.radius);
    const float t = m_geometry.markerLength();
    const float a = TwoPi * float(MarkerSteps - index) / float(MarkerSteps);
    const QPointF direction = toStored(std::sin(a), std::cos(a));
    const float s = float(direction.x());
    const float q = float(direction.y());
    // Half of the marker as a vector; added to the inner end it gives the marker's middle, from
    // which the line runs both ways.
    const float hx = s * t / 2.0f;
    const float hy = q * t / 2.0f;
    // The square's centre pixel in the stored layout.
    const QPointF centre = toStored(1.0f, 1.0f);
    // A mirrored axis takes pixel i to S - 1 - i, so the centre pixel R = S / 2 becomes R - 1:
    // with S = 400, pixel 200 becomes 199.
    const float cx = centre.x() < 0 ? R - 1.0f : R;
    const float cy = centre.y() < 0 ? R - 1.0f : R;
    const float mx = cx + s * m_geometry.markerInner + hx;
    const float my = cy + q * m_geometry.markerInner + hy;
    m_posX[size_t(index)] = saturatedTruncation(mx) - m / 2;
    m_posY[size_t(index)] = saturatedTruncation(my) - m / 2;
    // The scratch image is smaller than the square: far markers are drawn shifted back.
    const float wx = mx > R + float(m) ? -R : 0.0f;
    const float wy = my > R + float(m) ? -R : 0.0f;
    const QRect area(saturatedTruncation(mx - float(m / 2)) + saturatedTruncation(wx),
                     saturatedTruncation(my - float(m / 2)) + saturatedTruncation(wy), m, m);
    const QLineF line(mx + hx + wx, my + hy + wy, mx - hx + wx, my - hy + wy);
    // Low is tested first, so a bound above the target marker also gives markers beyond the target
    // the low colour.
    const QPen& lit = index < lowBound ? m_markerLowPen : (index < TargetMarker ? m_markerNormalPen : m_markerHighPen);
    const int C = m_geometry.circleWidth;
    const int sx = m_posX[size_t(index)] + saturatedTruncation(wx);
    const int sy = m_posY[size_t(index)] + saturatedTruncation(wy);
    // Both sprites are drawn with the same line and so cover the same pixels; copying one over the
    // other changes the marker without erasing it first.
    const QPen* pens[] = {&lit, &m_markerUnlitPen};
    for (int unlit = 0; unlit < 2; ++unlit) {
        m_painter->fillRect(area, m_backgroundColor);
        m_painter->setPen(*pens[unlit]);
        m_painter->drawLine(line);
        uint32_t* sprite = m_sprites + size_t(m) * m * size_t(index + unlit * MarkerCount);
        copyQtPixelsToVramNonRotated(sprite, m, 0, 0, m, m, pixelsOf(m_image), C, sx, sy);
    }
}

int RadarView::getMarkerCopies(int target) const
{
    return target >= 0 && target < MarkerTargets ? m_markerCopies[target] : 0;
}

int RadarView::getCircleRowCount() const
{
    return int(std::count_if(m_circle.begin(), m_circle.end(), [](const CircleRow& row) { return row.width > 0; }));
}

// ---- Painting over the frames ----

void RadarView::updateRadar()
{
    // Painting the disc again wipes the drawn history, and the restart flag makes the next pass
    // draw a full turn anew.
    fillRadarView();
    m_restart = true;
}

// The repaint covers the old markers, so what is remembered of them is dropped. State 4 shows the
// front surface with the next frame instead of waiting for a new history pass.
void RadarView::paintUpdate()
{
    TRACE_FUNCTION();
    clearMarkersShape();
    InstrumentView::paintUpdate();
    m_paintState = 4;
    // The radar cycle takes seven frames, states 0 to 6. Odd views spend three more frames in
    // state 6 once, so views painted together don't draw their history in the same frame.
    m_waitFrames = (m_number % 2 != 0) ? 3 : 0;
    // The page itself is copied here once; paintStatistics then refreshes only its numbers.
    if (!m_available || !m_radar || m_radar->getInstrumentMode() != RadarInstrumentModeStatistics)
        return;
    setClipping();
    const QPoint at = surfaceInFramebuffer();
    const int S = m_geometry.side;
    copyOffscreenNonRotated(g_fb, g_physical_screen_x_res, at.x(), at.y(), S, S, m_statistics, S, 0, 0);
}

void RadarView::paintDynamic()
{
    if (m_radar && m_radar->getInstrumentMode() == RadarInstrumentModeStatistics)
        paintStatistics();
    else
        paintRadar();
}

// Number of lit markers for a peak in tenths of a dB. With start -36 and step 6, a peak of 0 gives
// (360 * 11 + 33) / 6 = 665, then 66, so markers 0 to 65 are lit and the first one of the high
// colour stays dark. Peaks beyond the scale are clamped.
int RadarView::markerIndexOf(int peakDb10, int scaleStart, int scaleStep)
{
    if (scaleStep == 0)
        return 0;
    long long p = peakDb10;
    if (p < 0)
        p += 2;
    const long long index = ((p - 10LL * scaleStart) * MarkersPerLabel + 33) / scaleStep / 10;
    return int(std::clamp<long long>(index, 0, MarkerCount));
}

void RadarView::paintRadar()
{
    deClearClipRectangle();
    if (!m_available)
        return;
    m_markerIndex = markerIndexOf(m_radar ? m_radar->getPeakDb10() : 0, m_scaleStart, m_scaleStep);
    // One state per call. The front surface isn't shown between states 0 and 3, while it may be
    // swapped or still lack its grid.
    switch (m_paintState) {
    case 0:
        onRadarDrawLines();
        break;
    case 1:
        onCopyCursorArea();
        calculateAux();
        m_paintState = 2;
        break;
    case 2:
        // States 2 and 3 copy one batch each, so a pass over the whole image takes several cycles.
        onCopyQtImage();
        m_paintState = 3;
        break;
    case 3:
        onCopyQtImage();
        // The grid takes the current markers before it is laid over the front surface, so that the
        // next states show them.
        drawMarkers(GridTarget);
        onCopyGrid();
        m_paintState = 4;
        break;
    case 4:
    case 5:
        onDrawFramebuffer();
        drawAux();
        m_paintState += 1;
        break;
    default:
        onDrawFramebuffer();
        drawAux();
        if (m_waitFrames == 0)
            m_paintState = 0;
        else
            m_waitFrames -= 1;
        break;
    }
    // Runs in each state, so the markers follow the peak with every frame while the history waits
    // for its cycle.
    drawMarkers(getFramebufferIndex());
}

void RadarView::readHistory(CKXLoudnessDescriptors::RadarBufferDesc& buffer)
{
    if (m_radar)
        m_radar->getRadarBufferDesc(buffer);
}

// Maps a position in 360 steps to a segment; with 400 segments, position 90 gives 100. A position
// of 360 wraps to 0. Negative values and those still too large after one turn is taken off also
// give 0.
int RadarView::targetSegmentOf(int position)
{
    int target = int((long long)position * SegmentCount / 360);
    if (target >= SegmentCount)
        target -= SegmentCount;
    if (target >= SegmentCount || target < 0)
        target = 0;
    return target;
}

void RadarView::onRadarDrawLines()
{
    // Set before the early return, so the cycle goes on when there is no history to read.
    m_paintState = 1;
    m_lastPassSegments = 0;
    CKXLoudnessDescriptors::RadarBufferDesc buffer;
    readHistory(buffer);
    if (!buffer.values)
        return;
    const int target = targetSegmentOf(buffer.position);
    if (m_restart) {
        // The segment after the target is the oldest, so a restart goes round once and stops at
        // the target.
        m_cursor = (target + 1) % SegmentCount;
        m_restart = false;
    }
    const int resolution = m_radar ? int(m_radar->getResolution()) : 0;
    const bool known = resolution >= 0 && resolution < int(std::size(RingStepDb));
    // An unknown resolution falls back to 3 dB per ring.
    const float ringStepDb = known ? RingStepDb[resolution] : RingStepDb[0];
    // drawSegment advances m_cursor, which ends the loop. The target segment isn't drawn; the
    // sweep line stands there.
    while (m_cursor != target) {
        m_lastPassSegments += 1;
        if (m_lastPassSegments % FadeEverySegments == 0) {
            calculateNextAlphaBlendingStep();
            qtFullImageAlphaBlending();
        }
        m_segmentCount += 1;
        drawSegment(m_cursor, buffer.values, ringStepDb);
    }
}

// Draws segment k in up to four band colours from r1 outwards, erases the rest of
// its line and moves the cursor and its sweep line on.
void RadarView::drawSegment(int k, const float* values, float ringStepDb)
{
    const float* r = m_geometry.rings;
    const float c = float(m_geometry.centre);
    const int entry = std::clamp(k * 360 / SegmentCount, 0, 359);
    // Distance from the target level in rings. With a target of -23 and 6 dB per ring, -29 gives
    // -1 and lands one ring spacing inside r4, while -17 gives 1 and reaches r5.
    const float level = (values[entry] - float(m_targetLevel)) / ringStepDb;
    float radius = std::clamp(level * (r[4] - r[3]) + r[3], 0.0f, r[4]);
    // Low levels end at r1, where no band is drawn and the whole line is erased.
    radius = std::max(radius, r[0]);
    const float s = m_sin[size_t(k)];
    const float q = m_cos[size_t(k)];
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    float from = r[0];
    for (int n = 1; n <= 4; ++n) {
        const float to = std::min(r[n], radius);
        if (to > from) {
            m_painter->setPen(m_bandPens[n - 1]);
            m_painter->drawLine(QPointF(c + s * from, c + q * from), QPointF(c + s * to, c + q * to));
        }
        from = to;
        if (to >= radius)
            break;
    }
    // Erasing must leave the exact disc colour, since fadePixel skips pixels by it.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(m_discPen);
    const float outside = r[4] + 2.0f;
    // Runs from just outside r5 inwards, which also removes the sweep line beyond the new level.
    m_painter->drawLine(QPointF(c + s * outside, c + q * outside), QPointF(c + s * radius, c + q * radius));

    m_cursor = (k + 1) % SegmentCount;
    const float ns = m_sin[size_t(m_cursor)];
    const float nq = m_cos[size_t(m_cursor)];
    const QPointF a(c + ns * r[0], c + nq * r[0]);
    const QPointF b(c + ns * (r[4] - 1.0f), c + nq * (r[4] - 1.0f));
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setPen(m_cursorPen);
    m_painter->drawLine(a, b);
    // A margin of three line widths around the sweep line, along it (u) and across it (v), takes
    // in the segments drawn just before. The corners go round the rectangle in order.
    const float L = 3.0f * m_geometry.lineWidth;
    const QPointF u(ns, nq);
    const QPointF v(-nq, ns);
    const QPointF corners[4] = {a - L * u + L * v, b + L * u + L * v, b + L * u - L * v, a - L * u - L * v};
    for (int i = 0; i < 4; ++i)
        m_cursorPolygon[i] = QPoint(saturatedTruncation(corners[i].x()), saturatedTruncation(corners[i].y()));
}

// Brings the newest segments and the sweep line to the surfaces at once, ahead of the batched
// copy.
void RadarView::onCopyCursorArea()
{
    m_paintState = 2;
    const int S = m_geometry.side;
    const int C = m_geometry.circleWidth;
    const int px = m_geometry.pictureX;
    const int py = m_geometry.pictureY;
    // A picture wider than its square reaches the surfaces through the batched copy only.
    if (px < 0 || py < 0 || px + C > S || py + C > S)
        return;
    // The back surface needs the patch too: its rows may have been copied earlier in this pass and
    // would show an older sweep line after the swap.
    for (uint32_t* surface : {m_front, m_back})
        polygonBlitAlpha(m_cursorPolygon, 4, pixelsOf(m_image), C, surface + size_t(py) * S + px, S,
                         channel(m_disc, 16), channel(m_disc, 8), channel(m_disc, 0));
}

// Negative times count as 0. For example, 93784 seconds are one day and 7384 seconds, which gives
// "1 - 02:03:04"; below a day the first part is left out.
void RadarView::formatElapsedTime(int seconds, char (&text)[32])
{
    const int t = std::max(seconds, 0);
    const int days = t / 86400;
    const int hours = (t % 86400) / 3600;
    const int minutes = (t % 3600) / 60;
    const int rest = t % 60;
    if (days == 0)
        std::snprintf(text, sizeof(text), "%02i:%02i:%02i", hours, minutes, rest);
    else
        std::snprintf(text, sizeof(text), "%i - %02i:%02i:%02i", days, hours, minutes, rest);
}

// Keeps copies of the texts, so that the frames of states 4 to 6 show the same values even if the
// radar moves on.
void RadarView::calculateAux()
{
    if (!m_radar)
        return;
    std::snprintf(m_descriptor1Text, sizeof(m_descriptor1Text), "%s", m_radar->getDescriptor1Text());
    std::snprintf(m_descriptor2Text, sizeof(m_descriptor2Text), "%s", m_radar->getDescriptor2Text());
    formatElapsedTime(m_radar->getTimeSeconds(), m_timeText);
}

// Lowers the alpha and leaves the colour alone; the mixing with the disc happens in onCopyQtImage.
// An alpha below the step becomes 0 instead of wrapping round.
void RadarView::fadePixel(uint32_t& pixel) const
{
    if ((pixel & 0xFFFFFFu) == m_discRgb)
        return;
    const int alpha = channel(pixel, 24);
    const int faded = alpha < m_fadeStep ? 0 : alpha - m_fadeStep;
    pixel = (pixel & 0xFFFFFFu) | (uint32_t(faded) << 24);
}

void RadarView::qtFullImageAlphaBlending()
{
    const int C = m_geometry.circleWidth;
    uint32_t* pixels = pixelsOf(m_image);
    for (int y = 0; y < C; ++y) {
        const CircleRow& row = m_circle[size_t(y)];
        uint32_t* line = pixels + size_t(y) * C + row.start;
        for (int i = 0; i < row.width; ++i)
            fadePixel(line[i]);
    }
}

// Works out how much alpha to take off next, so that fading follows the segments drawn and not the
// number of passes. With 400 segments, 100 of them drawn give a goal of 215 * 100 / 400 = 53; if
// 40 are already booked, the step is 13. A completed turn starts the count again.
void RadarView::calculateNextAlphaBlendingStep()
{
    m_fadeTotal += m_fadeStep;
    if (m_segmentCount >= SegmentCount) {
        m_segmentCount -= SegmentCount;
        m_fadeTotal = 0;
    }
    const int step = (255 - m_fadeBase) * m_segmentCount / SegmentCount - m_fadeTotal;
    m_fadeStep = std::clamp(step, 0, 255);
}

// Fades and copies rows from where the last call stopped until it has taken more than one batch of
// pixels. It handles at least one row, and m_copyRow carries the place over to the next call.
void RadarView::onCopyQtImage()
{
    const int C = m_geometry.circleWidth;
    const int S = m_geometry.side;
    const int px = m_geometry.pictureX;
    const int py = m_geometry.pictureY;
    const int discR = channel(m_disc, 16);
    const int discG = channel(m_disc, 8);
    const int discB = channel(m_disc, 0);
    uint32_t* pixels = pixelsOf(m_image);
    int taken = 0;
    do {
        const int y = m_copyRow++;
        const CircleRow& row = m_circle[size_t(y)];
        taken += row.width;
        const int sy = py + y;
        uint32_t* line = pixels + size_t(y) * C + row.start;
        for (int i = 0; i < row.width; ++i) {
            uint32_t& p = line[i];
            fadePixel(p);
            // The picture can reach beyond the square; such pixels are still faded but not
            // written.
            const int sx = px + row.start + i;
            if (sx < 0 || sx >= S || sy < 0 || sy >= S)
                continue;
            const uint32_t alpha = p >> 24;
            uint32_t out = m_disc | 0xFF000000u;
            if (alpha == 255) {
                out = p;
            } else if (alpha > 0) {
                const auto mix = [alpha](int part, int disc) {
                    // Weights add up to 256: a part of 200 over a disc of 40 at alpha 128 gives
                    // (200 * 128 + 40 * 128) / 256 = 120.
                    return uint32_t((part * int(alpha) + disc * (256 - int(alpha))) / 256);
                };
                out = 0xFF000000u | mix(channel(p, 16), discR) << 16 | mix(channel(p, 8), discG) << 8
                      | mix(channel(p, 0), discB);
            }
            m_back[size_t(sy) * S + sx] = out;
        }
    } while (m_copyRow < C && taken <= m_batchPixels);
    if (m_copyRow < C)
        return;
    m_copyRow = 0;
    // Swapped only after the last row, so a half-copied picture is never in front.
    std::swap(m_front, m_back);
    calculateNextAlphaBlendingStep();
}

void RadarView::onCopyGrid()
{
    const int S = m_geometry.side;
    // Grid pixels in the disc colour are left out, so the history shows between rings, spokes and
    // labels.
    copyOffscreenTransparentNonRotated(m_front, S, 0, 0, S, S, m_grid, S, 0, 0, m_disc);
}

QPoint RadarView::squareOnScreen() const
{
    const int S = m_geometry.side;
    return QPoint(getScreenX0() + (width - S) / 2, getScreenY0() + (height - S) / 2);
}

// Top left corner of the square in the physical frame buffer. With rotation 2 on 800 x 480, a
// square of 200 at (100, 50) starts at (500, 230).
QPoint RadarView::surfaceInFramebuffer() const
{
    const QPoint square = squareOnScreen();
    const int S = m_geometry.side;
    const int X0 = square.x();
    const int Y0 = square.y();
    switch (g_screen_rotate) {
    case 1:
        return QPoint(g_physical_screen_x_res - Y0 - S - 1, X0);
    case 2:
        return QPoint(g_physical_screen_x_res - X0 - S, g_physical_screen_y_res - Y0 - S);
    case 3:
        return QPoint(Y0, X0);
    default:
        return square;
    }
}

// The picture's upward shift in the stored layout, from the grid surface's corner or
// from the front surface's place in the frame buffer.
QPoint RadarView::markerOrigin(int target) const
{
    const QPointF shift = toStored(0.0f, float(m_geometry.yOffset));
    const QPoint origin(saturatedTruncation(shift.x()), saturatedTruncation(shift.y()));
    return target == GridTarget ? origin : surfaceInFramebuffer() + origin;
}

QPoint RadarView::markerPosition(int index) const
{
    if (index < 0 || index >= int(m_posX.size()))
        return QPoint();
    return QPoint(m_posX[size_t(index)], m_posY[size_t(index)]);
}

void RadarView::clearMarkersShape()
{
    // Covers the grid and the frame buffers alike, so the next drawMarkers call for a target
    // copies its full set of markers.
    std::memset(m_markerShape, MarkerShapeNone, sizeof(m_markerShape));
}

void RadarView::drawMarkers(int target)
{
    if (target < 0 || target >= MarkerTargets || !m_sprites)
        return;
    uint32_t* surface = m_grid;
    int pitch = m_geometry.side;
    if (target == GridTarget) {
        deClearClipRectangle();
    } else {
        setClipping();
        surface = g_fb;
        pitch = g_physical_screen_x_res;
    }
    const QPoint origin = markerOrigin(target);
    const int m = m_geometry.spriteSide;
    // The sprites' background, their first pixel.
    const uint32_t key = m_background;
    for (int i = 0; i < MarkerCount; ++i) {
        const uint8_t wanted = i < m_markerIndex ? MarkerShapeLit : MarkerShapeUnlit;
        uint8_t& shape = m_markerShape[target][i];
        // Showing the front surface puts the grid's markers on the screen without a note in this
        // target's memory. A marker is therefore skipped only if the grid has the wanted shape
        // too.
        if (shape == wanted && shape == m_markerShape[GridTarget][i])
            continue;
        const size_t sprite = size_t(m) * m * size_t(i + (wanted == MarkerShapeLit ? 0 : MarkerCount));
        copyOffscreenTransparentNonRotated(surface, pitch, origin.x() + m_posX[size_t(i)],
                                           origin.y() + m_posY[size_t(i)], m, m, m_sprites + sprite, m, 0, 0, key);
        shape = wanted;
        m_markerCopies[target] += 1;
    }
}

void RadarView::onDrawFramebuffer()
{
    setClipping();
    const int S = m_geometry.side;
    const QPoint at = surfaceInFramebuffer();
    copyOffscreenNonRotated(g_fb, g_physical_screen_x_res, at.x(), at.y(), S, S, m_front, S, 0, 0);
    const int x0 = getScreenX0();
    const int y0 = getScreenY0();
    const int left = (width - S) / 2;
    // Takes the odd pixel: a width of 301 with S = 200 leaves 50 on the left and 51 on the right.
    const int right = width - S - left;
    const int top = (height - S) / 2;
    const int bottom = height - S - top;
    if (left > 0 || right > 0) {
        fillRect(x0, y0, left, height, m_background);
        fillRect(x0 + left + S, y0, right, height, m_background);
    }
    if (top > 0 || bottom > 0) {
        fillRect(x0, y0, width, top, m_background);
        fillRect(x0, y0 + top + S, width, bottom, m_background);
    }
}

// Draws straight into the frame buffer, so it must follow onDrawFramebuffer, whose copy of the
// front surface wipes the lamp and the numbers.
void RadarView::drawAux()
{
    const QPoint square = squareOnScreen();
    const int S = m_geometry.side;
    const int X0 = square.x();
    const int Y0 = square.y();
    const bool lit = m_radar && m_radar->isPeakLed();
    fillRect(X0 + m_geometry.lampX, Y0 + m_geometry.lampY, m_geometry.lampSide, m_geometry.lampSide,
             lit ? LampOn : LampOff);
    // Texts are placed by their lower edge: with S = 400 it lies at 372, whatever the glyph size.
    const int valueTop = Y0 + S * 93 / 100 - m_valueGlyphs->getSize();
    if (m_radar && m_radar->getDescriptor1() != RadarDescriptorOff)
        m_valueGlyphs->drawText(X0 + S / 100, valueTop, m_descriptor1Text);
    const int rightEdge = X0 + S * 99 / 100;
    if (m_radar && m_radar->getDescriptor2() != RadarDescriptorOff)
        m_valueGlyphs->drawText(rightEdge - m_valueGlyphs->getTextWidth(m_descriptor2Text), valueTop,
                                m_descriptor2Text);
    m_timeGlyphs->drawText(rightEdge - m_timeGlyphs->getTextWidth(m_timeText),
                           Y0 + S * 83 / 100 - m_timeGlyphs->getSize(), m_timeText);
}

void RadarView::paintStatistics()
{
    if (!m_available || !m_radar)
        return;
    calculateAux();
    setClipping();
    drawStatisticNumeric(m_timeGlyphs.get(), 98, 10, 32, m_timeText);
    struct ValueRow
    {
        RadarDescriptor descriptor;
        bool truePeak;
    };
    // Same order as the labels in renderStatisticsPage; the fourth row has its own text source, so
    // its descriptor isn't used.
    const ValueRow rows[] = {
        {RadarDescriptorProgramLoudness, false},
        {RadarDescriptorLoudnessMax, false},
        {RadarDescriptorLoudnessRange, false},
        {RadarDescriptorOff, true},
        {RadarDescriptorSlidingLoudness, false},
    };
    int y = 28;
    for (const ValueRow& row : rows) {
        // The radar's text buffer is drawn before the next call overwrites it.
        const char* text = row.truePeak ? m_radar->getTruePeakMaxText() : m_radar->getDescriptorText(row.descriptor);
        drawStatisticNumeric(m_statisticsGlyphs.get(), 84, y, 18, text);
        y += 13;
    }
}

// Writes a number that ends at x percent of the square. With S = 400, x = 84 and w = 18 the strip
// from 264 to 336 is cleared first.
void RadarView::drawStatisticNumeric(AntialiasedFontCache* glyphs, int x, int y, int w, const char* text)
{
    const QPoint square = squareOnScreen();
    const int xr = percentToPixel(x);
    const int yt = square.y() + percentToPixel(y);
    const int wc = percentToPixel(w);
    // A shorter number would otherwise leave digits of the previous one standing at its left.
    fillRect(square.x() + xr - wc, yt + 1, wc, glyphs->getSize(), m_background);
    glyphs->drawText(square.x() + xr - glyphs->getTextWidth(text), yt, text);
}
