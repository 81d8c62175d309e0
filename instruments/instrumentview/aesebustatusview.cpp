/*
 * Builds the AES/EBU status pages as a list of positioned texts and draws them with one font. Each
 * frame clears the background, refreshes the receiver and status-byte caches from the FPGA, then
 * lets getTextLines choose the page by the instrument's mode. The refresh must come first, because
 * lock tests and status blocks are taken from the caches; only the parity and validity page asks
 * the FPGA again. Rows and columns are hundredths of a unit derived from the font size, so the
 * layout grows with the font. The status bytes get their meaning from AesStatusDecoder, whose rows
 * index the sAesStatus table.
 */
#include "instrumentview/aesebustatusview.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "hardware/cyclone.h"
#include "hardware/domain/domain.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/aesebustatusinstrument.h"
#include "menubase/action.h"
#include "utility/saturatedint.h"
#include "view/antialiasedfontcache.h"
#include "view/polygonblit.h"

// The position of a text is its identity: the decoder returns indexes into this table and computes
// some by adding a code to the first of a run, so repeated texts keep their own places. Inserting
// or removing a text shifts every later index. One text too few still compiles and leaves a null
// pointer at the end.
const char* const sAesStatus[AesStatusTextCount] = {
    "Mode", "Consumer", "Professional", "Audio", "Audio", "Nonaudio", "Data Mode", "Emphasis",
    "Not indicated", "None", "50/15us", "CCITT J.17", "Sample Freq", "Not indicated", "44.1 kHz", "48 kHz",
    "32 kHz", "44.1/1.001 kHz", "48/1.001 kHz", "32/1.001 kHz", "24 kHz", "96 kHz", "192 kHz", "24/1.001 kHz",
    "96/1.001 kHz", "192/1.001 kHz", "22.05 kHz", "88.2 kHz", "176.4 kHz", "22.05/1.001 kHz", "88.2/1.001 kHz",
    "176.4/1.001 kHz", "Copyright", "Copyright", "Non-Copyright", "Channel Mode", "2-Channel", "4-Channel",
    "Category", "General", "CD Player", "PCM adaptor", "DAT recorder", "Dig. Broadcast", "Musical Instrument",
    "Source Num", "Don't care", "Channel Num", "Don't care", "A (left)", "B (right)", "Clock Accuracy",
    "Level 2", "Level 1", "Level 3", "Reserved", "Freq Mode", "Unlocked", "Locked", "Channel Mode",
    "Not indicated", "2-Channel", "Single Channel", "Primary/Sec", "Stereo", "Reserved 1", "Reserved 2",
    "Mono Double Rate", "Left Double Rate", "Right Double Rate", "Vector to Byte 3", "User Bits", "None",
    "Reserved", "192-bit block", "User defined", "Aux Bits", "20-bit not defined", "20-bit single",
    "24-bit main Audio", "Reserved", "Audio Len", "Not indicated", "Ref Signal", "not a ref signal", "Grade 2",
    "Grade 1", "Reserved", "Origin", "Destination", "Local Adress", "Time of day",
};

