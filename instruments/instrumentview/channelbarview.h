#pragma once

#include "config/schemecolor.h"
#include "instrument/barinstrument.h"
#include "utility/profile.h"
#include "view/widget.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class BarInstrumentDimension;
class BarView;
class FastFont;
class VramSprite;

// The strip of one channel in a bar instrument: its bars, a pre-rendered frame with
// optional reference notches, a numeric field with up to two texts and an over lamp
// carrying the channel label. Subclasses supply the texts, the over state and the
// label. Created without a parent: the owning view keeps its strips and calls their
// passes; bounds are screen coordinates. GUI thread only.
class ChannelBarView : public Widget
{
public:
    // The layout is shared with the instrument and the other strips. The clock times
    // the over hold; null for the wall clock.
    ChannelBarView(int x, int y, int width, int height, int channel, std::shared_ptr<BarInstrumentDimension> layout,
                   bool overLampEnabled, MicrosecondClock clock = nullptr);
    ~ChannelBarView() override;

    // Builds the frame and lamp sprites, in the old sprites' memory where it is large
    // enough. Marks below 10 draw no notch.
    void init(BarOrientation orientation, int markA, int markB, int markC);
    // The strip owns the bar; null is ignored.
    void addBar(BarView* bar);
    // Null for an index outside the list.
    BarView* getBarView(int index) const;
    int getBarCount() const { return int(bars.size()); }
    // The numeric field on the screen; empty without a layout or a field.
    QRect getNumericFieldRect() const;
    void setMemory(bool value);
    void peakholdReset();
    void setGain(bool value);

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    // Restores the whole strip and makes every bar and the lamp redraw in each buffer.
    void paintUpdate() override;
    bool mouseSlide(int x, int y) override;

    // Clears the bars' maxima; with the manual over hold also the over lamp.
    virtual void resetMemory();
    virtual QString getChannelLabel() = 0;
    // Texts of the numeric field, empty for none; valid until the next call.
    virtual const char* getFirstNumLabel() = 0;
    virtual const char* getSecondNumLabel() = 0;
    virtual bool isOver() = 0;
    // True: the lamp holds an over for the over-hold setting; false: it shows isOver().
    virtual bool useOverHoldTime() = 0;
    virtual SchemeColor getOverOnColor() { return SchemeColor33; }
    virtual SchemeColor getOverOffColor() { return SchemeColor34; }

    // One numeric text centred in the rectangle; a number with a decimal point that
    // is too wide or longer than 4 characters is drawn rounded to a whole number.
    static void drawTextLineInRectRounded(FastFont* font, int x, int y, int w, int h, uint32_t colour,
                                          const char* text);

protected:
    int getChannel() const { return channel; }
    const std::shared_ptr<BarInstrumentDimension>& getLayout() const { return layout; }
    bool isMemoryShown() const { return memoryShown; }
    bool isOverLatched() const { return overLatched; }
    // Before init: the strip draws no bar frame.
    void setNoFrame(bool value) { noFrame = value; }

private:
    void deleteSprites();
    void paintFrame(int markA, int markB, int markC);
    void updateOverLamp();
    void paintHorizontalTexts(FastFont* font, uint32_t colour, const char* first, const char* second);
    void paintVerticalText(FastFont* font, uint32_t colour, const char* first, const char* second);
    void drawLamp(int lampX, int lampY);

    int channel;
    std::shared_ptr<BarInstrumentDimension> layout;
    BarOrientation orientation = BarOrientationVertical;
    // Owned, in the order added.
    std::vector<BarView*> bars;
    // Owned.
    VramSprite* frameSprite = nullptr;
    VramSprite* overOnSprite = nullptr;
    VramSprite* overOffSprite = nullptr;
    bool memoryShown = false;
    bool overLampEnabled;
    bool overLatched = false;
    // Restarted at every over seen.
    Profile overStopwatch;
    // The lamp sprite each frame buffer shows; not owned.
    VramSprite* lampShown[3] = {};
    bool noFrame = false;
};
