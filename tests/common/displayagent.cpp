// Answers a driving script's questions about the X display, one line each, for as long as
// the script keeps its input open, so that a look at the screen or a wait for the driven
// program starts no process:
//
//     ping WINDOW SECONDS PINGS   waits until the program that owns the window has run
//                                 its event loop: sends it the window manager's ping
//                                 (_NET_WM_PING) PINGS times, each once the last is
//                                 answered; a Qt program answers from its GUI thread once
//                                 it has handled every event the window system gave it
//                                 before. Answers 0 on the answers, 1 when one did not
//                                 come within SECONDS, 2 when the window is not there.
//     digest [X Y W H]...         takes the whole screen and answers a digest of its
//                                 pixels outside the given rectangles, by their colour
//                                 bits only.
//     take                        takes the whole screen; answers 0.
//     save FILE                   writes the screen taken last (by take or digest) as an
//                                 X window dump, as xwd writes one; answers 0.
//     png WINDOW FILE             writes the window as it shows now as a PNG picture
//                                 ("taken": the screen taken last); answers its size,
//                                 as WIDTHxHEIGHT.
//     window INSTANCE TITLE       the first shown window of a program of that instance
//                                 name (the first of its class names) whose title, as a
//                                 whole, matches the extended regular expression; "none"
//                                 when no such window shows.
//     name WINDOW                 the window's title.
//     move X Y [WINDOW]           moves the pointer to that point of the screen (of the
//                                 window, when one is named);
//     press BUTTON                presses a button of the pointer;
//     release BUTTON              lets it go; each answers 0 once the server has
//                                 taken the input, as xdotool's calls end.
//
// A request it cannot serve is answered with "error" and the reason. Ends when its input
// ends; at once, with status 2, when there is no display.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> owned(T* reply)
{
    return Reply<T>(reply, &std::free);
}

struct Rectangle
{
    long x, y, w, h;
    bool holds(long px, long py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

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

// Pixels as the server gave them, with their layout.
struct Image
{
    Reply<xcb_get_image_reply_t> reply = owned<xcb_get_image_reply_t>(nullptr);
    const xcb_visualtype_t* visual = nullptr;
    long width = 0;
    long height = 0;
    uint8_t depth = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t scanlinePad = 0;
    size_t bytesPerLine = 0;
    bool mostSignificantFirst = false;

    const uint8_t* row(long y) const { return xcb_get_image_data(reply.get()) + size_t(y) * bytesPerLine; }

    uint32_t pixel(const uint8_t* row, long x) const
    {
        const size_t bytesPerPixel = bitsPerPixel / 8;
        uint32_t value = 0;
        for (size_t b = 0; b < bytesPerPixel; ++b) {
            const size_t shift = 8 * (mostSignificantFirst ? bytesPerPixel - 1 - b : b);
            value |= uint32_t(row[size_t(x) * bytesPerPixel + b]) << shift;
        }
        return value;
    }
};

// A colour channel of a pixel, given by its mask, scaled to eight bits.
uint8_t channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = __builtin_ctz(mask);
    return uint8_t(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

void appendWord(std::string& out, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((word >> shift) & 0xff));
}

void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendWord(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    appendWord(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start))));
}