namespace {

// The layout is drawn for this box; the font grows with the box fitted into the view.
constexpr int LayoutBoxWidth = 211;
constexpr int LayoutBoxHeight = 216;
constexpr double FontSizePerBoxWidth = 8.5;
constexpr int MinimumFontSize = 10;
// The font is created from this set, so a new page text with other characters needs them added
// here.
const char* const FontCharacters = "+-/.,:%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";

// SDI receivers follow the 16 AES receivers, four to an embedded group.
constexpr int AesReceivers = 16;
constexpr int ReceiversPerSdiGroup = 4;
constexpr int SdiWordOffset = 16;
constexpr int AudioBits = 24;
constexpr int BinaryBytesLarge = 24;
constexpr int BinaryBytesServed = 5;
// In pixels from the view's left edge and not scaled by the unit, unlike the byte positions
// compared with it.
constexpr int BinaryWrapX = 160;
constexpr int BinaryColumnBytes = 12;

const char* const NotAvailable = "Channel data not available";

int fontSizeFor(int width, int height)
{
    int fittedWidth = LayoutBoxWidth;
    int fittedHeight = LayoutBoxHeight;
    proportionalScaling(width, height, fittedWidth, fittedHeight);
    // A fitted width of 422 gives 17; 211 gives 8.5, which is cut to 8 and then raised to the
    // minimum of 10.
    const auto size = saturatedTruncation(fittedWidth * FontSizePerBoxWidth / LayoutBoxWidth);
    return size < MinimumFontSize ? MinimumFontSize : size;
}

// The result decides how many rows the decoder returns, how many bytes the binary page lists and
// whether the header starts one row lower.
AesStatusModel currentModel()
{
    if (isOv68())
        return AesStatusModel::Larger;
    return isOv5Sdi() ? AesStatusModel::ServedSdi : AesStatusModel::Served;
}

// Eight-bit text for the font; characters without a glyph are skipped when drawn.
QByteArray eightBit(const QString& text)
{
    // Latin-1 keeps one byte per character, where UTF-8 would split an umlaut into two.
    return text.toLatin1();
}

// Bit 7 comes first, so 0x05 gives 00000101.
QByteArray bitsText(unsigned char byte)
{
    QByteArray text(8, '0');
    for (int bit = 7; bit >= 0; --bit)
        if ((byte >> bit) & 1)
            text[7 - bit] = '1';
    return text;
}

} // namespace

// A null instrument is accepted: the view then gets its font and columns but binds no actions, and
// its pages stay empty.
AesEbuStatusView::AesEbuStatusView(int x, int y, int width, int height, AesEbuStatusInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    if (instrument) {
        for (const std::shared_ptr<Action>& action : instrument->getAllActions())
            bindAction(action, createEvent(&AesEbuStatusView::repaint), false);
    }
    font = AntialiasedFontCache::createFont(getQColorSchemeColor(SchemeColor21), getQColorSchemeColor(SchemeColor1),
                                            fontSizeFor(width, height), FontCharacters);
    // The columns depend on the unit and the unit on the font, so this order matters. Font size 10
    // gives unit 100 and columns at 0, 50, 101, 140 and 176.
    unit = font->getSize() * 100 / 10;
    c0 = 0;
    c1 = c0 + unit * 50 / 100;
    c2 = c1 + unit * 51 / 100;
    c3 = c2 + unit * 39 / 100;
    c4 = c3 + unit * 36 / 100;
}

AesEbuStatusView::~AesEbuStatusView()
{
    TRACE_FUNCTION();
    delete font;
}

void AesEbuStatusView::paintDynamic()
{
    TRACE_FUNCTION();
    // Cleared before the group test, so that texts of an earlier frame do not remain when the
    // group is gone.
    clearBackground();
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    if (!group)
        return;
    updateData();
    paintAudioGroup(group);
}

void AesEbuStatusView::updateData()
{
    TRACE_FUNCTION();
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    if (!group)
        return;
    const AesEbuStatusMode mode = instrument->getMode();
    // Only these two pages show status bytes; the other modes refresh just the receiver states and
    // save 24 reads per channel.
    const bool readsBytes = mode == AesEbuStatusModeStatus || mode == AesEbuStatusModeBinary;
    for (int channel = 0; channel < group->getChannelCount(); ++channel) {
        const int receiver = getHwStatusIndex(channel);
        // This also drops the -1 of a group without a domain.
        if (receiver < 0 || receiver >= Receivers)
            continue;
        // Stored before the lock test below, so that a receiver that has lost its signal is
        // recorded as unlocked.
        receiverStatus[receiver] = (unsigned char)readReceiverStatus(receiver);
        // The bytes of an unlocked receiver stay as last read; the pages test the lock before they
        // use them.
        if (!readsBytes || !(receiverStatus[receiver] & ReceiverLocked))
            continue;
        const int first = getStatusIndex(channel);
        // The whole block must end inside the 1536 bytes of the cache, so 1512 is the last start
        // accepted.
        if (first < 0 || first + AesStatusDecoder::BlockBytes > Receivers * StatusSlotBytes)
            continue;
        for (int k = 0; k < AesStatusDecoder::BlockBytes; ++k)
            channelStatus[first + k] = (unsigned char)(g_cyclone ? g_cyclone->getAesStatusByte(first + k) : 0);
    }
}

