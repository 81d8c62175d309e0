#pragma once

#include "config/schemecolor.h"
#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <vector>

class GradientBar;
class LoggingInstrument;

// The logging instrument's view: in up to three lines of the 14-pixel font, where the
// group's loudness is logged and in which state, the free space on the USB stick, and
// how much of the last three hours the log store holds, that last with a gradient bar.
// An instrument that cannot log shows a fixed note instead. The lines are read from the
// store in every frame. GUI thread only.
class LoggingView : public InstrumentView
{
public:
    // Three hours in seconds: the cache bar's full level.
    static constexpr int CacheSeconds = 10800;

    // The instrument is not owned.
    LoggingView(int x, int y, int width, int height, LoggingInstrument* instrument);
    ~LoggingView() override;

    void paintStaticBackground() override;
    void paintDynamic() override;
    void paintUpdate() override;

    // One line the dynamic pass draws at the view's left edge.
    struct TextLine
    {
        int y;
        QByteArray text;
        SchemeColor colour;
    };
    // What the dynamic pass draws now: the lines top to bottom and, when the last is the
    // cache line, the seconds and the top of the bar beside it.
    struct Content
    {
        std::vector<TextLine> lines;
        int cacheSeconds = -1;
        int cacheBarY = 0;
    };
    Content getContent() const;

    // Null when the bar is hidden or the instrument is not valid.
    GradientBar* getCacheBar() const { return m_cacheBar; }
    int getCacheTextWidth() const { return m_cacheTextWidth; }

private:
    // The first line's text and colour; the free space in MB when the state shows it.
    TextLine stateLine(int y, int mode, int state, float& freeSpaceMb) const;

    LoggingInstrument* m_instrument;
    int m_cacheTextWidth = 0;
    // Owned.
    GradientBar* m_cacheBar = nullptr;
    bool m_valid = false;
};