// The image as a PNG file's bytes: eight-bit RGB, unfiltered rows; empty when it is not
// true colour or cannot be packed.
std::string pngBytes(const Image& image)
{
    const xcb_visualtype_t* v = image.visual;
    if (!v || (v->_class != XCB_VISUAL_CLASS_TRUE_COLOR && v->_class != XCB_VISUAL_CLASS_DIRECT_COLOR))
        return {};
    std::string rows;
    rows.reserve(size_t(image.height) * (1 + 3 * size_t(image.width)));
    for (long y = 0; y < image.height; ++y) {
        const uint8_t* row = image.row(y);
        rows.push_back(0);
        for (long x = 0; x < image.width; ++x) {
            const uint32_t pixel = image.pixel(row, x);
            rows.push_back(char(channel(pixel, v->red_mask)));
            rows.push_back(char(channel(pixel, v->green_mask)));
            rows.push_back(char(channel(pixel, v->blue_mask)));
        }
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                 uLong(rows.size()))
        != Z_OK)
        return {};
    packed.resize(packedSize);
    std::string header;
    appendWord(header, uint32_t(image.width));
    appendWord(header, uint32_t(image.height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // eight bits, RGB, deflate, the standard filters, no interlace
    std::string file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", packed);
    appendChunk(file, "IEND", {});
    return file;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

class Display
{
public:
    explicit Display(xcb_connection_t* connection)
        : m_connection(connection)
        , m_screen(xcb_setup_roots_iterator(xcb_get_setup(connection)).data)
        , m_protocols(atom("WM_PROTOCOLS"))
        , m_ping(atom("_NET_WM_PING"))
        , m_desktopName(atom("_NET_WM_NAME"))
    {
        // Qt sends its answer to a ping to the root window, for the clients that listen to
        // its structure (the window manager's redirection, which only one client may hold,
        // is left alone).
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_screen->root, XCB_CW_EVENT_MASK, &mask);
    }

    std::string ping(xcb_window_t window, double seconds, long pings)
    {
        for (long sent = 0; sent < pings; ++sent) {
            const std::string answer = pingOnce(window, seconds);
            if (answer != "0")
                return answer;
        }
        return "0";
    }

    std::string take() { return takeScreen() ? "0" : "error the screen could not be taken"; }

    // The window as it shows now, or the screen taken last, as a PNG picture.
    std::string png(xcb_window_t window, const std::string& path)
    {
        Image shown;
        const Image* image = &m_taken;
        if (window != XCB_WINDOW_NONE) {
            const auto geometry =
                owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
            if (!geometry || !takeImage(window, geometry->width, geometry->height, shown))
                return "error no window " + std::to_string(window) + " to take";
            image = &shown;
        } else if (!m_taken.reply) {
            return "error no screen taken yet";
        }
        const std::string bytes = pngBytes(*image);
        if (bytes.empty())
            return "error the pixels cannot be written as PNG";
        if (!writeFile(path, bytes))
            return "error cannot write " + path;
        return std::to_string(image->width) + "x" + std::to_string(image->height);
    }

    std::string digest(const std::vector<Rectangle>& left)
    {
        if (!takeScreen())
            return "error the screen could not be taken";
        const xcb_visualtype_t* v = m_taken.visual;
        const uint32_t colourBits = v ? v->red_mask | v->green_mask | v->blue_mask : 0;
        // FNV-1a over the colour bits of every pixel outside the rectangles.
        uint64_t digest = 14695981039346656037ull;
        for (long y = 0; y < m_taken.height; ++y) {
            const uint8_t* row = m_taken.row(y);
            for (long x = skipLeftOut(left, 0, y); x < m_taken.width; x = skipLeftOut(left, x + 1, y)) {
                uint32_t pixel = m_taken.pixel(row, x);
                if (colourBits != 0)
                    pixel &= colourBits;
                for (int b = 0; b < 4; ++b) {
                    digest ^= (pixel >> (8 * b)) & 0xff;
                    digest *= 1099511628211ull;
                }
            }
        }
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
        return text;
    }

    std::string save(const std::string& path);

    std::string shownWindow(const std::string& instance, const std::regex& pattern)
    {
        const xcb_window_t found = findShown(m_screen->root, instance, pattern);
        return found == XCB_WINDOW_NONE ? "none" : std::to_string(found);
    }

    std::string name(xcb_window_t window)
    {
        std::string text;
        return title(window, text) ? text : "error no window " + std::to_string(window);
    }

    // A point of the window as a point of the screen; false when the window is not there.
    bool onScreen(xcb_window_t window, int& x, int& y)
    {
        const auto reply = owned(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_screen->root, int16_t(x), int16_t(y)),
            nullptr));
        if (!reply)
            return false;
        x = reply->dst_x;
        y = reply->dst_y;
        return true;
    }

    // Input as the pointer's, taken by the server before the answer.
    std::string fakeInput(uint8_t type, uint8_t detail, int16_t x, int16_t y)
    {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_screen->root, x, y, 0);
        const auto focus = owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return focus ? "0" : "error the X display went away";
    }

