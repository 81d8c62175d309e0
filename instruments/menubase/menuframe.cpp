#include "menuframe.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"

#include <QBrush>

MenuFrame* g_menuFrame = nullptr;
int g_menuSizeMultiplicator = 1;

namespace {

// A size of the theme in per-mille of the drawing area's height.
struct ThemeSize
{
    int portraitPerMille;
    int landscapePerMille;
};

const ThemeSize ButtonHeightSize = {32, 64};
const ThemeSize InstrumentFontSize = {16, 26};
const ThemeSize MenuFontSize = {14, 26};
const ThemeSize RoundRadiusSize = {25, 25};
const ThemeSize TitleHeightSize = {37, 37};
constexpr int LeftLabelPercent = 40;

int themeSize(const ThemeSize& size, int graphicsHeight, bool portrait)
{
    return graphicsHeight * (portrait ? size.portraitPerMille : size.landscapePerMille) / 1000;
}

// A pen made from a brush: solid, 1 pixel, square caps, bevel joins.
QPen brushPen(int r, int g, int b)
{
    return QPen(QBrush(QColor(r, g, b)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A plain pen of a colour, one pixel wide whatever the painter's transformation.
// Qt makes pens cosmetic only when asked.
QPen plainPen(int r, int g, int b)
{
    QPen pen(QColor(r, g, b));
    pen.setCosmetic(true);
    return pen;
}

} // namespace

MenuFrame::MenuFrame()
    : Widget(0, 0, g_graphics_width, g_graphics_height, nullptr)
    , windowFramePen(brushPen(113, 113, 113))
    , windowBackgroundColor(222, 222, 222)
    , labelBackgroundColor(192, 192, 192)
    , titleBackgroundColor(174, 174, 174)
    , titleBackgroundPen(brushPen(174, 174, 174))
    , textColor(0, 0, 0)
    , textPen(brushPen(0, 0, 0))
    , selectedTextPen(brushPen(212, 151, 5))
    , buttonFrameColor(166, 166, 166)
    , buttonFramePen(plainPen(166, 166, 166))
    , buttonDarkColor(218, 218, 218)
    , buttonBrightColor(243, 243, 243)
    , buttonSelectedDarkColor(28, 27, 26)
    , buttonSelectedBrightColor(48, 41, 23)
    , sliderBackgroundColor(46, 46, 46)
    , valueSliderTextColor(255, 255, 255)
    , valueSliderTextPen(plainPen(255, 255, 255))
    , imageIconFrameColor(113, 113, 113)
{
    TRACE_FUNCTION();
    const bool portrait = isVerticalScreen(g_screen_rotate) || g_virtual_screen_rotate != 0;
    const int h = g_graphics_height;
    buttonHeight = themeSize(ButtonHeightSize, h, portrait);
    instrumentFontSize = themeSize(InstrumentFontSize, h, portrait);
    menuFontSize = themeSize(MenuFontSize, h, portrait);
    roundRadius = themeSize(RoundRadiusSize, h, portrait);
    titleHeight = themeSize(TitleHeightSize, h, portrait);
    leftLabelPercentWidth = LeftLabelPercent;
}

MenuFrame::~MenuFrame() = default;
