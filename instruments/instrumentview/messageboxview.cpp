/*
 * Collects runtime and DSP readings as positioned text lines and draws them, and puts adjustable
 * loads on graphics and processor. Each dynamic pass runs the processor load, clears the
 * background and draws what getTextLines gathers at that moment, so no reading is kept between
 * frames. The two column builders only append lines and work without a font, which keeps gathering
 * separate from drawing. The graphics load belongs to the static foreground and therefore runs
 * when that is painted. Readings come from global objects, some of which may be null and then read
 * as 0.
 */
#include "instrumentview/messageboxview.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/schemecolor.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/se95.h"
#include "hardware/systemfunctions.h"
#include "instrument/messageboxinstrument.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QString>

#include <cstdlib>
#include <vector>

namespace {

constexpr int DiagnosticsLineHeight = 10;
constexpr int DiagnosticsRightColumn = 200;
constexpr int DiagnosticsProfileGap = 30;
constexpr int DiagnosticsShownBoards = 3;
constexpr int DiagnosticsProfileSlots = 4;
constexpr int DiagnosticsFillsPerLoadMs = 12;
constexpr int DiagnosticsPassesPerLoadMs = 2;
constexpr int DiagnosticsLoadTableSize = 9000;

constexpr int DiagnosticsKeepaliveCommand = 0;
constexpr int DiagnosticsProfileCommand = 1;
constexpr int DiagnosticsProfileWords = 6;

// The processor load's sum goes here, so that the compiler cannot leave the load out.
volatile uint32_t diagnosticsLoadSink = 0;

// The font draws byte 0xB0 as the degree sign.
const char* const DiagnosticsDegreesCelsius = "\xB0"
                                              "C";

// Formats with the C locale's decimal point, whatever the process locale is.
template <typename... Args>
QByteArray diagnosticsText(const char* text, Args... args)
{
    // Arguments are passed through C varargs, so each must match its format specifier; the result
    // has one byte per character for the font.
    return QString::asprintf(text, args...).toLatin1();
}

// The text, then the degrees with two decimals and the degree sign.
QByteArray diagnosticsTemperature(const QByteArray& text, float degrees)
{
    // The degree sign is appended as a raw byte after formatting, because asprintf reads its text
    // as UTF-8, where a lone 0xB0 is not valid.
    return text + diagnosticsText("%3.2f", double(degrees)) + DiagnosticsDegreesCelsius;
}

float diagnosticsMainboardTemperature()
{
    return g_mainboardSe95 ? g_mainboardSe95->getTemperature() : 0.0f;
}

int diagnosticsSamplerate()
{
    return g_cyclone ? g_cyclone->getSamplerate() : 0;
}

// Only the controller's slots are asked, so that the others print nothing every frame.
Dsp* diagnosticsProgram(int slot)
{
    // A slot at or beyond CoreSlots answers null, just like a slot without program, so callers
    // need one test only.
    return slot < DspController::CoreSlots ? g_dspController.getDsp(slot) : nullptr;
}

// By core slot; every format takes w1, w0, the load, w3, w2, w4 and w5, the shorter ones
// only the first of them.
const char* const DiagnosticsProfileFormats[DiagnosticsProfileSlots] = {
    "Pro D:1 Core 0:  %i   %i  %i  %i  %i ovs %i sw %i",
    "Pro D:1 Core 1:  %i   %i  %i  %i  %i ovs %i sw %i",
    "Pro D:2 Core 0:  %i   %i  %i  %i  %i",
    "Pro D:2 Core 1:  %i     %i    %i",
};

QByteArray diagnosticsProfileText(int slot)
{
    int w[DiagnosticsProfileWords];
    // The words are fetched one by one before formatting, so the load is computed from the same
    // two values that are printed.
    for (int i = 0; i < DiagnosticsProfileWords; ++i)
        w[i] = g_dspController.getData(slot, DiagnosticsProfileCommand, i);
    // Wide enough for any two words.
    const int load = w[1] != 0 ? int(qint64(w[0]) * 100 / w[1]) : 0;
    // With w0 = 30 and w1 = 120 the load is 3000 / 120 = 25 percent, rounded towards zero; w1 = 0
    // gives 0 instead of a division by zero. Arguments beyond a format's last specifier are
    // ignored, so one call serves all four formats.
    return diagnosticsText(DiagnosticsProfileFormats[slot], w[1], w[0], load, w[3], w[2], w[4], w[5]);
}

} // namespace

MessageBoxView::MessageBoxView(int x, int y, int width, int height, MessageBoxInstrument* instrument,
                               BoardControllerBase* boards)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
    , boards(boards ? boards : &g_boardController)
{
    TRACE_FUNCTION();
}

MessageBoxView::~MessageBoxView()
{
    TRACE_FUNCTION();
}