private:
    // The property's bytes, whatever their type; false when the window is not there.
    bool property(xcb_window_t window, xcb_atom_t name, std::string& value)
    {
        const auto reply = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
        if (!reply)
            return false;
        value.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     size_t(xcb_get_property_value_length(reply.get())));
        return true;
    }

    // The title the desktop shows, as xdotool reads it: the window manager's name, else
    // the window system's; false when the window is not there.
    bool title(xcb_window_t window, std::string& text)
    {
        return property(window, m_desktopName, text) && (!text.empty() || property(window, XCB_ATOM_WM_NAME, text));
    }

    bool isShown(xcb_window_t window)
    {
        const auto reply =
            owned(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The first window at or under the given one, depth first, that shows, belongs to a
    // program of that instance name and has a matching title.
    xcb_window_t findShown(xcb_window_t parent, const std::string& instance, const std::regex& pattern)
    {
        const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0, count = xcb_query_tree_children_length(tree.get()); i < count; ++i) {
            std::string classes;
            std::string text;
            if (property(children[i], XCB_ATOM_WM_CLASS, classes) && classes.c_str() == instance && isShown(children[i])
                && title(children[i], text) && std::regex_match(text, pattern))
                return children[i];
            const xcb_window_t below = findShown(children[i], instance, pattern);
            if (below != XCB_WINDOW_NONE)
                return below;
        }
        return XCB_WINDOW_NONE;
    }

    xcb_atom_t atom(const char* name)
    {
        const auto reply =
            owned(xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool isPong(const xcb_generic_event_t* event, uint32_t token) const
    {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        return message->type == m_protocols && message->format == 32 && message->data.data32[0] == m_ping
               && message->data.data32[1] == token;
    }

    // One ping with a token of its own, so that a late answer to another is not taken.
    std::string pingOnce(xcb_window_t window, double seconds)
    {
        const uint32_t token = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) + ++m_pings;
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_ping;
        message.data.data32[1] = token;
        message.data.data32[2] = window;
        const xcb_void_cookie_t sent = xcb_send_event_checked(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                              reinterpret_cast<const char*>(&message));
        if (owned(xcb_request_check(m_connection, sent)))
            return "2 no window " + std::to_string(window);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        pollfd descriptor = {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (true) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool answered = isPong(event, token);
                std::free(event);
                if (answered)
                    return "0";
            }
            if (xcb_connection_has_error(m_connection))
                return "2 the X display went away";
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return "1";
            poll(&descriptor, 1, int(left));
        }
    }

    // The whole screen as the server holds it, kept as the screen taken last.
    bool takeScreen()
    {
        return takeImage(m_screen->root, m_screen->width_in_pixels, m_screen->height_in_pixels, m_taken);
    }

    // The window's pixels as the server holds them, with their layout.
    bool takeImage(xcb_drawable_t drawable, long width, long height, Image& image)
    {
        image.reply = owned(xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0, uint16_t(width), uint16_t(height), ~0u),
            nullptr));
        if (!image.reply)
            return false;
        image.width = width;
        image.height = height;
        image.depth = image.reply->depth;
        image.visual = visual(image.reply->visual);
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        image.mostSignificantFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
        image.bitsPerPixel = 0;
        for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
            if (formats.data->depth == image.depth) {
                image.bitsPerPixel = formats.data->bits_per_pixel;
                image.scanlinePad = formats.data->scanline_pad;
            }
        }
        if (image.bitsPerPixel == 0 || image.bitsPerPixel % 8 != 0 || image.bitsPerPixel > 32 || height == 0) {
            image.reply.reset();
            return false;
        }
        image.bytesPerLine = size_t(xcb_get_image_data_length(image.reply.get())) / size_t(height);
        if (image.bytesPerLine < size_t(width) * (image.bitsPerPixel / 8))
            image.reply.reset();
        return bool(image.reply);
    }

    const xcb_visualtype_t* visual(xcb_visualid_t id) const
    {
        for (auto depths = xcb_screen_allowed_depths_iterator(m_screen); depths.rem; xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id)
                    return visuals.data;
            }
        }
        return nullptr;
    }

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen;
    xcb_atom_t m_protocols;
    xcb_atom_t m_ping;
    xcb_atom_t m_desktopName;
    uint32_t m_pings = 0;
    Image m_taken;
};

