#pragma once

#include "instrumentview/instrumentview.h"
#include "utility/profile.h"

#include <QByteArray>

class AntialiasedFontCache;
class TimecodeReaderInstrument;

// The timecode reader's reading as one line of anti-aliased text in the instrument
// colour, centred in the view: "hh:mm:ss.ff", "LTC not valid!" for LTC without a
// reading, or the UTC time of day at 25 frames while the global "Demo" setting is on.
// The font follows the view's size and its colours are fixed for the view's life.
// GUI thread only.
class TimecodeReaderView : public InstrumentView
{
public:
    // The demo clock reads the clock (microseconds since the epoch); null takes the
    // system clock.
    TimecodeReaderView(int x, int y, int width, int height, TimecodeReaderInstrument* model,
                       MicrosecondClock clock = nullptr);
    ~TimecodeReaderView() override;

    void paintDynamic() override;

    // What the dynamic pass draws now.
    QByteArray getText() const;
    // The text's top-left corner on the screen.
    int getTextTop() const;
    int getTextLeft(const QByteArray& text) const;
    AntialiasedFontCache* getFont() const { return m_font; }

    // "hh:mm:ss.ff" of a packed timecode, each field's digit as a number of its own, so
    // that a digit above 9 takes two places: at most 15 characters.
    static QByteArray timecodeText(unsigned timecode);

private:
    TimecodeReaderInstrument* m_model;
    MicrosecondClock m_clock;
    // Owned.
    AntialiasedFontCache* m_font = nullptr;
};
