// Waits until the program that owns an X window has run its event loop: sends the window
// the window manager's ping (_NET_WM_PING), which a Qt program answers from its GUI
// thread once it has handled every event the window system gave it before, and waits
// for the answer on the root window; PINGS times (1 unless given), each ping sent once
// the last is answered.
//
//     pingwindow WINDOW SECONDS [PINGS]
//
// Exits with 0 on the answers, 1 when one did not come within SECONDS, 2 on wrong use or
// when the display or the window is not there.

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

int fail(const char* message)
{
    std::fprintf(stderr, "pingwindow: %s\n", message);
    return 2;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

bool isPong(const xcb_generic_event_t* event, xcb_atom_t protocols, xcb_atom_t ping, uint32_t token)
{
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return message->type == protocols && message->format == 32 && message->data.data32[0] == ping
           && message->data.data32[1] == token;
}

// Sends one ping with a token of its own, so that a late answer to another is not taken,
// and waits for its answer: 0 on the answer, 1 without one within SECONDS, 2 when the
// window or the display is not there.
int pingOnce(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t ping,
             double seconds, const char* name)
{
    static uint32_t count = 0;
    const uint32_t token = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) + ++count;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = token;
    message.data.data32[2] = window;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)>(xcb_request_check(connection, sent), &std::free))
        return fail(("no window " + std::string(name)).c_str());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    pollfd descriptor = {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool answered = isPong(event, protocols, ping, token);
            std::free(event);
            if (answered)
                return 0;
        }
        if (xcb_connection_has_error(connection))
            return fail("the X display went away");
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return 1;
        poll(&descriptor, 1, int(left));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return fail("usage: pingwindow WINDOW SECONDS [PINGS]");
    const xcb_window_t window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::strtod(argv[2], nullptr);
    const long pings = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 1;
    if (pings < 1)
        return fail("PINGS must be 1 or more");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return fail("no X display");
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closer(connection, &xcb_disconnect);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    if (protocols == XCB_ATOM_NONE || ping == XCB_ATOM_NONE)
        return fail("no atoms for the ping");

    // Qt sends the answer to the root window for the clients that listen to its structure
    // (the window manager's redirection, which only one client may hold, is left alone).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    for (long sent = 0; sent < pings; ++sent) {
        const int status = pingOnce(connection, window, protocols, ping, seconds, argv[1]);
        if (status != 0)
            return status;
    }
    return 0;
}
