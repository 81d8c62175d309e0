/*
 * Builds 24-byte channel-status blocks, decodes them and compares the returned rows with expected
 * indexes, texts and gaps. The data-driven tests take their blocks from the matching _data slots;
 * a helper decodes each block, and the field tests then pick one row out of the result by its
 * label. Labels and fixed values are both indexes into the one table sAesStatus, so the literal
 * numbers below hold only while that table keeps its order. A row whose text is not in the table
 * has NoText as its value and carries the text in pieces. The remaining tests sweep byte values
 * for out-of-range indexes and check the hex conversion on its own.
 */
#include "testregistry.h"

#include "instrumentview/aesebustatusview.h"
#include "instrumentview/aesstatusdecoder.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace AesStatusDecoderTest {

// A 24-byte channel-status block written as the standards' tables list their states:
// bit numbers count through the block (byte 1 bit 0 is bit 8), and the first state
// of a field is its lowest-numbered bit.
class Block
{
public:
    // Sets the bits marked '1' and leaves the others as they are, so a '0' in states documents a
    // state but cannot clear a bit set earlier. The last bit must lie inside the block, as there
    // is no range check. Returning the block lets calls for several fields be chained.
    Block& bits(int firstBit, const char* states)
    {
        for (int i = 0; states[i]; ++i) {
            // Bit 39, for example, is 39 / 8 = byte 4 and 39 % 8 = bit 7, which ORs 0x80 into that
            // byte.
            const int number = firstBit + i;
            if (states[i] == '1')
                bytes[number / 8] = char(bytes[number / 8] | (1 << (number % 8)));
        }
        return *this;
    }
    // Replaces the whole byte, unlike bits(), so it must come before any bits() call on the same
    // byte.
    Block& byte(int index, int value)
    {
        bytes[index] = char(value);
        return *this;
    }
    // Starts with every bit zero, which reads as a consumer block. The length has to stay
    // BlockBytes, because the decoder gets only a pointer to this data.
    QByteArray bytes = QByteArray(AesStatusDecoder::BlockBytes, '\0');
};

// Bit 0 selects the format: 1 makes byte 0 equal 0x01.
Block professional()
{
    return Block().bits(0, "1");
}

// The "0" changes nothing in the zeroed block; it only spells out the state that selects the
// consumer format.
Block consumer()
{
    return Block().bits(0, "0");
}

// Passes no length to the decoder, so the block must hold BlockBytes bytes. The field tests rely
// on the default model, Served.
std::vector<AesStatusRow> decode(const QByteArray& block, AesStatusModel model = AesStatusModel::Served)
{
    return AesStatusDecoder::decode(reinterpret_cast<const unsigned char*>(block.constData()), model);
}

// The row with the label index; a row without label when there is none.
AesStatusRow rowLabelled(const std::vector<AesStatusRow>& rows, int label)
{
    // Takes the first match and returns it by value, so the result stays valid when the caller
    // passed a temporary vector, as fieldStates() does.
    for (const AesStatusRow& row : rows)
        if (row.label == label)
            return row;
    return AesStatusRow();
}

// Gives the text of a row from either source. NoText has to be tested first, since it is not an
// index into the table.
QString shown(const AesStatusRow& row)
{
    if (row.value != AesStatusRow::NoText)
        return QString::fromLatin1(sAesStatus[row.value]);
    return QString::fromLatin1(row.pieces.join(' '));
}

// Label indexes of the rows.
constexpr int LabelMode = 0, LabelAudio = 3, LabelEmphasis = 7, LabelSampleFreq = 12, LabelCopyright = 32, LabelConsumerChannelMode = 35,
              LabelCategory = 38, LabelSourceNum = 45, LabelChannelNum = 47, LabelClockAccuracy = 51, LabelFreqMode = 56, LabelChannelMode = 59,
              LabelUserBits = 71, LabelAuxBits = 76, LabelAudioLen = 81, LabelRefSignal = 83, LabelOrigin = 88, LabelDestination = 89,
              LabelLocalAdress = 90, LabelTimeOfDay = 91;
