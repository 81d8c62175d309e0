/*
 * Turns the first 22 bytes of an AES/EBU channel-status block into rows for the status page, each
 * with a label, a value text or literal pieces, and the space above it. Bit 0 of byte 0 selects
 * the professional or the consumer rows. The model sets the extent: ServedSdi stops both after the
 * sample frequency but adds origin and destination, Served has the full set without addresses, and
 * Larger has everything. Labels and values are indexes into sAesStatus, often the first of a run
 * plus a code from the bits, so the enum and that table must agree.
 */
#include "instrumentview/aesstatusdecoder.h"

namespace {

// Indexes of the status texts the decoder refers to.
enum StatusText {
    TextMode = 0,
    TextConsumer = 1,
    TextProfessional = 2,
    TextAudio = 3,
    TextAudioValue = 4,
    TextNonaudio = 5,
    TextDataMode = 6,
    TextEmphasis = 7,
    TextEmphasisNotIndicated = 8,
    TextEmphasisNone = 9,
    TextEmphasis5015 = 10,
    TextEmphasisJ17 = 11,
    TextSampleFreq = 12,
    TextFreqNotIndicated = 13,
    TextFreq44 = 14,
    TextFreq48 = 15,
    TextFreq32 = 16,
    TextCopyright = 32,
    TextCopyrightValue = 33,
    TextNonCopyright = 34,
    TextConsumerChannelMode = 35,
    TextTwoChannel = 36,
    TextFourChannel = 37,
    TextCategory = 38,
    // Indexes 40 to 44 are the categories with codes 1 to 5.
    TextCategoryGeneral = 39,
    TextSourceNum = 45,
    TextSourceDontCare = 46,
    TextChannelNum = 47,
    TextChannelDontCare = 48,
    TextChannelA = 49,
    TextChannelB = 50,
    TextClockAccuracy = 51,
    TextClockLevel2 = 52,
    // Last text of the clock accuracy run, shown also for consumer categories without a name.
    TextClockReserved = 55,
    TextFreqMode = 56,
    TextUnlocked = 57,
    TextLocked = 58,
    TextChannelMode = 59,
    TextChannelModeFirst = 60,
    TextVectorToByte3 = 70,
    TextUserBits = 71,
    TextUserBitsFirst = 72,
    // Second text of the user bits run, shown also for channel modes without a name.
    TextReserved = 73,
    TextAuxBits = 76,
    TextAuxBitsFirst = 77,
    TextAudioLen = 81,
    TextLenNotIndicated = 82,
    TextRefSignal = 83,
    TextRefSignalFirst = 84,
    TextOrigin = 88,
    TextDestination = 89,
    TextLocalAdress = 90,
    TextTimeOfDay = 91,
};

// Hundredths of the layout unit: one row, and the extra space of the blocks.
constexpr int Row = 10;
constexpr int ProfessionalFreqGap = 7;
constexpr int ConsumerFreqGap = 10;
constexpr int AddressGap = 5;

// Audio word length by the coded value (bits 3 to 5 of byte 2): up to 20 bits, up to
// 24 bits; 0 where the code is reserved.
struct WordLengthRow
{
    int shortLength;
    int longLength;
};
const WordLengthRow WordLengths[8] = {
    {0, 0}, {16, 20}, {18, 22}, {0, 0}, {19, 23}, {20, 24}, {17, 21}, {0, 0},
};

constexpr int ConsumerCategoriesNamed = 6;
constexpr int ChannelModesNamed = 10;
constexpr int ChannelModeVector = 15;

bool bit(unsigned char byte, int number)
{
    return (byte >> number) & 1;
}

AesStatusRow textRow(int label, int value, int gap = Row)
{
    AesStatusRow row;
    row.label = label;
    row.value = value;
    row.gapBefore = gap;
    return row;
}

// Leaves value as AesStatusRow initialises it; the content of the row is in the pieces.
AesStatusRow piecesRow(int label, const QByteArrayList& pieces, int gap = Row)
{
    AesStatusRow row;
    row.label = label;
    row.pieces = pieces;
    row.gapBefore = gap;
    return row;
}

int professionalEmphasis(unsigned char b0)
{
    // Bits 2 to 4 form the code; a combination not listed reads as not indicated.
    switch (b0 & 0x1C) {
    case 0x04:
        return TextEmphasisNone;
    case 0x0C:
        return TextEmphasis5015;
    case 0x1C:
        return TextEmphasisJ17;
    }
    return TextEmphasisNotIndicated;
}

// Byte 0 names 48, 44.1 or 32 kHz; otherwise byte 4 names the rate, bit 6 choosing the
// 44.1 kHz family; bit 7 of byte 4 scales either by 1/1.001.
int professionalSampleFreq(unsigned char b0, unsigned char b4)
{
    // Each run of three rates is followed by the same three divided by 1.001, hence the step of 3.
    const int pulldown = bit(b4, 7) ? 3 : 0;
    const int basic = b0 >> 6;
    // With 0x80 in both bytes, basic is 2 and the index 13 + 2 + 3 = 18, the text 48/1.001 kHz.
    if (basic != 0)
        return TextFreqNotIndicated + basic + pulldown;
    const int extended = (b4 >> 3) & 3;
    // Returns before bits 6 and 7 of byte 4 are applied, since they name no rate by themselves.
    if (extended == 0)
        return TextFreqNotIndicated;
    // The bases lie one below their runs, because extended starts at 1 here. A byte 4 of 0x50 has
    // extended 2 and bit 6 set, giving 27, the text 88.2 kHz.
    return (bit(b4, 6) ? 25 : 19) + extended + pulldown;
}

int professionalChannelMode(unsigned char b1)
{
    // Bit 0 is the most significant here, the reverse of its place in the byte: 0x08 gives mode 1,
    // 2-Channel, and 0x01 gives mode 8, Left Double Rate.
    const int mode = 8 * bit(b1, 0) + 4 * bit(b1, 1) + 2 * bit(b1, 2) + bit(b1, 3);
    if (mode < ChannelModesNamed)
        return TextChannelModeFirst + mode;
    // Modes 10 to 14 have no text of their own.
    return mode == ChannelModeVector ? TextVectorToByte3 : TextReserved;
}

AesStatusRow professionalWordLength(unsigned char b2)
{
    const int code = (b2 >> 3) & 7;
    if (code == 0)
        return textRow(TextAudioLen, TextLenNotIndicated);
    // Bit 2 set with bit 1 clear selects the lengths up to 24 bits: 0x2C has code 5 and gives 24
    // bits, while 0x28 has the same code and gives 20.
    const bool long24 = (b2 & 0x06) == 0x04;
    const int length = long24 ? WordLengths[code].longLength : WordLengths[code].shortLength;
    // Codes 3 and 7 keep their row, with the label but no value, so the rows below do not move up.
    if (length == 0)
        return textRow(TextAudioLen, AesStatusRow::NoText);
    return piecesRow(TextAudioLen, {QByteArray::number(length) + " bits"});
}

void appendProfessional(std::vector<AesStatusRow>& rows, const unsigned char* b, AesStatusModel model)
{
    rows.push_back(textRow(TextMode, TextProfessional, 0));
    rows.push_back(textRow(TextAudio, bit(b[0], 1) ? TextNonaudio : TextAudioValue));
    rows.push_back(textRow(TextEmphasis, professionalEmphasis(b[0])));
    rows.push_back(textRow(TextSampleFreq, professionalSampleFreq(b[0], b[4]), ProfessionalFreqGap + Row));
    if (model == AesStatusModel::ServedSdi)
        return;
    rows.push_back(textRow(TextFreqMode, bit(b[0], 5) ? TextUnlocked : TextLocked));
    rows.push_back(textRow(TextChannelMode, professionalChannelMode(b[1])));
    rows.push_back(textRow(TextUserBits, TextUserBitsFirst + (b[1] >> 6)));
    // Bit 0 of byte 2 is left out. A result of 2 is the 24-bit main Audio text, the same condition
    // that selects the long word lengths.
    rows.push_back(textRow(TextAuxBits, TextAuxBitsFirst + ((b[2] >> 1) & 3)));
    rows.push_back(professionalWordLength(b[2]));
    rows.push_back(textRow(TextRefSignal, TextRefSignalFirst + (b[4] & 3)));
}

int consumerSampleFreq(unsigned char b3)
{
    // Ordered by the two low bits of byte 3; code 1 names no rate.
    static const int Rates[4] = {TextFreq44, TextFreqNotIndicated, TextFreq48, TextFreq32};
    return Rates[b3 & 3];
}

int consumerCategory(unsigned char b1)
{
    const int code = b1 & 7;
    // Codes 6 and 7 lie past the named run and would otherwise reach the source number label.
    return code < ConsumerCategoriesNamed ? TextCategoryGeneral + code : TextClockReserved;
}

AesStatusRow consumerSource(unsigned char b2)
{
    const int source = b2 & 0x0F;
    if (source == 0)
        return textRow(TextSourceNum, TextSourceDontCare);
    return piecesRow(TextSourceNum, {QByteArray::number(source)});
}

AesStatusRow consumerChannel(unsigned char b2)
{
    const int channel = b2 >> 4;
    // 0, 1 and 2 have texts; higher numbers become letters, 3 giving C and 15 giving O.
    if (channel <= 2)
        return textRow(TextChannelNum, TextChannelDontCare + channel);
    return piecesRow(TextChannelNum, {QByteArray(1, char('@' + channel))});
}

void appendConsumer(std::vector<AesStatusRow>& rows, const unsigned char* b, AesStatusModel model)
{
    rows.push_back(textRow(TextMode, TextConsumer, 0));
    rows.push_back(textRow(TextAudio, bit(b[0], 1) ? TextDataMode : TextAudioValue));
    rows.push_back(textRow(TextEmphasis, bit(b[0], 3) ? TextEmphasis5015 : TextEmphasisNone));
    rows.push_back(textRow(TextSampleFreq, consumerSampleFreq(b[3]), ConsumerFreqGap + Row));
    if (model == AesStatusModel::ServedSdi)
        return;
    rows.push_back(textRow(TextCopyright, bit(b[0], 2) ? TextNonCopyright : TextCopyrightValue));
    rows.push_back(textRow(TextConsumerChannelMode, bit(b[0], 5) ? TextFourChannel : TextTwoChannel));
    rows.push_back(textRow(TextCategory, consumerCategory(b[1])));
    rows.push_back(consumerSource(b[2]));
    rows.push_back(consumerChannel(b[2]));
    rows.push_back(textRow(TextClockAccuracy, TextClockLevel2 + ((b[3] >> 4) & 3)));
}

// Seven-bit characters up to the first zero.
QByteArray name(const unsigned char* bytes, int count)
{
    QByteArray text;
    for (int index = 0; index < count; ++index) {
        const char character = char(bytes[index] & 0x7F);
        // Tested after masking, so 0x80 ends the name too. A name that starts with a zero is empty
        // and leaves only its label on the page.
        if (character == 0)
            break;
        text.append(character);
    }
    return text;
}

QByteArrayList hexPairs(const unsigned char* bytes, int count)
{
    QByteArrayList pairs;
    for (int index = 0; index < count; ++index)
        pairs.append(AesStatusDecoder::hexPair(bytes[index]));
    return pairs;
}

} // namespace