void AesEbuStatusView::paintAudioGroup(AudioGroup* group)
{
    // getTextLines takes the group from the instrument itself.
    Q_UNUSED(group);
    for (const TextLine& line : getTextLines())
        font->drawText(line.x, line.y, line.text.constData());
}

std::vector<AesEbuStatusView::TextLine> AesEbuStatusView::getTextLines()
{
    TRACE_FUNCTION();
    std::vector<TextLine> lines;
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    // addChannelLabels uses the domain without a test and relies on this one.
    if (!group || !group->getDomain() || !group->getChannelMode() || group->getChannelCount() <= 0)
        return lines;
    // The header takes top by reference and moves it past its own lines; the page body then starts
    // from the moved value.
    int top = y;
    const int channel = instrument->getChannel();
    switch (instrument->getMode()) {
    case AesEbuStatusModeStatus:
        paintChannelStatusHeader(lines, top, channel, group, true);
        paintChannelStatusDecoded(lines, top, channel);
        break;
    case AesEbuStatusModeBinary:
        paintChannelStatusHeader(lines, top, channel, group, true);
        paintChannelStatusBin(lines, top, channel);
        break;
    case AesEbuStatusModeCommon:
        paintChannelStatusHeader(lines, top, channel, group, false);
        paintChannelStatusCommon(lines, top, group);
        break;
    case AesEbuStatusModeAudio:
        paintChannelStatusHeader(lines, top, channel, group, true);
        paintAudioDaten(lines, top, group, instrument->getAudioMode() == AesEbuStatusInstrument::AudioModeData);
        break;
    }
    return lines;
}

int AesEbuStatusView::getStatusIndex(int channel)
{
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    Domain* domain = group ? group->getDomain() : nullptr;
    // The channel is a position within the group, so it is first turned into the domain's index.
    // The result counts bytes, not receivers.
    return domain ? domain->calculateStatusIndex(group->getDomainIndex(channel)) : -1;
}

int AesEbuStatusView::getHwStatusIndex(int channel)
{
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    Domain* domain = group ? group->getDomain() : nullptr;
    return domain ? domain->calculateHwStatusIndex(group->getDomainIndex(channel)) : -1;
}

// The caller's buffer must hold three characters.
void AesEbuStatusView::Bin2HexString(unsigned char value, char* text)
{
    const QByteArray pair = AesStatusDecoder::hexPair(value);
    text[0] = pair[0];
    text[1] = pair[1];
    text[2] = 0;
}

void AesEbuStatusView::paintChannelStatusHeader(std::vector<TextLine>& lines, int& top, int channel,
                                                AudioGroup* group, bool withValues)
{
    // At unit 100 the headings stand 10 pixels below the view's top, the selected channel's labels
    // at 20 and the page body at 40; the Larger model moves all of them down by 10. Without values
    // top stops at 20, where the common page puts its first channel.
    top += row();
    if (currentModel() == AesStatusModel::Larger)
        top += row();
    lines.push_back({x + c0, top, "Channel:"});
    lines.push_back({x + c1, top, "Input:"});
    lines.push_back({x + c2, top, "Name:"});
    top += row();
    if (!withValues)
        return;
    addChannelLabels(lines, top, channel, group);
    top += 2 * row();
}