// The expected value for rows that carry their text in pieces. The channel number table below
// writes the same value as "-1", so NoText must stay -1 for those rows to match.
constexpr int Pieces = AesStatusRow::NoText;

} // namespace AesStatusDecoderTest

// The channel-status decoder: every state of every field it decodes, as AES3 (the
// professional format) and IEC 60958-3 (the consumer format) define them, the rows of
// each model and blocks of any content.
class TestAesStatusDecoder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data fills the table
    // for the slot of the same name, which then runs once per row.
    void statusTextTable();
    void fieldStates_data();
    void fieldStates();
    void rowsByModel_data();
    void rowsByModel();
    void namesAndAddresses();
    void everyByteValueDecodes();
    void hexPairs();
};

void TestAesStatusDecoder::statusTextTable()
{
    // Pins the size of the table and a few entries spread over it, so that an inserted or removed
    // text shows up here and not only as shifted indexes in the field tests. The strings are
    // compared byte for byte, including the spelling "Local Adress".
    QCOMPARE(AesStatusTextCount, 92);
    QCOMPARE(QByteArray(sAesStatus[0]), QByteArray("Mode"));
    QCOMPARE(QByteArray(sAesStatus[31]), QByteArray("176.4/1.001 kHz"));
    QCOMPARE(QByteArray(sAesStatus[46]), QByteArray("Don't care"));
    QCOMPARE(QByteArray(sAesStatus[70]), QByteArray("Vector to Byte 3"));
    QCOMPARE(QByteArray(sAesStatus[90]), QByteArray("Local Adress"));
    QCOMPARE(QByteArray(sAesStatus[91]), QByteArray("Time of day"));
}

