#pragma once

#include "instrumentview/aesstatusdecoder.h"
#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <QByteArray>

#include <vector>

class AesEbuStatusInstrument;
class AntialiasedFontCache;
class AudioGroup;

// The label and value texts of the channel-status page.
constexpr int AesStatusTextCount = 92;
extern const char* const sAesStatus[AesStatusTextCount];

// The AES/EBU status instrument's pages, redrawn in every frame: the decoded channel
// status of the selected channel, its bytes, the parity and validity of every channel
// of the group, or the 24 audio bits of every channel. Receiver states and status bytes
// are read from the FPGA into two caches (48 receivers of 32 bytes); receivers outside
// them count as unlocked. One anti-aliased font sized from the view draws every text.
// GUI thread only.
class AesEbuStatusView : public InstrumentView
{
    QUILLON_COMMAND_EVENTS(AesEbuStatusView)

public:
    static constexpr int Receivers = 48;
    static constexpr int StatusSlotBytes = 32;
    // Receiver status bits read here.
    static constexpr int ReceiverLocked = 0x01;
    static constexpr int ChannelParity = 0x10;
    static constexpr int ChannelValid = 0x20;

    AesEbuStatusView(int x, int y, int width, int height, AesEbuStatusInstrument* instrument);
    ~AesEbuStatusView() override;

    void paintDynamic() override;

    // Refreshes the caches from the FPGA for the group's channels.
    void updateData();
    void paintAudioGroup(AudioGroup* group);

    // One text of the page, its top-left corner on the screen.
    struct TextLine
    {
        int x;
        int y;
        QByteArray text;
    };
    // What paintAudioGroup draws for the current caches, in drawing order; nothing
    // without a group, an input domain, a channel mode or a channel.
    std::vector<TextLine> getTextLines();

    // The receiver and the first status byte of a group channel; -1 without a domain.
    int getStatusIndex(int channel);
    int getHwStatusIndex(int channel);

    // Two upper-case hex digits and a terminating zero.
    static void Bin2HexString(unsigned char value, char* text);

    AntialiasedFontCache* getFont() const { return font; }
    // Ten times the font's pixel size; rows and columns are hundredths of it.
    int getUnit() const { return unit; }

private:
    void paintChannelStatusHeader(std::vector<TextLine>& lines, int& top, int channel, AudioGroup* group,
                                  bool withValues);
    void paintChannelStatusDecoded(std::vector<TextLine>& lines, int top, int channel);
    void paintChannelStatusBin(std::vector<TextLine>& lines, int top, int channel);
    void paintChannelStatusCommon(std::vector<TextLine>& lines, int top, AudioGroup* group);
    void paintAudioDaten(std::vector<TextLine>& lines, int top, AudioGroup* group, bool dataWords);
    int movingBits(AudioGroup* group, int channel, int offset);
    void addChannelLabels(std::vector<TextLine>& lines, int top, int channel, AudioGroup* group);
    void addNotAvailable(std::vector<TextLine>& lines);

    // The FPGA's status of the receiver; 0 for an SDI receiver of a group not carried.
    static int readReceiverStatus(int receiver);
    bool isLocked(int channel);
    // The channel's 24 cached status bytes; null when they lie outside the cache.
    const unsigned char* statusBlock(int channel);
    int row() const { return unit * 10 / 100; }

    AesEbuStatusInstrument* instrument;
    unsigned char channelStatus[Receivers * StatusSlotBytes] = {};
    unsigned char receiverStatus[Receivers] = {};
    int c0 = 0;
    int c1 = 0;
    int c2 = 0;
    int c3 = 0;
    int c4 = 0;
    // Owned.
    AntialiasedFontCache* font = nullptr;
    int unit = 0;
};
