/*
 * Shows the line-up result as a table with a title row, a unit row and one row per channel.
 * initFonts derives the row height and fonts from the widget's size and places the columns by the
 * title widths. paintUpdate draws the fixed texts and grants further value passes; paintDynamic
 * uses one up each time it draws the value cells, and waits while the data is unfinished. Each
 * value is drawn in the good or the bad font, according to the judgement in the data.
 */
#include "instrumentview/blitstable.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "instrument/blitsinstrument.h"
#include "utility/fastlog.h"
#include "view/antialiasedfontcache.h"
#include "view/sm502.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Title and channel-name rows plus the unit row, with six channel rows: eight rows.
constexpr int BlitsTableRows = 8;
// Limits the row height to a twentieth of the width, so that a low, narrow table still has room
// for its columns.
constexpr int BlitsWidthPerRowHeight = 20;
constexpr int BlitsUnitRowSpacing = 2;
constexpr double BlitsSilentDb = -999.0;

// The letters of the untranslated titles, the channel names and the units, plus the space measured
// in paintUpdate.
const char BlitsTitleCharacters[] = "CHINLEVDFPASORUTGdBuegms ";
// ">" as well: a delay above 720 degrees is good under a delay tolerance of 1 ms or more.
const char BlitsGoodCharacters[] = "0123456789.OKLRCFES+-inf>";
const char BlitsBadCharacters[] = "0123456789.+->failureLRCFSEOn";

// Left to right, as indexes into cellEdges. The phase column holds two cells, so up to CellDegrees
// a cell has its column's number, while CellPolarity is one higher than its column.
enum BlitsCell { CellChannel, CellInput, CellLevel, CellDiff, CellDegrees, CellMs, CellPolarity };

QString blitsLevelText(const BlitsAnalysisData& data, int row)
{
    const float db = numericToDb(data.getLevel(row));
    // A silent channel shows a dash; the tolerance absorbs float rounding.
    if (std::fabs(double(db) - BlitsSilentDb) < 0.1)
        return QStringLiteral("-");
    return QString::asprintf("%02.1f", double(db));
}

QString blitsDiffText(const BlitsAnalysisData& data, int row)
{
    if (data.getLevel(row) == 0)
        return QStringLiteral("-");
    return QString::asprintf("%02.1f", double(numericToDb(data.getLevel(row)) - BlitsAnalysisData::ReferenceLevelDb));
}

// The delay as a phase angle of the 2 kHz tone.
QString blitsDegreesText(const BlitsAnalysisData& data, int row)
{
    const int phaseUs = data.getPhase(row);
    if (phaseUs == -1)
        return QStringLiteral("-");
    // One period of 2 kHz lasts 500 microseconds, hence 360 / 500, scaled by a further 1.04. A
    // delay of 100 gives 74.88, shown as 75; 1000 gives 748.8, shown as >720.
    const float degrees = float(double(phaseUs) * 20.8 / 20.0 * 360.0 / 500.0);
    if (degrees > 720.0f)
        return QStringLiteral(">720");
    return QString::asprintf("%1.0f", double(degrees));
}

QString blitsMsText(const BlitsAnalysisData& data, int row)
{
    const int phaseUs = data.getPhase(row);
    if (phaseUs == -1)
        return QStringLiteral("-");
    const float ms = float(phaseUs) / 1000.0f;
    // Short delays get a second decimal: 120 microseconds shows 0.12, 1300 shows 1.3.
    return QString::asprintf(ms >= 0.5f ? "%1.1f" : "%1.2f", double(ms));
}

AntialiasedFontCache* makeBlitsFont(SchemeColor text, int size, const char* characters)
{
    return AntialiasedFontCache::createFont(getQColorSchemeColor(text), getQColorSchemeColor(SchemeColor30), size,
                                            characters);
}

} // namespace

