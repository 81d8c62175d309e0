#pragma once

// CRC-8 of SMBus packet error checking: polynomial 0x07, initial value 0,
// most significant bit first, no reflection, no final inversion.
unsigned char smbus_crc8(unsigned char checksum, unsigned char data);
unsigned char crc8(unsigned char* bytes, int count);