void AesEbuStatusView::paintChannelStatusDecoded(std::vector<TextLine>& lines, int top, int channel)
{
    const unsigned char* block = statusBlock(channel);
    // The lock test keeps bytes from an earlier lock off the page, and the null test covers a
    // block outside the cache.
    if (!isLocked(channel) || !block) {
        addNotAvailable(lines);
        return;
    }
    const int labelX = x + unit * 5 / 100;
    const int colonX = x + unit * 80 / 100;
    const int valueX = x + unit * 90 / 100;
    const int pieceStep = unit * 17 / 100;
    for (const AesStatusRow& decoded : AesStatusDecoder::decode(block, currentModel())) {
        // The gap is added before drawing; the decoder's first row has gap 0 and so stands exactly
        // at the body's top.
        top += unit * decoded.gapBefore / 100;
        lines.push_back({labelX, top, sAesStatus[decoded.label]});
        lines.push_back({colonX, top, ":"});
        if (decoded.value != AesStatusRow::NoText)
            lines.push_back({valueX, top, sAesStatus[decoded.value]});
        // Pieces stand 17 pixels apart at unit 100, so the four hex pairs of an address read as
        // separate bytes.
        for (int piece = 0; piece < decoded.pieces.size(); ++piece)
            lines.push_back({valueX + piece * pieceStep, top, decoded.pieces.at(piece)});
    }
}

void AesEbuStatusView::paintChannelStatusBin(std::vector<TextLine>& lines, int top, int channel)
{
    const unsigned char* block = statusBlock(channel);
    if (!isLocked(channel) || !block) {
        addNotAvailable(lines);
        return;
    }
    // ServedSdi lists all 24 bytes as well, but only Larger goes on to the bit table.
    const bool large = currentModel() != AesStatusModel::Served;
    const int count = large ? BinaryBytesLarge : BinaryBytesServed;
    top -= unit * 3 / 100;
    lines.push_back({x, top, large ? "Byte 0-23 hex:" : "Byte 0-4 hex:"});
    top += row();
    const int firstX = unit * 3 / 100;
    int pairX = firstX;
    for (int byte = 0; byte < count; ++byte) {
        // At unit 100 the pairs stand at 3, 23 and so on up to 143; the next position, 163, passes
        // 160 and opens a new line. In a view wide enough, 24 bytes thus take three lines of
        // eight. At unit 200 a line holds four pairs.
        if (pairX > getWidth() - 3 || pairX > BinaryWrapX) {
            pairX = firstX;
            top += row();
        }
        lines.push_back({x + pairX, top, AesStatusDecoder::hexPair(block[byte])});
        pairX += unit * 20 / 100;
    }
    top += 2 * row();
    if (currentModel() != AesStatusModel::Larger)
        return;
    const int tableTop = top;
    int columnX = 0;
    for (int byte = 0; byte < count; ++byte) {
        // A top still at tableTop marks the start of a column, so the heading appears above bytes
        // 0 and 12.
        if (top == tableTop) {
            lines.push_back({x + columnX, top, "Byte 7........0"});
            top += row() + row() / 2;
        } else {
            top += row();
        }
        lines.push_back({x + columnX, top, QByteArray::number(byte).rightJustified(2, ' ')});
        lines.push_back({x + columnX + unit * 14 / 100, top, ":"});
        lines.push_back({x + columnX + unit * 20 / 100, top, bitsText(block[byte])});
        // After byte 11 the table returns to its top and continues one column to the right.
        if (byte == BinaryColumnBytes - 1) {
            top = tableTop;
            columnX += unit * 80 / 100;
        }
    }
}

void AesEbuStatusView::paintChannelStatusCommon(std::vector<TextLine>& lines, int top, AudioGroup* group)
{
    // One row above top is the heading line, which the header has already written and moved past.
    lines.push_back({x + c3, top - row(), "Par:"});
    lines.push_back({x + c4, top - row(), "Val:"});
    for (int channel = 0; channel < group->getChannelCount(); ++channel) {
        addChannelLabels(lines, top, channel, group);
        const int receiver = getHwStatusIndex(channel);
        const bool inCache = receiver >= 0 && receiver < Receivers;
        // Read from the FPGA here and not from the cache. A receiver outside the range gets 0,
        // counts as unlocked and shows dashes.
        const int status = inCache ? readReceiverStatus(receiver) : 0;
        const bool locked = status & ReceiverLocked;
        // The two bits have opposite senses: a set parity bit reads ok, while a set validity bit
        // reads Inval.
        lines.push_back({x + c3, top, !locked ? "---" : (status & ChannelParity) ? "ok" : "Err"});
        lines.push_back({x + c4, top, !locked ? "---" : (status & ChannelValid) ? "Inval" : "Valid"});
        top += row();
    }
}