BlitsTable::BlitsTable(Widget* parent, BlitsInstrument* instrument)
    : Group(parent)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    // The titles must be set before initFonts, which measures them to place the columns.
    columnTitles[0] = QStringLiteral("CH");
    columnTitles[1] = QStringLiteral("IN");
    columnTitles[2] = QCoreApplication::translate("BlitsInstrument", "LEVEL");
    columnTitles[3] = QStringLiteral("DIFF");
    columnTitles[4] = QStringLiteral("PHASE");
    columnTitles[5] = QStringLiteral("POL");
    initFonts();
}

BlitsTable::~BlitsTable()
{
    TRACE_FUNCTION();
}

void BlitsTable::initFonts()
{
    TRACE_FUNCTION();
    const int w = getWidth();
    const int h = getHeight();
    // A table of 400 by 200 gives min(25, 20) = 20 for the row and (200 - 160) / 8 = 5 for the
    // gap. The gap is never larger than a row.
    rowHeight = std::min(h / BlitsTableRows, w / BlitsWidthPerRowHeight);
    rowGap = std::min((h - BlitsTableRows * rowHeight) / BlitsTableRows, rowHeight);
    // Dropped first, so that a table that has become too small does not keep fonts of the old
    // size.
    titleFont.reset();
    unitFont.reset();
    goodFont.reset();
    badFont.reset();
    // The unit and value fonts are two pixels smaller than a row: a table too small for
    // them gets no fonts and draws nothing.
    const int smallSize = rowHeight - 2;
    if (w <= 0 || h <= 0 || smallSize < 1)
        return;
    titleFont.reset(makeBlitsFont(SchemeColor21, rowHeight + 2, BlitsTitleCharacters));
    unitFont.reset(makeBlitsFont(SchemeColor21, smallSize, BlitsTitleCharacters));
    goodFont.reset(makeBlitsFont(SchemeColor40, smallSize, BlitsGoodCharacters));
    badFont.reset(makeBlitsFont(SchemeColor23, smallSize, BlitsBadCharacters));
    // Needs titleFont, so it comes after the fonts are made.
    placeColumns();
}

QString BlitsTable::getLevelUnit() const
{
    // Without an instrument or a group the unit falls back to dBu.
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    return group && group->isDigital() ? QStringLiteral("dBFS") : QStringLiteral("dBu");
}

void BlitsTable::doLayout()
{
    Widget::doLayout();
}

void BlitsTable::placeColumns()
{
    QByteArray titles[Columns];
    int sum = 0;
    for (int j = 0; j < Columns; ++j) {
        titles[j] = columnTitles[j].toLatin1();
        sum += titleFont->getTextWidth(titles[j].constData());
    }
    // The spare width is shared equally: 400 pixels with titles of 280 give each of the six
    // columns 20 more. It is negative when the titles are wider than the table.
    const int spare = (getWidth() - sum) / Columns;
    // Edges are screen coordinates, which is why paintUpdate computes them again before drawing.
    int x = getScreenX0();
    for (int j = 0; j < Columns; ++j) {
        columnEdges[j] = x;
        cellEdges[j] = x;
        x += titleFont->getTextWidth(titles[j].constData()) + spare;
    }
    columnEdges[Columns] = x;
    cellEdges[Cells] = x;
    // The loop gave each cell its column's edge, which is wrong from CellMs on. Polarity takes the
    // last column, and the ms cell starts halfway through the phase column: from 300 to 360 it
    // starts at 330.
    cellEdges[CellPolarity] = columnEdges[Columns - 1];
    cellEdges[CellMs] = (cellEdges[CellDegrees] + columnEdges[Columns - 1]) / 2;
}

void BlitsTable::drawCentred(AntialiasedFontCache* font, const QString& text, int left, int right, int y) const
{
    const QByteArray bytes = text.toLatin1();
    font->drawText(left + (right - left - font->getTextWidth(bytes.constData())) / 2, y, bytes.constData());
}

