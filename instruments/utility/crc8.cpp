/*
 * Folds bytes into an 8-bit checksum, each step starting from the result of the last; a null
 * pointer or a count of 0 or less gives 0.
 */
#include "crc8.h"

#include "application/debug.h"

unsigned char smbus_crc8(unsigned char checksum, unsigned char data)
{
    TRACE_FUNCTION();
    unsigned int crc = checksum;
    for (int bit = 7; bit >= 0; --bit) {
        const unsigned int dataBit = (data >> bit) & 1u;
        const unsigned int topBit = (crc >> 7) & 1u;
        // From checksum 0, data 0x01 leaves 0 for seven bits, and its last bit then gives 0x07.
        crc = (topBit != dataBit) ? ((crc << 1) ^ 0x07u) : (crc << 1);
        crc &= 0xffu;
    }
    return static_cast<unsigned char>(crc);
}

unsigned char crc8(unsigned char* bytes, int count)
{
    TRACE_FUNCTION();
    unsigned char checksum = 0;
    for (int i = 0; bytes && i < count; ++i)
        checksum = smbus_crc8(checksum, bytes[i]);
    return checksum;
}