std::vector<AesStatusRow> AesStatusDecoder::decode(const unsigned char* block, AesStatusModel model)
{
    std::vector<AesStatusRow> rows;
    if (bit(block[0], 0))
        appendProfessional(rows, block, model);
    else
        appendConsumer(rows, block, model);
    // The addresses below stand at the same bytes for professional and consumer blocks: 6 to 9, 10
    // to 13, 14 to 17 and 18 to 21.
    if (model == AesStatusModel::Served)
        return rows;
    rows.push_back(piecesRow(TextOrigin, {name(block + 6, 4)}, AddressGap + Row));
    rows.push_back(piecesRow(TextDestination, {name(block + 10, 4)}));
    if (model != AesStatusModel::Larger)
        return rows;
    rows.push_back(piecesRow(TextLocalAdress, hexPairs(block + 14, 4), AddressGap + Row));
    rows.push_back(piecesRow(TextTimeOfDay, hexPairs(block + 18, 4)));
    return rows;
}

QByteArray AesStatusDecoder::hexPair(unsigned char value)
{
    static const char Digits[] = "0123456789ABCDEF";
    const char pair[2] = {Digits[value >> 4], Digits[value & 0x0F]};
    // The length is passed because pair has no terminating zero.
    return QByteArray(pair, 2);
}
