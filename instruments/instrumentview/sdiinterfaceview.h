#pragma once

#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <vector>

class AntialiasedFontCache;
class SdiInterfaceInstrument;

// The SDI standard ("SD", "HD", "3G") and the video format ("1080p/50") of the format
// code in the low six bits of the FPGA's SDI status word; empty while the input is not
// locked and for a code without text. The texts are static.
const char* getSdiFormat();
const char* getVideoFormat();

// The SDI interface instrument's page: a title, the input's lock state and, while it is
// locked, its standard, video format and embedded audio groups, read from the FPGA in
// every frame; in debug mode also the whole status word. The texts are laid out in a
// unit that follows the view's size and drawn with one anti-aliased font made for it.
// GUI thread only.
class SdiInterfaceView : public InstrumentView
{
public:
    SdiInterfaceView(int x, int y, int width, int height, SdiInterfaceInstrument* instrument);
    ~SdiInterfaceView() override;

    void paintStaticBackground() override;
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

    AntialiasedFontCache* getFont() const { return font; }
    // Ten times the font's pixel size; rows and columns are hundredths of it.
    int getUnit() const { return unit; }

private:
    // Owned.
    AntialiasedFontCache* font = nullptr;
    int unit = 0;
};