void TestAesStatusDecoder::fieldStates_data()
{
    using namespace AesStatusDecoderTest;
    // The column names and types must match the QFETCH calls in fieldStates().
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Adds one case: the block, the label of the row to look up, and the value index and text that
    // row must have.
    const auto row = [](const char* tag, const Block& block, int label, int value, const char* text) {
        QTest::newRow(tag) << block.bytes << label << value << QString::fromLatin1(text);
    };

    // AES3 byte 0.
    row("pro mode", professional(), LabelMode, 2, "Professional");
    // A state of "0" leaves the block unchanged, so this case decodes the same bytes as the one
    // for the mode.
    row("pro bit 1 = 0: audio", professional().bits(1, "0"), LabelAudio, 4, "Audio");
    row("pro bit 1 = 1: non-audio", professional().bits(1, "1"), LabelAudio, 5, "Nonaudio");
    row("pro emphasis 000", professional().bits(2, "000"), LabelEmphasis, 8, "Not indicated");
    row("pro emphasis 100", professional().bits(2, "100"), LabelEmphasis, 9, "None");
    row("pro emphasis 110", professional().bits(2, "110"), LabelEmphasis, 10, "50/15us");
    row("pro emphasis 111", professional().bits(2, "111"), LabelEmphasis, 11, "CCITT J.17");
    // The reserved emphasis states must give the same index as 000, not a text of their own.
    row("pro emphasis 010 reserved", professional().bits(2, "010"), LabelEmphasis, 8, "Not indicated");
    row("pro emphasis 001 reserved", professional().bits(2, "001"), LabelEmphasis, 8, "Not indicated");
    row("pro emphasis 101 reserved", professional().bits(2, "101"), LabelEmphasis, 8, "Not indicated");
    row("pro emphasis 011 reserved", professional().bits(2, "011"), LabelEmphasis, 8, "Not indicated");
    // The table lists the two texts in the opposite order to the bit: 0 gives index 58 and 1 gives
    // index 57.
    row("pro bit 5 = 0: locked", professional().bits(5, "0"), LabelFreqMode, 58, "Locked");
    row("pro bit 5 = 1: unlocked", professional().bits(5, "1"), LabelFreqMode, 57, "Unlocked");
    row("pro fs 00", professional().bits(6, "00"), LabelSampleFreq, 13, "Not indicated");
    // The second character is bit 7, so byte 0 becomes 0x81 here, while state 10 sets bit 6 and
    // gives 0x41.
    row("pro fs 01", professional().bits(6, "01"), LabelSampleFreq, 15, "48 kHz");
    row("pro fs 10", professional().bits(6, "10"), LabelSampleFreq, 14, "44.1 kHz");
    row("pro fs 11", professional().bits(6, "11"), LabelSampleFreq, 16, "32 kHz");
    // Byte 4 bit 7 scales the rate of byte 0 by 1/1.001.
    row("pro fs 01, scaled", professional().bits(6, "01").bits(39, "1"), LabelSampleFreq, 18, "48/1.001 kHz");
    row("pro fs 10, scaled", professional().bits(6, "10").bits(39, "1"), LabelSampleFreq, 17, "44.1/1.001 kHz");
    row("pro fs 11, scaled", professional().bits(6, "11").bits(39, "1"), LabelSampleFreq, 19, "32/1.001 kHz");
    // Byte 4 bits 3 to 6 (bit 6 the 44.1 kHz family), bit 7 the scaling, where byte 0
    // indicates no rate.
    row("pro byte 4 fs 0000", professional().bits(35, "0000"), LabelSampleFreq, 13, "Not indicated");
    // Bit 35 is bit 3 of byte 4, so this state is 0x08 in that byte.
    row("pro byte 4 fs 1000", professional().bits(35, "1000"), LabelSampleFreq, 20, "24 kHz");
    row("pro byte 4 fs 0100", professional().bits(35, "0100"), LabelSampleFreq, 21, "96 kHz");
    row("pro byte 4 fs 1100", professional().bits(35, "1100"), LabelSampleFreq, 22, "192 kHz");
    // The family bit alone (0x40) names no rate, so the result stays "Not indicated".
    row("pro byte 4 fs 0001", professional().bits(35, "0001"), LabelSampleFreq, 13, "Not indicated");
    row("pro byte 4 fs 1001", professional().bits(35, "1001"), LabelSampleFreq, 26, "22.05 kHz");
    row("pro byte 4 fs 0101", professional().bits(35, "0101"), LabelSampleFreq, 27, "88.2 kHz");
    row("pro byte 4 fs 1101", professional().bits(35, "1101"), LabelSampleFreq, 28, "176.4 kHz");
    // The fifth character is bit 39, the scaling. Without a rate to scale it must not change the
    // text.
    row("pro byte 4 fs 0000, scaled", professional().bits(35, "00001"), LabelSampleFreq, 13, "Not indicated");
    row("pro byte 4 fs 1000, scaled", professional().bits(35, "10001"), LabelSampleFreq, 23, "24/1.001 kHz");
    row("pro byte 4 fs 0100, scaled", professional().bits(35, "01001"), LabelSampleFreq, 24, "96/1.001 kHz");
    row("pro byte 4 fs 1100, scaled", professional().bits(35, "11001"), LabelSampleFreq, 25, "192/1.001 kHz");
    row("pro byte 4 fs 0001, scaled", professional().bits(35, "00011"), LabelSampleFreq, 13, "Not indicated");
    row("pro byte 4 fs 1001, scaled", professional().bits(35, "10011"), LabelSampleFreq, 29, "22.05/1.001 kHz");
    row("pro byte 4 fs 0101, scaled", professional().bits(35, "01011"), LabelSampleFreq, 30, "88.2/1.001 kHz");
    row("pro byte 4 fs 1101, scaled", professional().bits(35, "11011"), LabelSampleFreq, 31, "176.4/1.001 kHz");
    // The cases written as bytes.
    row("B0 0x41", Block().byte(0, 0x41), LabelSampleFreq, 14, "44.1 kHz");
    // 0x41 is bit 0 (professional) plus bit 6 (rate state 10), and 0x80 in byte 4 is the scaling
    // bit, so 44.1 kHz becomes 44.1/1.001 kHz.
    row("B0 0x41 B4 0x80", Block().byte(0, 0x41).byte(4, 0x80), LabelSampleFreq, 17, "44.1/1.001 kHz");
    row("B0 0x41: audio", Block().byte(0, 0x41), LabelAudio, 4, "Audio");
    row("B0 0x41: emphasis", Block().byte(0, 0x41), LabelEmphasis, 8, "Not indicated");
    // 0x50 has bits 4 and 6 set, which is state 0101 of byte 4 bits 3 to 6. 0xD0 in the next case
    // adds bit 7, the scaling.
    row("B4 0x50", Block().byte(0, 0x01).byte(4, 0x50), LabelSampleFreq, 27, "88.2 kHz");
    row("B4 0xD0", Block().byte(0, 0x01).byte(4, 0xD0), LabelSampleFreq, 30, "88.2/1.001 kHz");

    // AES3 byte 1: channel mode, user bits.
    const char* const channelModes[16][3] = {
        {"0000", "60", "Not indicated"},    {"0001", "61", "2-Channel"},        {"0010", "62", "Single Channel"},
        {"0011", "63", "Primary/Sec"},      {"0100", "64", "Stereo"},           {"0101", "65", "Reserved 1"},
        {"0110", "66", "Reserved 2"},       {"0111", "67", "Mono Double Rate"}, {"1000", "68", "Left Double Rate"},
        {"1001", "69", "Right Double Rate"}, {"1010", "73", "Reserved"},        {"1011", "73", "Reserved"},
        {"1100", "73", "Reserved"},         {"1101", "73", "Reserved"},         {"1110", "73", "Reserved"},
        {"1111", "70", "Vector to Byte 3"},
    };
    // Goes through all 16 states. 1010 to 1110 share index 73, whereas 0101 and 0110 have their
    // own texts, "Reserved 1" and "Reserved 2".
    for (const auto& mode : channelModes) {
        const QByteArray tag = QByteArray("pro channel mode ") + mode[0];
        row(tag.constData(), professional().bits(8, mode[0]), LabelChannelMode, atoi(mode[1]), mode[2]);
    }
    // 0x08 is bit 3 of byte 1, the last character of the state, hence 0001 and not 1000.
    row("B1 0x08", Block().byte(0, 1).byte(1, 0x08), LabelChannelMode, 61, "2-Channel");
    row("B1 0x0F", Block().byte(0, 1).byte(1, 0x0F), LabelChannelMode, 70, "Vector to Byte 3");
    // 0x05 sets bits 0 and 2, which is state 1010, one of those sharing index 73.
    row("B1 0x05", Block().byte(0, 1).byte(1, 0x05), LabelChannelMode, 73, "Reserved");
    row("pro user bits 0000", professional().bits(12, "0000"), LabelUserBits, 72, "None");
    row("pro user bits 0001", professional().bits(12, "0001"), LabelUserBits, 74, "192-bit block");
    // Uses the same index 73 as the reserved channel modes, so changing that text affects both
    // fields.
    row("pro user bits 0010 (AES18)", professional().bits(12, "0010"), LabelUserBits, 73, "Reserved");
    row("pro user bits 0011", professional().bits(12, "0011"), LabelUserBits, 75, "User defined");

    // AES3 byte 2: auxiliary bits and word length.
    row("pro aux 000", professional().bits(16, "000"), LabelAuxBits, 77, "20-bit not defined");
    row("pro aux 001", professional().bits(16, "001"), LabelAuxBits, 79, "24-bit main Audio");
    row("pro aux 010", professional().bits(16, "010"), LabelAuxBits, 78, "20-bit single");
    row("pro aux 011", professional().bits(16, "011"), LabelAuxBits, 80, "Reserved");
    // Columns are the state, the length in bits when the auxiliary field is 000, and the length
    // when it is 001. The second is 4 more than the first, as in 19 and 23 for state 001.
    const char* const lengths[8][3] = {
        {"000", "82", ""}, {"001", "19", "23"}, {"010", "18", "22"}, {"011", "17", "21"},
        {"100", "16", "20"}, {"101", "20", "24"}, {"110", "", ""}, {"111", "", ""},
    };
    for (const auto& length : lengths) {
        for (const char* aux : {"000", "001"}) {
            // The third character of the auxiliary state is bit 18, which extends the maximum word
            // length from 20 to 24 bits.
            const bool long24 = aux[2] == '1';
            const QByteArray tag = QByteArray("pro word length ") + length[0] + ", aux " + aux;
            const Block block = professional().bits(16, aux).bits(19, length[0]);
            // State 000 is the one length with a fixed text in the table. States 110 and 111 have
            // no length: their row must still be there, with NoText as value and an empty text.
            if (QByteArray(length[0]) == "000")
                row(tag.constData(), block, LabelAudioLen, 82, "Not indicated");
            else if (QByteArray(length[1]).isEmpty())
                row(tag.constData(), block, LabelAudioLen, Pieces, "");
            else
                row(tag.constData(), block, LabelAudioLen, Pieces,
                    (QByteArray(long24 ? length[2] : length[1]) + " bits").constData());
        }
    }
    // 0x2C has bits 2, 3 and 5 set: auxiliary state 001 and length state 101, which together give
    // 24 bits.
    row("B2 0x2C: aux", Block().byte(0, 1).byte(2, 0x2C), LabelAuxBits, 79, "24-bit main Audio");
    row("B2 0x2C: length", Block().byte(0, 1).byte(2, 0x2C), LabelAudioLen, Pieces, "24 bits");
    // 0x28 has the same length state 101 but auxiliary state 000, so the length drops to 20 bits.
    row("B2 0x28", Block().byte(0, 1).byte(2, 0x28), LabelAudioLen, Pieces, "20 bits");
    // 0x18 sets bits 3 and 4, which is length state 110 and gives an empty text.
    row("B2 0x18", Block().byte(0, 1).byte(2, 0x18), LabelAudioLen, Pieces, "");

    // AES3 byte 4 bits 0 and 1: reference signal.
    row("pro reference 00", professional().bits(32, "00"), LabelRefSignal, 84, "not a ref signal");
    // State 01 is bit 33, or 0x02 in byte 4. The table holds Grade 2 at 85, ahead of Grade 1 at
    // 86.
    row("pro reference 01", professional().bits(32, "01"), LabelRefSignal, 86, "Grade 1");
    row("pro reference 10", professional().bits(32, "10"), LabelRefSignal, 85, "Grade 2");
    row("pro reference 11", professional().bits(32, "11"), LabelRefSignal, 87, "Reserved");

    // IEC 60958-3 bits 0 to 7.
    row("con mode", consumer(), LabelMode, 1, "Consumer");
    row("con bit 1 = 0: linear PCM", consumer().bits(1, "0"), LabelAudio, 4, "Audio");
    // The consumer format has its own text for this bit, index 6, where the professional format
    // gives index 5.
    row("con bit 1 = 1: other", consumer().bits(1, "1"), LabelAudio, 6, "Data Mode");
    row("con bit 2 = 0: copyright", consumer().bits(2, "0"), LabelCopyright, 33, "Copyright");
    row("con bit 2 = 1: no copyright", consumer().bits(2, "1"), LabelCopyright, 34, "Non-Copyright");
    row("con emphasis 000", consumer().bits(3, "000"), LabelEmphasis, 9, "None");
    row("con emphasis 100", consumer().bits(3, "100"), LabelEmphasis, 10, "50/15us");
    // Bit 5 is also the third character of the emphasis states above. Here it is checked through
    // the channel mode row, which has a label of its own.
    row("con bit 5 = 0: 2 channels", consumer().bits(5, "0"), LabelConsumerChannelMode, 36, "2-Channel");
    row("con bit 5 = 1: 4 channels", consumer().bits(5, "1"), LabelConsumerChannelMode, 37, "4-Channel");
    // Bits 8 to 10: the category's group.
    const char* const categories[8][3] = {
        {"000", "39", "General"},      {"100", "40", "CD Player"},    {"010", "41", "PCM adaptor"},
        {"110", "42", "DAT recorder"}, {"001", "43", "Dig. Broadcast"}, {"101", "44", "Musical Instrument"},
        {"011", "55", "Reserved"},     {"111", "55", "Reserved"},
    };
    for (const auto& category : categories) {
        const QByteArray tag = QByteArray("con category ") + category[0];
        // Bits 11 to 14 are set as well, to show that the group depends on bits 8 to 10 alone. For
        // state 100 byte 1 is 0x01 | 0x78 = 0x79, and the row must still say "CD Player".
        row(tag.constData(), consumer().bits(8, category[0]).bits(11, "1111"), LabelCategory, atoi(category[1]),
            category[2]);
    }
    // Bits 16 to 19 source number, 20 to 23 channel number, least significant bit first.
    row("con source 0000", consumer().bits(16, "0000"), LabelSourceNum, 46, "Don't care");
    row("con source 1000", consumer().bits(16, "1000"), LabelSourceNum, Pieces, "1");
    row("con source 0100", consumer().bits(16, "0100"), LabelSourceNum, Pieces, "2");
    // The first character weighs 1 and the third 4, so 1010 is 5.
    row("con source 1010", consumer().bits(16, "1010"), LabelSourceNum, Pieces, "5");
    row("con source 1111", consumer().bits(16, "1111"), LabelSourceNum, Pieces, "15");
    const char* const channels[16][3] = {
        {"0000", "48", "Don't care"}, {"1000", "49", "A (left)"}, {"0100", "50", "B (right)"}, {"1100", "-1", "C"},
        {"0010", "-1", "D"},          {"1010", "-1", "E"},        {"0110", "-1", "F"},         {"1110", "-1", "G"},
        {"0001", "-1", "H"},          {"1001", "-1", "I"},        {"0101", "-1", "J"},         {"1101", "-1", "K"},
        {"0011", "-1", "L"},          {"1011", "-1", "M"},        {"0111", "-1", "N"},         {"1111", "-1", "O"},
    };
    // Channels 0 to 2 have table entries, and 3 to 15 are single letters in pieces: 1100 is 1 + 2
    // = 3, the third letter, "C".
    for (const auto& channel : channels) {
        const QByteArray tag = QByteArray("con channel ") + channel[0];
        row(tag.constData(), consumer().bits(20, channel[0]), LabelChannelNum, atoi(channel[1]), channel[2]);
    }
    // The low half of the byte is the source and the high half the channel, so 0x23 means source 3
    // and channel 2. Without professional() bit 0 stays 0, so these are consumer blocks.
    row("B2 0x23: source", Block().byte(2, 0x23), LabelSourceNum, Pieces, "3");
    row("B2 0x23: channel", Block().byte(2, 0x23), LabelChannelNum, 50, "B (right)");
    row("B2 0x50: source", Block().byte(2, 0x50), LabelSourceNum, 46, "Don't care");
    // The high half of 0x50 is 5, the fifth letter.
    row("B2 0x50: channel", Block().byte(2, 0x50), LabelChannelNum, Pieces, "E");
    // Bits 24 and 25 sampling frequency, 28 and 29 clock accuracy.
    row("con fs 00", consumer().bits(24, "00"), LabelSampleFreq, 14, "44.1 kHz");
    // In the consumer format the zero state already means 44.1 kHz, and it is state 10 that
    // indicates no rate.
    row("con fs 10", consumer().bits(24, "10"), LabelSampleFreq, 13, "Not indicated");
    row("con fs 01", consumer().bits(24, "01"), LabelSampleFreq, 15, "48 kHz");
    row("con fs 11", consumer().bits(24, "11"), LabelSampleFreq, 16, "32 kHz");
    row("con clock 00", consumer().bits(28, "00"), LabelClockAccuracy, 52, "Level 2");
    row("con clock 10", consumer().bits(28, "10"), LabelClockAccuracy, 53, "Level 1");
    row("con clock 01", consumer().bits(28, "01"), LabelClockAccuracy, 54, "Level 3");
    row("con clock 11", consumer().bits(28, "11"), LabelClockAccuracy, 55, "Reserved");
    // 0xC2 has bits 1, 6 and 7 set. Bit 1 gives rate state 01, while bits 6 and 7 lie outside both
    // fields and must not affect the rate or the clock accuracy.
    row("B3 0xC2: rate", Block().byte(3, 0xC2), LabelSampleFreq, 15, "48 kHz");
    row("B3 0xC2: clock", Block().byte(3, 0xC2), LabelClockAccuracy, 52, "Level 2");
    row("B3 0x10", Block().byte(3, 0x10), LabelClockAccuracy, 53, "Level 1");
}

