#pragma once

#include "instrumentview/instrumentview.h"

class AntialiasedFontCache;
class AudioGroup;
class RecalcInstrument;

// The recalculation instrument's three timecodes: the first and the last frame the
// loudness log store holds for the group, and between them the current timecode of
// the preset's timecode group, coloured by where it stands against that range. The
// wide layout puts them on one line, "[ first < current < last ]", the tall one on
// three lines between "[ " and " ]". With a timecode group but without the
// recalculation start mode only the current timecode shows; without a timecode group
// the view says "No timecode". Layout and fonts are fixed for the view's life.
// GUI thread only.
class RecalcView : public InstrumentView
{
public:
    // Characters of a timecode text and its end, "-----" included.
    static constexpr int TextBufferSize = 20;

    RecalcView(int x, int y, int width, int height, RecalcInstrument* instrument);
    ~RecalcView() override;

    void paintStaticBackground() override;
    void paintDynamic() override;
    bool isTooSmall() override;

    // Reads the three timecodes and the store's status, prints what changed and colours
    // the current timecode by the status.
    void updateTimecodes();

    // "hh:mm:ss.ff" of a frame count at the frame rate; "-----" for -1 and for a rate
    // that is not a positive number.
    static void s_printTimecodeFrames(char* buffer, float frames, float fps);
    // "hh:mm:ss.ff" of the eight BCD digits of a packed timecode, each digit as read;
    // "-----" for -1.
    static void s_printTimecode(char* buffer, int packed);

    static const char* const s_tagStart;
    static const char* const s_tagSep;
    static const char* const s_tagEnd;

    bool isWide() const { return m_wide; }
    int getFontSize() const { return m_fontSize; }
    int getXOffset() const { return m_xOffset; }
    int getYOffset() const { return m_yOffset; }
    int getTimecodeWidth() const { return m_timecodeWidth; }
    int getBracketWidth() const { return m_bracketWidth; }
    int getSeparatorWidth() const { return m_separatorWidth; }
    // The group's measurement follows the timecode with recalculation.
    bool isRecalcMode() const { return m_recalcMode; }
    // Timecodes are shown; false while the view says "No timecode".
    bool showsTimecodes() const { return m_statusFont != nullptr; }
    // The store's last answer; 0 before the first update.
    int getStatus() const { return m_status; }
    const char* getFirstText() const { return m_firstText; }
    const char* getCurrentText() const { return m_currentText; }
    const char* getLastText() const { return m_lastText; }
    AntialiasedFontCache* getFrameFont() const { return m_frameFont; }
    AntialiasedFontCache* getStatusFont() const { return m_statusFont; }
    AntialiasedFontCache* getCurrentFont() const { return m_currentFont; }
    // The top-left corner of a timecode's cell on the screen: 0 first, 1 current, 2 last.
    int getCellX(int index) const;
    int getCellY(int index) const;

private:
    void layOut(int width, int height);
    void createFonts();
    void paintNoTimecode();
    void paintFrame();
    void _paintTimecodes();
    void paintCell(int index, const char* text, const AntialiasedFontCache* font);
    // First and last frame count and the current packed timecode, with the store's
    // status and the status font's colour.
    void readRecalculation(AudioGroup& group, AudioGroup& timecodeGroup, int& first, int& current, int& last);
    // The timecode group's packed digits, shifted down to bit 0.
    static int packedTimecodeOf(const AudioGroup& timecodeGroup);
    void setFirst(int value);
    void setCurrent(int value);
    void setLast(int value);
    AudioGroup* audioGroup() const;

    RecalcInstrument* m_instrument;
    // Owned.
    AntialiasedFontCache* m_frameFont = nullptr;
    AntialiasedFontCache* m_statusFont = nullptr;
    // The status font, or the frame font while the current timecode is absent.
    AntialiasedFontCache* m_currentFont = nullptr;
    char m_firstText[TextBufferSize] = {};
    char m_currentText[TextBufferSize] = {};
    char m_lastText[TextBufferSize] = {};
    float m_frameRate = 0.0f;
    // First and last as frame counts, current packed; -1 for none.
    int m_first = -1;
    int m_current = -1;
    int m_last = -1;
    int m_status = 0;
    int m_timecodeWidth = 0;
    int m_fontSize = 14;
    int m_bracketWidth = 0;
    int m_separatorWidth = 0;
    int m_xOffset = 0;
    int m_yOffset = 0;
    bool m_wide = false;
    bool m_tooSmall = false;
    bool m_recalcMode = false;
};
