/*
 * Turns colour roles and palette indexes into colours, either as pixels with full alpha or as
 * QColor. Role lookups combine a constant table with the scheme read from the global settings at
 * each call, so a changed scheme takes effect at the next lookup. Palette lookups read the two
 * global lists, which stay empty until initColorPalettes has copied the constant arrays into them;
 * before that every index is out of range.
 */
#include "config/schemecolor.h"

#include "application/debug.h"
#include "config/globalconfig.h"

#include <cstdio>

QList<unsigned int> g_instrumentColors;
QList<unsigned int> g_identifierColors;

namespace {

// One table row, both colours without alpha. A row's position is the number of its SchemeColor, so
// rows must stay in enum order. If SchemeColorCount grows without a new row, the compiler fills
// the gap with zeros and the role comes out black.
struct SchemeColorRow
{
    unsigned int dark;
    unsigned int bright;
};

// RGB of each role, dark and bright scheme, in role order.
const SchemeColorRow SchemeColors[SchemeColorCount] = {
    {0x000000, 0xEBEBEB}, // 0
    {0x282828, 0xDEDEDE}, // 1
    {0x5E5E5E, 0x707070}, // 2
    {0x000020, 0x000020}, // 3
    {0x2A647A, 0x2A647A}, // 4
    {0xDC2828, 0xDC2828}, // 5
    {0xFFFFFF, 0xFFFFFF}, // 6
    {0x00FFFF, 0x00FFFF}, // 7
    {0xFFFF00, 0xFFFF00}, // 8
    {0xFFFFFF, 0xFFFFFF}, // 9
    {0x00FF00, 0x95CB5C}, // 10
    {0xFFFF00, 0xC1CB12}, // 11
    {0xFF0000, 0xDC2828}, // 12
    {0x000000, 0x000000}, // 13
    {0xFFFFFF, 0xFFFFFF}, // 14
    {0xFFFFFF, 0xFFFFFF}, // 15
    {0x969696, 0xFFFFFF}, // 16
    {0x969696, 0x000000}, // 17
    {0x00FF00, 0x95CB5C}, // 18
    {0xFF0000, 0xDC2828}, // 19
    {0xFFFFFF, 0x000000}, // 20
    {0xC0C0C0, 0x1A1A1A}, // 21
    {0x808080, 0x808080}, // 22
    {0xFF0000, 0xFF0000}, // 23
    {0xFF0000, 0xFF0000}, // 24
    {0xFFFFFF, 0xFFFFFF}, // 25
    {0x808080, 0x808080}, // 26
    {0x404040, 0x404040}, // 27
    {0x800000, 0x800000}, // 28
    {0x000000, 0x000000}, // 29
    {0x181818, 0x181818}, // 30
    {0x222222, 0xBCBCBC}, // 31
    {0x666666, 0x666666}, // 32
    {0xE03939, 0xE03838}, // 33
    {0x616161, 0x606060}, // 34
    {0x606060, 0x3B3B3B}, // 35
    {0x969696, 0x969696}, // 36
    {0xD08686, 0xD08686}, // 37
    {0x404040, 0xC2C2C2}, // 38
    {0xFFFF00, 0xFFFF00}, // 39
    {0x00FF00, 0x00FF00}, // 40
    {0x008000, 0x008000}, // 41
    {0xE4CA4B, 0xE4CA4B}, // 42
};

// The position is the index callers pass, so inserting or moving an entry changes the colour
// behind existing indexes; appending does not.
const unsigned int InstrumentColors[] = {
    0x000000, // 0
    0x181818, // 1
    0x787878, // 2
    0xB11848, // 3
    0xED1C24, // 4
    0xFF7E18, // 5
    0xFFC218, // 6
    0xFFFFFF, // 7
    0xDCDCDC, // 8
    0xB4B4B4, // 9
    0x9C5A3C, // 10
    0xFFA3B1, // 11
    0xE5AA7A, // 12
    0xFFF218, // 13
    0xA8E61D, // 14
    0x22B14C, // 15
    0x00B7EF, // 16
    0x4D6DF3, // 17
    0x2F3699, // 18
    0x6F3198, // 19
    0xF5E49C, // 20
    0x9DBB61, // 21
    0xD3F9BC, // 22
    0x99D9EA, // 23
    0x709AD1, // 24
    0x546D8E, // 25
    0xB5A5D5, // 26
    0xFFF9BD, // 27
    0xFF1818, // 28
    0x18FF18, // 29
    0x1818FF, // 30
    0x56B6DB, // 31
};

const unsigned int IdentifierColors[] = {
    0xC00000, // 0
    0xECDF5A, // 1
    0x00C048, // 2
    0xF39400, // 3
    0x956939, // 4
    0x00B9E9, // 5
    0x415DBC, // 6
    0xD91AC8, // 7
    0x9104CA, // 8
    0x106C00, // 9
};

// Added on lookup, since the tables hold bare RGB. It also keeps a real black, 0xFF000000, apart
// from the 0 that reports a failed lookup.
constexpr unsigned int OpaqueAlpha = 0xff000000u;

// Red, green and blue of a pixel; its alpha byte is ignored.
QColor pixelToOpaqueColor(unsigned int pixel)
{
    // For example 0x95CB5C becomes red 149, green 203, blue 92.
    return QColor(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff), 255);
}

