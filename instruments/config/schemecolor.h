#pragma once

#include <QColor>
#include <QList>

// Colour roles of the screen. Each role has one colour in the dark and one in the
// bright scheme; the "ColorScheme" setting chooses which.
enum SchemeColor : int {
    SchemeColor0 = 0,
    SchemeColor1 = 1,
    SchemeColor2 = 2,
    SchemeColor3 = 3,
    SchemeColor4 = 4,
    SchemeColor5 = 5,
    SchemeColor6 = 6,
    SchemeColor7 = 7,
    SchemeColor8 = 8,
    SchemeColor9 = 9,
    SchemeColor10 = 10,
    SchemeColor11 = 11,
    SchemeColor12 = 12,
    SchemeColor13 = 13,
    SchemeColor14 = 14,
    SchemeColor15 = 15,
    SchemeColor16 = 16,
    SchemeColor17 = 17,
    SchemeColor18 = 18,
    SchemeColor19 = 19,
    SchemeColor20 = 20,
    SchemeColor21 = 21,
    SchemeColor22 = 22,
    SchemeColor23 = 23,
    SchemeColor24 = 24,
    SchemeColor25 = 25,
    SchemeColor26 = 26,
    SchemeColor27 = 27,
    SchemeColor28 = 28,
    SchemeColor29 = 29,
    SchemeColor30 = 30,
    SchemeColor31 = 31,
    SchemeColor32 = 32,
    SchemeColor33 = 33,
    SchemeColor34 = 34,
    SchemeColor35 = 35,
    SchemeColor36 = 36,
    SchemeColor37 = 37,
    SchemeColor38 = 38,
    SchemeColor39 = 39,
    SchemeColor40 = 40,
    SchemeColor41 = 41,
    SchemeColor42 = 42,
};

constexpr int SchemeColorCount = 43;

// The role's colour in the current scheme as an opaque pixel 0xAARRGGBB; 0 for a
// role or scheme outside the table.
unsigned int getSM502SchemeColor(SchemeColor role);
// The same as an opaque QColor (black where the pixel form gives 0).
QColor getQColorSchemeColor(SchemeColor role);

// The palettes the user picks instrument and identifier colours from, as 0xRRGGBB.
// Empty until initColorPalettes fills them on the main thread at start-up; read-only
// afterwards.
extern QList<unsigned int> g_instrumentColors;
extern QList<unsigned int> g_identifierColors;

// Empties both palettes and fills them with their 32 and 10 colours.
void initColorPalettes();

int getInstrumentColorCount();
int getIdentifierColorCount();

// A palette index outside the palette prints a warning and gives black (0 as pixel).
unsigned int getSM502InstrumentColor(int index);
unsigned int getSM502IdentifierColor(int index);
QColor getQtInstrumentColor(int index);
QColor getQtIdentifierColor(int index);
