#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <vector>

// Which rows a model shows: the served model, its SDI variant, the larger models.
enum class AesStatusModel { Served, ServedSdi, Larger };

// One decoded row of a channel-status block: a label and a value, both indexes of the
// status texts, or for numbers, letters, names and hex bytes the value's pieces
// (drawn side by side). gapBefore is the space above the row in hundredths of the
// layout unit; the first row has none.
struct AesStatusRow
{
    static constexpr int NoText = -1;

    int label = NoText;
    int value = NoText;
    QByteArrayList pieces;
    int gapBefore = 0;
};

// Decodes the 24 channel-status bytes of one AES3 / IEC 60958 block into the rows the
// status page shows: the professional format where bit 0 is set, else the consumer
// format. Every bit pattern decodes to some row set.
class AesStatusDecoder
{
public:
    static constexpr int BlockBytes = 24;

    // block holds BlockBytes bytes.
    static std::vector<AesStatusRow> decode(const unsigned char* block, AesStatusModel model);

    // Two upper-case hex digits, high nibble first.
    static QByteArray hexPair(unsigned char value);
};
