#pragma once

#include "instrumentview/blitsanalysisdata.h"
#include "menubase/group.h"

#include <QString>

#include <memory>

class AntialiasedFontCache;
class BlitsInstrument;

// The line-up analyser's report: one row per sequence position with the input it was
// found on and, for the input of the same number, level, deviation, delay as phase
// angle and in ms, and polarity; each value in a green or a red font by its judgement.
// Titles, units and channel names are static content; the value rows are drawn while
// the redraw count lasts. GUI thread only.
class BlitsTable : public Group
{
public:
    static constexpr int Rows = BlitsInstrument::Channels;
    static constexpr int Columns = 6;
    static constexpr int Cells = 7;

    // The instrument is not owned.
    BlitsTable(Widget* parent, BlitsInstrument* instrument);
    ~BlitsTable() override;

    void paintDynamic() override;
    void paintUpdate() override;
    void doLayout() override;

    // Row geometry and fonts from the table's current size; without a size there are
    // no fonts yet and nothing is drawn.
    void initFonts();
    void setBlitsData(BlitsAnalysisData value) { data = value; }
    void setDirty() { redrawCount += 3; }
    // "dBFS" on a digital group, else "dBu".
    QString getLevelUnit() const;

    // Text and judgement of value cell 1 ("IN") to 6 ("POL") of a row.
    static QString cellText(const BlitsAnalysisData& data, int row, int cell);
    static bool isCellOk(const BlitsAnalysisData& data, int row, int cell);

    const BlitsAnalysisData& getBlitsData() const { return data; }
    int getRowHeight() const { return rowHeight; }
    int getRowGap() const { return rowGap; }
    int getRedrawCount() const { return redrawCount; }
    int getColumnEdge(int index) const { return columnEdges[index]; }
    int getCellEdge(int index) const { return cellEdges[index]; }
    AntialiasedFontCache* getTitleFont() const { return titleFont.get(); }
    AntialiasedFontCache* getUnitFont() const { return unitFont.get(); }
    AntialiasedFontCache* getGoodFont() const { return goodFont.get(); }
    AntialiasedFontCache* getBadFont() const { return badFont.get(); }

private:
    bool hasFonts() const { return titleFont && unitFont && goodFont && badFont; }
    // Column and cell edges from the title widths.
    void placeColumns();
    void drawCentred(AntialiasedFontCache* font, const QString& text, int left, int right, int y) const;
    void drawCell(int row, int cell, int y);

    // Not owned.
    BlitsInstrument* instrument;
    BlitsAnalysisData data;
    QString columnTitles[Columns];
    // Screen x; entry 6 is the right end.
    int columnEdges[Columns + 1] = {};
    int rowGap = 0;
    // Screen x of each value cell's left edge; entry 7 is the right end.
    int cellEdges[Cells + 1] = {};
    int rowHeight = 14;
    // Frames in which the value rows are still to be drawn.
    int redrawCount = 4;
    std::unique_ptr<AntialiasedFontCache> titleFont;
    std::unique_ptr<AntialiasedFontCache> unitFont;
    std::unique_ptr<AntialiasedFontCache> goodFont;
    std::unique_ptr<AntialiasedFontCache> badFont;
};