void TestAesStatusDecoder::fieldStates()
{
    QFETCH(QByteArray, block);
    QFETCH(int, label);
    QFETCH(int, value);
    QFETCH(QString, text);
    const AesStatusRow decoded = AesStatusDecoderTest::rowLabelled(AesStatusDecoderTest::decode(block), label);
    // The label is compared first, so a row that was not found is reported as such before its
    // value and text are looked at.
    QCOMPARE(decoded.label, label);
    // The index is checked as well as the text because several entries read alike: "Reserved", for
    // example, is at 55, 73, 80 and 87.
    QCOMPARE(decoded.value, value);
    QCOMPARE(AesStatusDecoderTest::shown(decoded), text);
}

void TestAesStatusDecoder::rowsByModel_data()
{
    using AesStatusDecoderTest::Block;
    QTest::addColumn<QByteArray>("block");
    // The model travels as an int and is cast back to AesStatusModel in rowsByModel().
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("labels");
    QTest::addColumn<QList<int>>("gaps");
    // Each list of labels goes with a list of gaps of the same length; an entry in the second is
    // the gap before the row at that position in the first.
    const QList<int> pro{0, 3, 7, 12, 56, 59, 71, 76, 81, 83};
    const QList<int> proGaps{0, 10, 10, 17, 10, 10, 10, 10, 10, 10};
    const QList<int> con{0, 3, 7, 12, 32, 35, 38, 45, 47, 51};
    // Differs from the professional gaps only at the sample frequency row, 20 instead of 17.
    const QList<int> conGaps{0, 10, 10, 20, 10, 10, 10, 10, 10, 10};
    const QList<int> names{88, 89};
    const QList<int> nameGaps{15, 10};
    const QList<int> addresses{90, 91};
    const QByteArray professional = Block().byte(0, 0x01).bytes;
    const QByteArray consumer = Block().bytes;
    const int served = int(AesStatusModel::Served);
    const int sdi = int(AesStatusModel::ServedSdi);
    const int larger = int(AesStatusModel::Larger);
    QTest::newRow("pro, served") << professional << served << pro << proGaps;
    // The SDI model keeps the first four rows and goes on with the two name rows. The + binds
    // tighter than <<, so the lists are joined before they are added as one column.
    QTest::newRow("pro, SDI") << professional << sdi << pro.mid(0, 4) + names << proGaps.mid(0, 4) + nameGaps;
    // The larger model adds names and addresses to all ten served rows, 14 in total. Both added
    // pairs use the same gaps, 15 before the first row and 10 before the second.
    QTest::newRow("pro, larger") << professional << larger << pro + names + addresses
                                 << proGaps + nameGaps + nameGaps;
    QTest::newRow("con, served") << consumer << served << con << conGaps;
    QTest::newRow("con, SDI") << consumer << sdi << con.mid(0, 4) + names << conGaps.mid(0, 4) + nameGaps;
    QTest::newRow("con, larger") << consumer << larger << con + names + addresses << conGaps + nameGaps + nameGaps;
}

