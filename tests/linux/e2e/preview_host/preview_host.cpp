// Stands in for a desktop's preview area in the end-to-end tests: a top-level
// window of the size asked for (152 x 112 by default), whose id it prints in
// decimal on stdout. SIGUSR1 destroys the window but keeps the process, so a
// test can tell "the area went" from "the host process went" (SIGKILL).
// SIGUSR2 asks each window inside to close, as a window manager asks a
// top-level one. SIGTERM ends it. It dies with the test that started it, so
// a failed test leaves nothing running.
//
//     preview_host [width height]

#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>

namespace {

constexpr std::uint16_t DefaultWidth = 152;
constexpr std::uint16_t DefaultHeight = 112;
constexpr std::int16_t Left = 100;
constexpr std::int16_t Top = 80;
// A blue that neither the preview picture nor its window background uses.
constexpr std::uint32_t Background = 0x2050e0;
constexpr char Title[] = "preview host";

std::uint16_t sizeArgument(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value <= 0 || value > UINT16_MAX) {
        std::fprintf(stderr, "preview_host: bad size %s\n", text);
        std::exit(2);
    }
    return static_cast<std::uint16_t>(value);
}

// Returns once the server has carried out every request sent so far.
void roundTrip(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
    std::free(reply);
    return result;
}

// WM_DELETE_WINDOW (ICCCM) to every child of `window`.
void askChildrenToClose(xcb_connection_t* c, xcb_window_t window)
{
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = children[i];
        message.type = atom(c, "WM_PROTOCOLS");
        message.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, children[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }
    std::free(tree);
}

}

int main(int argc, char* argv[])
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGUSR2);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    const std::uint16_t width = argc == 3 ? sizeArgument(argv[1]) : DefaultWidth;
    const std::uint16_t height = argc == 3 ? sizeArgument(argv[2]) : DefaultHeight;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "preview_host: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, Left, Top, width, height, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &Background);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        std::strlen(Title), Title);
    xcb_map_window(c, window);
    roundTrip(c);
    std::printf("%u\n", window);
    std::fflush(stdout);

    for (;;) {
        int received = 0;
        sigwait(&signals, &received);
        if (received == SIGUSR1) {
            xcb_destroy_window(c, window);
            roundTrip(c);
            std::printf("destroyed\n");
        } else if (received == SIGUSR2) {
            askChildrenToClose(c, window);
            roundTrip(c);
            std::printf("asked\n");
        } else {
            break;
        }
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
