// Prints a digest of an X window dump's pixels outside the given rectangles, so that the
// road can tell a still screen from a changing one without converting every dump.
//
//     stilldigest DUMP.xwd [X Y W H]...
//
// Pixels are compared by their colour bits only; the rectangles are left out.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rectangle
{
    long x, y, w, h;
    bool holds(long px, long py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

uint32_t bigEndianWord(const std::vector<unsigned char>& data, size_t index)
{
    const size_t at = index * 4;
    return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
}

int fail(const char* message)
{
    std::fprintf(stderr, "stilldigest: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (argc - 2) % 4 != 0)
        return fail("usage: stilldigest DUMP.xwd [X Y W H]...");
    std::vector<Rectangle> left;
    for (int i = 2; i + 3 < argc; i += 4)
        left.push_back({std::stol(argv[i]), std::stol(argv[i + 1]), std::stol(argv[i + 2]), std::stol(argv[i + 3])});

    std::ifstream file(argv[1], std::ios::binary | std::ios::ate);
    std::vector<unsigned char> data(file ? size_t(file.tellg()) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    if (data.size() < 100)
        return fail("not a window dump");
    const uint32_t headerSize = bigEndianWord(data, 0);
    const long width = bigEndianWord(data, 4);
    const long height = bigEndianWord(data, 5);
    const bool mostSignificantFirst = bigEndianWord(data, 7) != 0;
    const uint32_t bitsPerPixel = bigEndianWord(data, 11);
    const size_t bytesPerLine = bigEndianWord(data, 12);
    const uint32_t colourBits = bigEndianWord(data, 14) | bigEndianWord(data, 15) | bigEndianWord(data, 16);
    const size_t colours = bigEndianWord(data, 19);
    const size_t pixelsStart = size_t(headerSize) + colours * 12;
    const size_t bytesPerPixel = bitsPerPixel / 8;
    if (bitsPerPixel % 8 != 0 || bytesPerPixel == 0 || bytesPerPixel > 4
        || bytesPerLine < size_t(width) * bytesPerPixel || pixelsStart + bytesPerLine * size_t(height) > data.size())
        return fail("a dump of a kind not read here");

    // FNV-1a over the colour bits of every pixel outside the rectangles.
    uint64_t digest = 14695981039346656037ull;
    for (long y = 0; y < height; ++y) {
        const unsigned char* row = data.data() + pixelsStart + size_t(y) * bytesPerLine;
        for (long x = 0; x < width; ++x) {
            bool masked = false;
            for (const Rectangle& r : left)
                masked = masked || r.holds(x, y);
            if (masked)
                continue;
            uint32_t pixel = 0;
            for (size_t b = 0; b < bytesPerPixel; ++b) {
                const size_t shift = 8 * (mostSignificantFirst ? bytesPerPixel - 1 - b : b);
                pixel |= uint32_t(row[x * bytesPerPixel + b]) << shift;
            }
            if (colourBits != 0)
                pixel &= colourBits;
            for (int b = 0; b < 4; ++b) {
                digest ^= (pixel >> (8 * b)) & 0xff;
                digest *= 1099511628211ull;
            }
        }
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    return 0;
}