// The dump xwd writes of the root window: its header with the name "xwdump", a colour
// map entry for each of the visual's entries, then the pixels as the server gave them.
std::string Display::save(const std::string& path)
{
    if (!m_taken.reply)
        return "error no screen taken yet";
    static const char name[] = "xwdump";
    const xcb_visualtype_t* v = m_taken.visual;
    const uint32_t entries = v ? v->colormap_entries : 0;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    std::string dump;
    const uint32_t fields[] = {uint32_t(100 + sizeof name), 7, XCB_IMAGE_FORMAT_Z_PIXMAP, m_taken.depth,
                               uint32_t(m_taken.width), uint32_t(m_taken.height), 0, setup->image_byte_order,
                               setup->bitmap_format_scanline_unit, setup->bitmap_format_bit_order, m_taken.scanlinePad,
                               m_taken.bitsPerPixel, uint32_t(m_taken.bytesPerLine), v ? v->_class : 0u,
                               v ? v->red_mask : 0u, v ? v->green_mask : 0u, v ? v->blue_mask : 0u,
                               v ? v->bits_per_rgb_value : 0u, entries, entries, uint32_t(m_taken.width),
                               uint32_t(m_taken.height), 0, 0, 0};
    for (uint32_t field : fields)
        appendWord(dump, field);
    dump.append(name, sizeof name);
    // A true-colour map: entry i holds the grey of level i in every channel.
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t level = entries > 1 ? i * 255 / (entries - 1) : 0;
        appendWord(dump, level * 0x010101u);
        for (int channel = 0; channel < 3; ++channel) {
            dump.push_back(char(level));
            dump.push_back(char(level));
        }
        dump.push_back(7); // red, green and blue given
        dump.push_back(0);
    }
    dump.append(reinterpret_cast<const char*>(xcb_get_image_data(m_taken.reply.get())),
                  size_t(xcb_get_image_data_length(m_taken.reply.get())));
    return writeFile(path, dump) ? "0" : "error cannot write " + path;
}

std::string serve(Display& display, const std::string& request)
{
    std::istringstream words(request);
    std::string verb;
    words >> verb;
    if (verb == "ping") {
        unsigned long window = 0;
        double seconds = 0;
        long pings = 0;
        if (!(words >> window >> seconds >> pings) || pings < 1)
            return "error usage: ping WINDOW SECONDS PINGS";
        return display.ping(xcb_window_t(window), seconds, pings);
    }
    if (verb == "digest") {
        std::vector<long> numbers;
        for (long number = 0; words >> number;)
            numbers.push_back(number);
        if (!words.eof() || numbers.size() % 4 != 0)
            return "error usage: digest [X Y W H]...";
        std::vector<Rectangle> left;
        for (size_t i = 0; i < numbers.size(); i += 4)
            left.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
        return display.digest(left);
    }
    if (verb == "take")
        return display.take();
    if (verb == "save") {
        std::string path;
        if (!std::getline(words >> std::ws, path) || path.empty())
            return "error usage: save FILE";
        return display.save(path);
    }
    if (verb == "png") {
        std::string window;
        std::string path;
        if (!(words >> window) || !std::getline(words >> std::ws, path) || path.empty())
            return "error usage: png WINDOW FILE";
        if (window == "taken")
            return display.png(XCB_WINDOW_NONE, path);
        char* end = nullptr;
        const unsigned long id = std::strtoul(window.c_str(), &end, 10);
        if (*end != '\0' || id == 0)
            return "error usage: png WINDOW FILE";
        return display.png(xcb_window_t(id), path);
    }
    if (verb == "window") {
        std::string instance;
        std::string title;
        if (!(words >> instance) || !std::getline(words >> std::ws, title))
            return "error usage: window INSTANCE TITLE";
        try {
            return display.shownWindow(instance, std::regex(title, std::regex::extended));
        } catch (const std::regex_error& error) {
            return "error not a regular expression: " + title;
        }
    }
    if (verb == "name") {
        unsigned long window = 0;
        if (!(words >> window))
            return "error usage: name WINDOW";
        return display.name(xcb_window_t(window));
    }
    if (verb == "move") {
        int x = 0;
        int y = 0;
        unsigned long window = 0;
        if (!(words >> x >> y) || (!(words >> window) && !words.eof()))
            return "error usage: move X Y [WINDOW]";
        if (window != 0 && !display.onScreen(xcb_window_t(window), x, y))
            return "error no window " + std::to_string(window);
        return display.fakeInput(XCB_MOTION_NOTIFY, 0, int16_t(x), int16_t(y));
    }
    if (verb == "press" || verb == "release") {
        int button = 0;
        if (!(words >> button) || button < 1 || button > 255)
            return "error usage: " + verb + " BUTTON";
        return display.fakeInput(verb == "press" ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, uint8_t(button), 0, 0);
    }
    return "error unknown request '" + verb + "'";
}

} // namespace

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "displayagent: no X display\n");
        return 2;
    }
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closer(connection, &xcb_disconnect);
    Display display(connection);
    std::string request;
    while (std::getline(std::cin, request))
        std::cout << serve(display, request) << std::endl;
    return 0;
}
