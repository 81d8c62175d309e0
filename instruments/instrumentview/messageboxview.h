#pragma once

#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class BoardControllerBase;
class MessageBoxInstrument;

// The diagnostics instrument's view: two columns of small text, rebuilt every frame from
// the runtime (sample rate, temperatures, paint times, touch values, processor load,
// frame rate) and from the DSP programs of the controller's core slots (keep-alive and
// profile words). It also generates the instrument's artificial loads: rectangle fills
// in the static foreground and multiply-accumulate passes in each frame. The board
// controller is not owned. GUI thread only.
class MessageBoxView : public InstrumentView
{
public:
    // One text line, its top-left corner on the screen.
    struct TextLine
    {
        int x;
        int y;
        uint32_t colour;
        QByteArray text;
    };

    // Boards 0 to 2 of the given controller, by default the meter's.
    MessageBoxView(int x, int y, int width, int height, MessageBoxInstrument* instrument,
                   BoardControllerBase* boards = nullptr);
    ~MessageBoxView() override;

    void paintStaticForeground() override;
    void paintDynamic() override;

    // The lines the dynamic pass draws now, left column first.
    std::vector<TextLine> getTextLines() const;
    // The graphics load's square: the view's lower right 100 x 100 pixels.
    static constexpr int LoadSquareSize = 100;
    static constexpr uint32_t LoadSquareColour = 0x0000FFFFu;

private:
    void addLeftColumn(std::vector<TextLine>& lines, uint32_t colour) const;
    void addRightColumn(std::vector<TextLine>& lines, uint32_t colour) const;

    MessageBoxInstrument* instrument;
    BoardControllerBase* boards;
};

// Appends the keep-alive line of the program in the core slot at (x, y) and moves y one
// line down; a slot without program adds nothing and leaves y.
void printKeepalive(std::vector<MessageBoxView::TextLine>& lines, int slot, uint32_t colour, int x, int& y);
// The processor load: passes of a multiply-accumulate over two tables of random words,
// made on the first call and kept for the program's life. The sum wraps at 32 bits.
uint32_t atmelLastTest(int passes);