void MessageBoxView::paintStaticForeground()
{
    TRACE_FUNCTION();
    // A setting of 5 gives 60 fills of the same square. Repeating them costs time without changing
    // the picture; a setting of 0 draws no square at all.
    const int fills = instrument->getSm502Last() * DiagnosticsFillsPerLoadMs;
    for (int i = 0; i < fills; ++i)
        fillRect(x + width - LoadSquareSize, y + height - LoadSquareSize, LoadSquareSize, LoadSquareSize,
                 LoadSquareColour);
}

void MessageBoxView::paintDynamic()
{
    TRACE_FUNCTION();
    // A setting of 3 runs 6 passes, or 54000 multiplications and additions, in every frame before
    // anything is drawn.
    diagnosticsLoadSink = atmelLastTest(DiagnosticsPassesPerLoadMs * instrument->getAtmelLast());
    clearBackground();
    // The background is already cleared, so without the font the view is blank rather than showing
    // old text.
    if (!g_font10)
        return;
    for (const TextLine& line : getTextLines())
        g_font10->drawText(line.x, line.y, line.colour, line.text.constData(), g_fb, m_defaultPitch);
}

std::vector<MessageBoxView::TextLine> MessageBoxView::getTextLines() const
{
    std::vector<TextLine> lines;
    const uint32_t colour = getSM502SchemeColor(SchemeColor21);
    addLeftColumn(lines, colour);
    addRightColumn(lines, colour);
    return lines;
}

// A board missing from the controller leaves its line out.
void MessageBoxView::addLeftColumn(std::vector<TextLine>& lines, uint32_t colour) const
{
    // The lambda moves this by 10 pixels for each line added, so a missing board closes up instead
    // of leaving a gap.
    int top = y;
    auto add = [&](const QByteArray& text) {
        lines.push_back({x, top, colour, text});
        top += DiagnosticsLineHeight;
    };
    add(diagnosticsText("measured samplerate: %i Hz", diagnosticsSamplerate()));
    add(diagnosticsTemperature("mainboard temperature: ", diagnosticsMainboardTemperature()));
    for (int index = 0; index < DiagnosticsShownBoards; ++index) {
        if (Board* board = boards->getBoard(index))
            add(diagnosticsTemperature(diagnosticsText("board %i: %s  t= ", index + 1, board->getTypeName()),
                                       board->getTemperature()));
    }
    add(diagnosticsText("paint sum: %3.1f ms", double(g_paintSum)));
    add(diagnosticsText("dynamic sum: %3.1f ms", double(g_dynamicSum)));
    add(diagnosticsText("touchscreen: %03i     %03i    %03i", g_touchscreenX, g_touchscreenY, g_filteredPressure));
    add(QByteArray(getCpuUsage()));
}

void MessageBoxView::addRightColumn(std::vector<TextLine>& lines, uint32_t colour) const
{
    const int left = x + DiagnosticsRightColumn;
    int top = y;
    lines.push_back({left, top, colour, diagnosticsText("fps: %3.2f Hz", double(g_fps))});
    top += DiagnosticsLineHeight;
    // printKeepalive moves top itself, and only for slots with a program. Two programs put the
    // profile block at y + 10 + 20 + 30 = y + 60.
    for (int slot = 0; slot < DspController::CoreSlots; ++slot)
        printKeepalive(lines, slot, colour, left, top);
    top += DiagnosticsProfileGap;
    // Here a slot without program still takes up its row, so the profile lines keep their order
    // and spacing.
    for (int slot = 0; slot < DiagnosticsProfileSlots; ++slot) {
        if (diagnosticsProgram(slot))
            lines.push_back({left, top, colour, diagnosticsProfileText(slot)});
        top += DiagnosticsLineHeight;
    }
}

void printKeepalive(std::vector<MessageBoxView::TextLine>& lines, int slot, uint32_t colour, int x, int& y)
{
    Dsp* program = diagnosticsProgram(slot);
    if (!program)
        return;
    const int keepalive = g_dspController.getData(slot, DiagnosticsKeepaliveCommand, 0);
    // Two slots make one DSP: slot 3 prints as DSP 3 / 2 + 1 = 2, core 3 & 1 = 1.
    lines.push_back({x, y, colour,
                     diagnosticsText("keepalive DSP %i Core %i %s: %i", slot / 2 + 1, slot & 1, program->className(),
                                     keepalive)});
    y += DiagnosticsLineHeight;
}

uint32_t atmelLastTest(int passes)
{
    // Made on the first call, also one of no passes, and kept for the program's life.
    static const std::vector<uint32_t> tables = [] {
        // Both tables share one block of 18000 words, the second starting at word 9000.
        std::vector<uint32_t> words(2 * DiagnosticsLoadTableSize);
        for (uint32_t& word : words)
            word = uint32_t(std::rand());
        return words;
    }();
    const uint32_t* a = tables.data();
    const uint32_t* b = a + DiagnosticsLoadTableSize;
    // Unsigned arithmetic makes the wrapping well defined; zero or negative passes return 0.
    uint32_t sum = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int j = 0; j < DiagnosticsLoadTableSize; ++j)
            sum += a[j] * b[j];
    }
    return sum;
}
