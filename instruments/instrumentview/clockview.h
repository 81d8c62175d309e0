#pragma once

#include "instrumentview/instrumentview.h"

#include <QByteArray>
#include <QDateTime>

class AntialiasedFontCache;
class ClockInstrument;

// The clock's view: the date and below it the time, each centred by its own width, in
// a smooth font that fits a 95 x 30 design box into the view. Only the characters of
// dates and times have glyphs; others are neither drawn nor measured. The font size is
// fixed at construction: a resized clock gets a new view. GUI thread only.
class ClockView : public InstrumentView
{
public:
    // The moment shown; the current UTC time when none is given.
    using UtcClock = QDateTime (*)();

    ClockView(int x, int y, int width, int height, ClockInstrument* instrument, UtcClock clock = nullptr);
    ~ClockView() override;

    void paintDynamic() override;

    // The two lines as drawn this moment: date, then time.
    QByteArray getDateText() const;
    QByteArray getTimeText() const;
    AntialiasedFontCache* getFont() const { return font; }

private:
    QDateTime now() const;
    void drawCentred(int top, const QByteArray& text) const;

    UtcClock clock;
    // Owned.
    AntialiasedFontCache* font = nullptr;
};