void AesEbuStatusView::paintAudioDaten(std::vector<TextLine>& lines, int top, AudioGroup* group, bool dataWords)
{
    const int labelX = x + unit * 2 / 100;
    const int colonX = x + unit * 40 / 100;
    lines.push_back({labelX, top, "Bit"});
    lines.push_back({colonX, top, ":"});
    lines.push_back({x + unit * 46 / 100, top, "24"});
    lines.push_back({x + unit * 46 / 100 + unit * 154 / 100, top, "1"});
    top += row();
    // movingBits adds this to the channel's program input, so input 3 asks for word 19 in data
    // mode and for word 3 otherwise.
    const int offset = dataWords ? SdiWordOffset : 0;
    for (int channel = 0; channel < group->getChannelCount(); ++channel) {
        lines.push_back({labelX, top, eightBit(group->getUserChannelLabel(channel))});
        lines.push_back({colonX, top, ":"});
        const int word = movingBits(group, channel, offset);
        const bool locked = isLocked(channel);
        for (int part = 0; part < AudioBits / 8; ++part) {
            // The highest byte goes first to match the heading from 24 to 1: 0x123456 gives 0x12,
            // 0x34 and 0x56.
            const auto byte = (unsigned char)(word >> (16 - 8 * part));
            // Eight dots hold the place of each byte while the receiver is unlocked, whatever the
            // word contains.
            lines.push_back({x + unit * 50 / 100 + part * (unit * 52 / 100), top,
                             locked ? bitsText(byte) : QByteArray(8, '.')});
        }
        top += row();
    }
}

// Without a level program the group has no program inputs to ask for; the word is 0.
int AesEbuStatusView::movingBits(AudioGroup* group, int channel, int offset)
{
    if (!instrument->getPpmDsp())
        return 0;
    return instrument->getPpmMovingBits(offset + group->getPpmInputChannelIndex(channel));
}

// Needs a group with a domain. The common page calls it once per row, the header once for the
// selected channel.
void AesEbuStatusView::addChannelLabels(std::vector<TextLine>& lines, int top, int channel, AudioGroup* group)
{
    Domain* domain = group->getDomain();
    lines.push_back({x + c0, top, eightBit(group->getLogicalChannelLabel(channel))});
    lines.push_back({x + c1, top, eightBit(domain->getPhysicalChannelLabel(group->getDomainIndex(channel)))});
    lines.push_back({x + c2, top, eightBit(group->getUserChannelLabel(channel))});
}

void AesEbuStatusView::addNotAvailable(std::vector<TextLine>& lines)
{
    // Placed at half the view's height, independent of how far the header has moved top.
    lines.push_back({x, y + getHeight() / 2, NotAvailable});
}

int AesEbuStatusView::readReceiverStatus(int receiver)
{
    if (!g_cyclone)
        return 0;
    // Receivers 16 to 19 belong to group 0, 20 to 23 to group 1 and 44 to 47 to group 7.
    if (receiver >= AesReceivers && !g_cyclone->isSdiGroupAvailable((receiver - AesReceivers) / ReceiversPerSdiGroup))
        return 0;
    return g_cyclone->getAesHwStatusByte(receiver);
}

bool AesEbuStatusView::isLocked(int channel)
{
    const int receiver = getHwStatusIndex(channel);
    // Answers from the cache, so the state is that of the last updateData.
    return receiver >= 0 && receiver < Receivers && (receiverStatus[receiver] & ReceiverLocked);
}

const unsigned char* AesEbuStatusView::statusBlock(int channel)
{
    const int first = getStatusIndex(channel);
    // The same bound as in updateData, so a returned pointer has 24 readable bytes. It points into
    // the cache, whose bytes the next updateData may overwrite.
    if (first < 0 || first + AesStatusDecoder::BlockBytes > Receivers * StatusSlotBytes)
        return nullptr;
    return channelStatus + first;
}