void TestAesStatusDecoder::rowsByModel()
{
    QFETCH(QByteArray, block);
    QFETCH(int, model);
    QFETCH(QList<int>, labels);
    QFETCH(QList<int>, gaps);
    QList<int> shownLabels, shownGaps;
    for (const AesStatusRow& row : AesStatusDecoderTest::decode(block, AesStatusModel(model))) {
        shownLabels << row.label;
        shownGaps << row.gapBefore;
    }
    // Comparing whole lists checks the number and order of the rows too, so an extra, missing or
    // swapped row fails.
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownGaps, gaps);
}

// LabelOrigin and destination are 7-bit characters up to a zero; the local address and the
// time of day are four hex pairs each.
void TestAesStatusDecoder::namesAndAddresses()
{
    AesStatusDecoderTest::Block block;
    block.byte(0, 0x01);
    // Bit 7 must be dropped, so that 0xD4 becomes 0x54, 'T'. The control character 0x07 must be
    // kept and must not end the name.
    const char origin[] = {'S', char(0xD4 /* 'T' with bit 7 */), '\x07', 'X'};
    for (int i = 0; i < 4; ++i)
        block.byte(6 + i, origin[i]);
    // The zero at byte 11 ends the destination, so the 'B' after it must not appear.
    block.byte(10, 'A').byte(11, 0).byte(12, 'B');
    // Bytes 14 to 17 are the local address and 18 to 21 the time of day. The leading 0x00 must
    // come out as "00", since a zero does not end these fields as it ends a name.
    const int address[8] = {0x00, 0x1F, 0xA0, 0xFF, 0x12, 0x34, 0x56, 0x78};
    for (int i = 0; i < 8; ++i)
        block.byte(14 + i, address[i]);
    // Larger is the model whose rows include both the names and the addresses.
    const std::vector<AesStatusRow> rows = AesStatusDecoderTest::decode(block.bytes, AesStatusModel::Larger);
    using AesStatusDecoderTest::rowLabelled;
    // The name is one piece, whereas an address has one piece per byte. The hex escape ends before
    // the X, which is not a hex digit.
    QCOMPARE(rowLabelled(rows, AesStatusDecoderTest::LabelOrigin).pieces, QByteArrayList{QByteArray("ST\x07X")});
    QCOMPARE(rowLabelled(rows, AesStatusDecoderTest::LabelDestination).pieces, QByteArrayList{"A"});
    QCOMPARE(rowLabelled(rows, AesStatusDecoderTest::LabelLocalAdress).pieces, QByteArrayList({"00", "1F", "A0", "FF"}));
    QCOMPARE(rowLabelled(rows, AesStatusDecoderTest::LabelTimeOfDay).pieces, QByteArrayList({"12", "34", "56", "78"}));
}