// Before the settings object exists the scheme reads as dark.
int currentScheme()
{
    return g_globalConfig ? int(g_globalConfig->getColorScheme()) : int(ColorSchemeDark);
}

} // namespace

unsigned int getSM502SchemeColor(SchemeColor role)
{
    const int index = int(role);
    // The enum has int as its underlying type, so a cast can carry a number outside the table;
    // this check has to precede the indexing.
    if (index < 0 || index >= SchemeColorCount)
        return 0;
    switch (currentScheme()) {
    case ColorSchemeDark:
        return OpaqueAlpha | SchemeColors[index].dark;
    case ColorSchemeBright:
        return OpaqueAlpha | SchemeColors[index].bright;
    // A scheme number other than the two known ones gives 0 even for a valid role.
    default:
        return 0;
    }
}

QColor getQColorSchemeColor(SchemeColor role)
{
    // A failed lookup arrives here as 0 and leaves as opaque black, so the caller cannot tell it
    // from a black role.
    return pixelToOpaqueColor(getSM502SchemeColor(role));
}

void initColorPalettes()
{
    TRACE_FUNCTION();
    // Clearing first means a repeated call does not double the entries.
    g_instrumentColors.clear();
    for (unsigned int colour : InstrumentColors)
        g_instrumentColors.append(colour);
    g_identifierColors.clear();
    for (unsigned int colour : IdentifierColors)
        g_identifierColors.append(colour);
}

int getInstrumentColorCount()
{
    return int(g_instrumentColors.size());
}

int getIdentifierColorCount()
{
    return int(g_identifierColors.size());
}

unsigned int getSM502InstrumentColor(int index)
{
    // Checks the filled list, not the constant array, so the index is also refused before
    // initColorPalettes has run.
    if (index < 0 || index >= g_instrumentColors.size()) {
        printf("warning: getSM502InstrumentColor: index out of range: %i\n", index);
        return 0;
    }
    return OpaqueAlpha | g_instrumentColors.at(index);
}

unsigned int getSM502IdentifierColor(int index)
{
    if (index < 0 || index >= g_identifierColors.size()) {
        printf("warning: getSM502IdentifierColor: index out of range: %i\n", index);
        return 0;
    }
    return OpaqueAlpha | g_identifierColors.at(index);
}

QColor getQtInstrumentColor(int index)
{
    // An index outside the palette is reported under the name of the pixel function, which does
    // the check.
    return pixelToOpaqueColor(getSM502InstrumentColor(index));
}

QColor getQtIdentifierColor(int index)
{
    // Checked here so that the warning names this function. The list entry goes on without alpha,
    // which pixelToOpaqueColor ignores anyway: index 3, 0xF39400, gives 243, 148, 0.
    if (index < 0 || index >= g_identifierColors.size()) {
        printf("warning: getQtIdentifierColor: index out of range: %i\n", index);
        return QColor(0, 0, 0, 255);
    }
    return pixelToOpaqueColor(g_identifierColors.at(index));
}
