#pragma once

#include <QtGlobal>

// One I/O board in a numbered slot: its channel counts, synchronisation reference
// inputs, hardware channel offsets and the ADC corrections of its analog inputs.
class Board
{
public:
    static constexpr int AdcCorrectionCount = 8;

    explicit Board(int slot);
    virtual ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    virtual const char* getTypeName() const = 0;
    virtual void onVsync();
    virtual float getTemperature() const;
    virtual int getAnalogInputChannelCount() const = 0;
    virtual int getDigitalInputChannelCount() const = 0;
    virtual int getAnalogOutputChannelCount() const = 0;
    virtual int getDigitalOutputChannelCount() const = 0;
    virtual int getReferenceCount() const;
    // Global reference number of the board's n-th reference input.
    virtual int getReferenceIndex(int n) const;
    // Hardware channel numbers of the board's first channel of each kind.
    virtual int getAudioInputAnalogOffset() const;
    virtual int getAudioInputDigitalOffset() const;
    virtual int getAudioOutputAnalogOffset() const;
    virtual int getAudioOutputDigitalOffset() const;

    int getSlot() const { return m_slot; }
    bool hasAdcCorrection() const;
    void setAdcCorrectionDb(int channel, float dB);
    float getAdcCorrectionDb(int channel) const;
    void loadAdcCorrectionFromEeprom();
    void saveAdcCorrectionToEeprom();
    int getEepromI2cAddress() const;
    void setAnalogGain(bool on);

    // Big-endian values in a byte buffer, most significant byte first.
    static void writeUint16(unsigned char* data, quint16 value);
    static void writeUint32(unsigned char* data, quint32 value);
    static quint16 readUint16(const unsigned char* data);
    static quint32 readUint32(const unsigned char* data);

private:
    int m_slot;
    // Hundredths of a dB, one per analog input.
    qint16 m_adcCorrection[AdcCorrectionCount] = {};
};
