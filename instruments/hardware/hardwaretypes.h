#pragma once

// Types that appear in the signatures of the device calls. No simulated call
// interprets their values.

// Sample rate of the FPGA's clock.
enum Frequency : int {
    Frequency32000 = 0,
    Frequency44100 = 1,
    Frequency48000 = 2,
    Frequency88200 = 3,
    Frequency96000 = 4,
    Frequency176400 = 5,
    Frequency192000 = 6,
};

// Synchronisation input of the FPGA: one of the eight AES reference inputs, or
// the internal clock.
enum AesReference : int {
    AesReference1 = 0,
    AesReference2 = 1,
    AesReference3 = 2,
    AesReference4 = 3,
    AesReference5 = 4,
    AesReference6 = 5,
    AesReference7 = 6,
    AesReference8 = 7,
    AesReferenceInternal = 9,
};

// How the FPGA serves a slot.
enum CycloneBoardType : int {
    CycloneBoardTypeNone = 0,
    CycloneBoardTypeAnalog = 1,
    CycloneBoardTypeDigital = 2,
    CycloneBoardTypeAnalogDigital = 3,
    CycloneBoardTypeSdi = 4,
};

// The board populating a slot, as the slot set-up is told.
enum BoardType : int {
    BoardTypeNone = 0,
    BoardTypeAnalogIn = 1,
    BoardTypeDigitalInOut = 2,
    BoardTypeDigitalInOutBnc = 3,
    BoardTypeAnalogInDigitalIo = 4,
    BoardTypeSdi = 5,
    BoardTypeXlr = 6,
};

// Function of a remote GPIO pin; its items belong to the global settings
// (0 is an input pin).
enum GpioFunction : int;

// Bits of a digital receiver's hardware status byte.
constexpr int HW_STATUS_RECEIVER_LOCKED = 1;
constexpr int HW_STATUS_RECEIVER_HAS_SIGNAL = 2;
constexpr int HW_STATUS_RECEIVER_DIFF_FREQ = 4;
constexpr int HW_STATUS_RECEIVER_OUT_OF_PHASE = 8;
constexpr int HW_STATUS_CHANNEL_PARITY = 16;
constexpr int HW_STATUS_CHANNEL_VALID = 32;

constexpr int ChipIdSize = 6;
constexpr int EepromImageSize = 256;
// The bytes one EEPROM block write stores.
constexpr int EepromBlockSize = 16;
constexpr int TimecodeSize = 10;
constexpr int RemoteGpioCount = 5;