void BlitsTable::paintUpdate()
{
    TRACE_FUNCTION();
    if (!hasFonts())
        return;
    placeColumns();
    int y = getScreenY0();
    // Titles that would run together without a space between them are left out.
    const int gap = titleFont->getTextWidth(" ");
    for (int j = 0; j < Columns; ++j) {
        const QByteArray title = columnTitles[j].toLatin1();
        if (titleFont->getTextWidth(title.constData()) + gap <= columnEdges[j + 1] - columnEdges[j])
            drawCentred(titleFont.get(), columnTitles[j], columnEdges[j], columnEdges[j + 1], y);
    }
    y += rowHeight + BlitsUnitRowSpacing;
    drawCentred(unitFont.get(), getLevelUnit(), columnEdges[2], columnEdges[3], y);
    drawCentred(unitFont.get(), QStringLiteral("deg"), cellEdges[CellDegrees], cellEdges[CellMs], y);
    drawCentred(unitFont.get(), QStringLiteral("ms"), cellEdges[CellMs], cellEdges[CellPolarity], y);
    for (int position = 0; position < Rows; ++position) {
        // Advances before drawing, so the first channel row lies one row and one gap below the
        // units. paintDynamic computes the same start directly, and the two must stay in step.
        y += rowHeight + rowGap;
        drawCentred(titleFont.get(), BlitsInstrument::channelNames[position], cellEdges[CellChannel],
                    cellEdges[CellInput], y);
    }
    // Three more value passes, as many as there are frame-buffer indexes, so that each buffer can
    // receive the values.
    redrawCount += 3;
}

void BlitsTable::paintDynamic()
{
    TRACE_FUNCTION();
    // Returning here leaves the count untouched, so the passes are still available when the result
    // is finished.
    if (!data.isFinished() || redrawCount == 0 || !hasFonts())
        return;
    int y = getScreenY0() + 2 * rowHeight + rowGap + BlitsUnitRowSpacing;
    for (int row = 0; row < Rows; ++row) {
        // The channel column is skipped because paintUpdate has drawn it.
        for (int cell = CellInput; cell <= CellPolarity; ++cell)
            drawCell(row, cell, y);
        y += rowHeight + rowGap;
    }
    --redrawCount;
}

void BlitsTable::drawCell(int row, int cell, int y)
{
    // One pixel less than the cell, which leaves a gap to the next one.
    const int width = cellEdges[cell + 1] - cellEdges[cell] - 1;
    if (width <= 0)
        return;
    // Clears the previous value, which may have been wider than the new one.
    fillRect(cellEdges[cell], y, width, rowHeight, getSM502SchemeColor(SchemeColor1));
    AntialiasedFontCache* font = isCellOk(data, row, cell) ? goodFont.get() : badFont.get();
    const QByteArray text = cellText(data, row, cell).toLatin1();
    font->drawText(cellEdges[cell] + (width - font->getTextWidth(text.constData())) / 2, y, text.constData());
}

QString BlitsTable::cellText(const BlitsAnalysisData& data, int row, int cell)
{
    switch (cell) {
    case CellInput:
        return data.getDetectedChannel(row);
    case CellLevel:
        return blitsLevelText(data, row);
    case CellDiff:
        return blitsDiffText(data, row);
    case CellDegrees:
        return blitsDegreesText(data, row);
    case CellMs:
        return blitsMsText(data, row);
    case CellPolarity:
        // True means inverted, so a silent channel also shows a minus.
        return data.getPolarity(row) ? QStringLiteral("-") : QStringLiteral("+");
    default:
        return QString();
    }
}

bool BlitsTable::isCellOk(const BlitsAnalysisData& data, int row, int cell)
{
    // The row serves as position for the input cell and as channel for the others. Level and
    // difference share one judgement, and so do degrees and ms, so each pair has the same colour.
    switch (cell) {
    case CellInput:
        return data.isChannelOk(row);
    case CellLevel:
        return data.isLevelOk(row);
    case CellDiff:
        return data.isDiffOk(row);
    case CellDegrees:
    case CellMs:
        return data.isPhaseOk(row);
    case CellPolarity:
        return data.isPolarityOk(row);
    default:
        return false;
    }
}
