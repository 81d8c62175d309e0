#pragma once

#include "hardware/hardwaretypes.h"
#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <vector>

class AntialiasedFontCache;
class BoardControllerBase;
class Domain;
class HardwareStatusInstrument;

// The hardware status instrument's table, rebuilt from the FPGA in every frame: the
// measured sample rate, then for each shown input domain its name, a header and at most
// eight rows of frequency, signal, parity, validity and phase. The digital domains are
// shown, or the SDI domain while the instrument has SDI selected; analog and generator
// inputs never. Rows and columns are hundredths of a unit that follows the view's size.
// The board controller is not owned; GUI thread only.
class HardwareStatusView : public InstrumentView
{
public:
    // The domains are those of the boards given, by default the meter's.
    HardwareStatusView(int x, int y, int width, int height, HardwareStatusInstrument* instrument,
                       BoardControllerBase* boards = nullptr);
    ~HardwareStatusView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;

    // One text the dynamic pass draws, its top-left corner on the screen.
    struct TextLine
    {
        int x;
        int y;
        QByteArray text;
    };
    // What the dynamic pass draws now, in drawing order.
    std::vector<TextLine> getTextLines() const;

    // "48k" for a receiver's frequency counter; empty outside 30 kHz to 250 kHz.
    static QByteArray frequencyText(int counter);
    // The phase against the reference in degrees, unit intervals and microseconds; the
    // microseconds are "-" without a sample rate.
    static QByteArray phaseText(int phase, int samplerate);

    AntialiasedFontCache* getFont() const { return font; }
    // Ten times the font's pixel size.
    int getUnit() const { return unit; }

private:
    bool isShown(Domain* domain) const;
    void addDomain(std::vector<TextLine>& lines, Domain* domain, int& top) const;
    void addRow(std::vector<TextLine>& lines, Domain* domain, int channel, int pair, int top) const;
    // Hundredths of the unit.
    int units(int hundredths) const { return unit * hundredths / 100; }

    HardwareStatusInstrument* instrument;
    BoardControllerBase* boards;
    // Owned.
    AntialiasedFontCache* font = nullptr;
    int unit = 0;
};