// Any value in any byte gives rows with a label and a value index inside the table.
void TestAesStatusDecoder::everyByteValueDecodes()
{
    // Covers 3 models, 24 byte positions and 256 values, 18432 blocks in all.
    for (int model = 0; model < 3; ++model) {
        for (int index = 0; index < AesStatusDecoder::BlockBytes; ++index) {
            for (int value = 0; value < 256; ++value) {
                AesStatusDecoderTest::Block block;
                // Gives the other bytes a pattern that differs from the byte under test but
                // changes with it. As 0x5A has bit 0 clear, bit 0 of byte 0 equals that of value
                // in either case: odd values give professional blocks and even values consumer
                // blocks.
                block.bytes.fill(char(value ^ 0x5A));
                block.byte(index, value);
                for (const AesStatusRow& row : AesStatusDecoderTest::decode(block.bytes, AesStatusModel(model))) {
                    QVERIFY(row.label >= 0 && row.label < AesStatusTextCount);
                    // NoText is allowed here although it lies outside the table, as it marks a row
                    // whose text is in pieces.
                    QVERIFY(row.value >= AesStatusRow::NoText && row.value < AesStatusTextCount);
                }
            }
        }
    }
}

void TestAesStatusDecoder::hexPairs()
{
    // Holds two digits and the terminator. It starts without a terminator, so Bin2HexString must
    // write one itself for the comparison below to read a proper string.
    char text[3] = {'x', 'x', 'x'};
    const struct
    {
        int value;
        const char* text;
    } pairs[] = {{0x00, "00"}, {0x09, "09"}, {0x0A, "0A"}, {0xA0, "A0"}, {0x7F, "7F"}, {0xFF, "FF"}};
    for (const auto& pair : pairs) {
        AesEbuStatusView::Bin2HexString((unsigned char)pair.value, text);
        QCOMPARE(QByteArray(text), QByteArray(pair.text));
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below,
// after the class definition.
QUILLON_TEST(TestAesStatusDecoder)
#include "tst_aesstatusdecoder.moc"
