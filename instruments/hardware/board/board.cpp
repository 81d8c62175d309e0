#include "board.h"

#include "application/debug.h"
#include "hardware/hardwaresimulated.h"
#include "utility/saturatedint.h"

#include <QDebug>

#include <cmath>

namespace {

// The corrections sit at byte offsets 8, 10, ..., 22 of the EEPROM image.
constexpr int AdcCorrectionEepromOffset = 8;
// Standard variant: every board sits in slot 0 and the analog inputs follow the
// six digital ones.
constexpr int Ov5AnalogInputOffset = 6;
constexpr int ChannelsPerSlot = 8;
constexpr int SlotOutputBase = 16;

bool isCorrectionChannel(int channel)
{
    return channel >= 0 && channel < Board::AdcCorrectionCount;
}

} // namespace

Board::Board(int slot)
    : m_slot(slot)
{
}

Board::~Board() = default;

void Board::onVsync()
{
}

float Board::getTemperature() const
{
    return 0.0f;
}

int Board::getReferenceCount() const
{
    return 0;
}

int Board::getReferenceIndex(int n) const
{
    Q_UNUSED(n);
    return 0;
}

int Board::getAudioInputAnalogOffset() const
{
    if (isOv5())
        return Ov5AnalogInputOffset;
    return m_slot * ChannelsPerSlot;
}

int Board::getAudioInputDigitalOffset() const
{
    if (isOv5())
        return 0;
    return m_slot * ChannelsPerSlot + SlotOutputBase;
}

int Board::getAudioOutputAnalogOffset() const
{
    if (isOv5())
        return 0;
    return m_slot * ChannelsPerSlot + SlotOutputBase;
}

int Board::getAudioOutputDigitalOffset() const
{
    if (isOv5())
        return 0;
    return m_slot * ChannelsPerSlot + SlotOutputBase;
}

bool Board::hasAdcCorrection() const
{
    return getAnalogInputChannelCount() > 0;
}

// A channel outside the table or a value beyond 16 bits would corrupt the
// neighbouring corrections, so the channel is refused and the value clamped. The
// value is rounded, not truncated: 1.14 dB is 113.99... hundredths as a float, and a
// page that reads a correction and writes it back must not lose a hundredth each time.
void Board::setAdcCorrectionDb(int channel, float dB)
{
    TRACE_FUNCTION();
    if (!hasAdcCorrection())
        return;
    if (!isCorrectionChannel(channel)) {
        qDebug() << "setAdcCorrectionDb: no channel" << channel;
        return;
    }
    m_adcCorrection[channel] = saturatedTruncation<qint16>(std::round(double(dB) * 100.0));
}

float Board::getAdcCorrectionDb(int channel) const
{
    if (!hasAdcCorrection() || !isCorrectionChannel(channel))
        return 0.0f;
    return float(m_adcCorrection[channel] / 100.0);
}

// Nothing fills the image on the desktop, so it starts zeroed: all corrections 0.
void Board::loadAdcCorrectionFromEeprom()
{
    TRACE_FUNCTION();
    unsigned char image[EepromImageSize] = {};
    eepromReadAll(getEepromI2cAddress(), image);
    for (int channel = 0; channel < AdcCorrectionCount; ++channel)
        m_adcCorrection[channel] = qint16(readUint16(image + AdcCorrectionEepromOffset + channel * 2));
}

// A board without analog inputs has nothing to store.
void Board::saveAdcCorrectionToEeprom()
{
    TRACE_FUNCTION();
    static_assert(AdcCorrectionCount * 2 == EepromBlockSize, "the corrections fill one EEPROM block");
    if (!hasAdcCorrection())
        return;
    unsigned char block[EepromBlockSize] = {};
    for (int channel = 0; channel < AdcCorrectionCount; ++channel)
        writeUint16(block + channel * 2, quint16(m_adcCorrection[channel]));
    eepromWriteBlock(getEepromI2cAddress(), AdcCorrectionEepromOffset, block);
}

int Board::getEepromI2cAddress() const
{
    return 0;
}

void Board::setAnalogGain(bool on)
{
    TRACE_FUNCTION();
    if (getAnalogInputChannelCount() > 0)
        setGain(m_slot, on);
}

void Board::writeUint16(unsigned char* data, quint16 value)
{
    data[0] = static_cast<unsigned char>(value >> 8);
    data[1] = static_cast<unsigned char>(value);
}

void Board::writeUint32(unsigned char* data, quint32 value)
{
    data[0] = static_cast<unsigned char>(value >> 24);
    data[1] = static_cast<unsigned char>(value >> 16);
    data[2] = static_cast<unsigned char>(value >> 8);
    data[3] = static_cast<unsigned char>(value);
}

quint16 Board::readUint16(const unsigned char* data)
{
    return static_cast<quint16>((data[0] << 8) | data[1]);
}

quint32 Board::readUint32(const unsigned char* data)
{
    return (quint32(data[0]) << 24) | (quint32(data[1]) << 16) | (quint32(data[2]) << 8) | quint32(data[3]);
}
