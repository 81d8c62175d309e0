// Prints a digest of an X window dump's pixels outside the given rectangles, so that the
// road can tell a still screen from a changing one without converting every dump.
//
//     stilldigest DUMP.xwd [X Y W H]...
//
// Pixels are compared by their colour bits only; the rectangles are left out.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rectangle
{
    long x, y, w, h;
    bool holds(long px, long py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

uint32_t bigEndianWord(const unsigned char* data, size_t index)
{
    const unsigned char* at = data + index * 4;
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// The file's bytes, read without first clearing a buffer as large as the screen.
std::unique_ptr<unsigned char[]> readFile(const char* path, size_t& size)
{
    size = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    std::unique_ptr<unsigned char[]> data;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long length = std::ftell(file);
        if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            data.reset(new unsigned char[size_t(length)]);
            size = std::fread(data.get(), 1, size_t(length), file);
        }
    }
    std::fclose(file);
    return data;
}

// The first column from x on whose pixel in row y no left-out rectangle holds.
long skipLeftOut(const std::vector<Rectangle>& left, long x, long y)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (const Rectangle& r : left) {
            if (r.holds(x, y)) {
                x = r.x + r.w;
                moved = true;
            }
        }
    }
    return x;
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

    size_t size = 0;
    const std::unique_ptr<unsigned char[]> dump = readFile(argv[1], size);
    const unsigned char* data = dump.get();
    if (size < 100)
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
        || bytesPerLine < size_t(width) * bytesPerPixel || pixelsStart + bytesPerLine * size_t(height) > size)
        return fail("a dump of a kind not read here");

    // FNV-1a over the colour bits of every pixel outside the rectangles.
    uint64_t digest = 14695981039346656037ull;
    for (long y = 0; y < height; ++y) {
        const unsigned char* row = data + pixelsStart + size_t(y) * bytesPerLine;
        for (long x = skipLeftOut(left, 0, y); x < width; x = skipLeftOut(left, x + 1, y)) {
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
