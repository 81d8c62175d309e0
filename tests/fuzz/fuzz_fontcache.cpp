// A font cache file on any bytes, loaded as each of the application's four fonts the
// way their constructor finds it in "../fonts/fastfont"; a font taken from the file
// measures and draws every character and builds the display controller's bitmaps.
// Without any Qt application a refused file costs no rendering: the font is left
// empty and no cache is written, as on a machine without a display.
#include "fuzzsupport.h"

#include "hardware/hardware.h"
#include "view/fastfont.h"

#include <vector>

namespace {

constexpr int SurfaceWidth = 800;
constexpr int SurfaceHeight = 480;
const int ApplicationSizes[] = {10, 14, 18, 48};
const int ControllerCacheSizes[] = {16, 64};

void use(FastFont& font, std::vector<uint32_t>& surface, std::vector<unsigned char>& controllerCache)
{
    char text[257];
    for (int i = 0; i < 255; ++i)
        text[i] = char(i + 1);
    text[255] = 0;
    const tagPitch pitch(SurfaceWidth, SurfaceHeight);
    uint32_t* pixels = surface.data();
    font.getTextWidth(text);
    font.drawText(0, 0, 0xffffffu, text + 31, pixels, pitch);
    font.drawText(SurfaceWidth - 1, SurfaceHeight - 1, 0xffffffu, "Wg{}", pixels, pitch);
    font.drawTextLineInRect(10, 10, 40, 20, 0xffffffu, text + 31, TextAlignmentRight, pixels, pitch);
    font.drawTextInRect(0, 0, SurfaceWidth, SurfaceHeight, 0xffffffu, text, pixels, pitch);
    font.drawTextInRectLeft(5, 400, 100, 200, 0xffffffu, "-18\ndBFS", pixels, pitch);
    for (int side : ControllerCacheSizes) {
        controllerCache.assign(size_t(256) * side * side / 8, 0);
        font.sm502Cache(controllerCache.data(), side);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::start(argc, argv, true);
    g_graphics_width = SurfaceWidth;
    g_graphics_height = SurfaceHeight;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::vector<uint32_t> surface(size_t(SurfaceWidth) * SurfaceHeight);
    static std::vector<unsigned char> controllerCache;
    // The same names for every input: worked out once.
    static const std::vector<QString> cacheFiles = [] {
        std::vector<QString> names;
        for (int fontSize : ApplicationSizes)
            names.push_back(FastFont::cacheFileName(fontSize));
        return names;
    }();
    for (size_t i = 0; i < cacheFiles.size(); ++i) {
        const int fontSize = ApplicationSizes[i];
        FuzzSupport::writeInput(cacheFiles[i], data, size);
        FastFont font(fontSize);
        if (font.isLoadedFromCache())
            use(font, surface, controllerCache);
    }
    return 0;
}
